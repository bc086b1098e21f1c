// Money and quantity arithmetic shared by the documents, statistics and commissions.
#include "ArrotondaValore.h"

#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <cmath>
#include <cstdlib>

namespace ordivo::common {

namespace {

// The half-up correction: decimalsShown is how many decimals the Italian text of the value
// rounded one place further shows.
double tipped(double value, int decimalsShown)
{
    return value + std::pow(10.0, -(decimalsShown + 1));
}

// The last digits of the value rounded one place further, read off the number itself where its
// text would be plain digits: k is that value times 10^(decimals + 1). Returns false where the
// text rule must decide (too small or too large for plain text, or beyond 15 digits).
bool placesOf(double r, int decimals, long long& k)
{
    const double a = std::abs(r);
    if (!(a >= 1e-3 && a < 1e14) || decimals + 1 > 17)
        return false;
    const double scaled = a * std::pow(10.0, decimals + 1);
    if (!(scaled < 1e15))
        return false;
    k = std::llround(scaled);
    return true;
}

}  // namespace

namespace detail {

double ArrotondaValoreTesto(double value, int decimals)
{
    if (decimals < 0)
        throw vb::Error(vb::err::InvalidProcedureCall);
    // The half-up correction is read off the Italian text of the value rounded one place
    // further: "0,125" ends in 5 with three decimals, so 0.0001 tips the value up.
    const double r = vb::Round(value, decimals + 1);
    const QString t = vb::numberText(r);
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (t.endsWith(QLatin1Char('5')) && comma >= 0) {
        const int d = int(t.size() - comma - 1);
        if (d >= decimals)
            value = tipped(value, d);
    }
    return vb::Round(value, decimals);
}

}  // namespace detail

double ArrotondaValore(double value, int decimals)
{
    if (decimals < 0)
        throw vb::Error(vb::err::InvalidProcedureCall);
    const double r = vb::Round(value, decimals + 1);
    long long k = 0;
    if (!placesOf(r, decimals, k))
        return detail::ArrotondaValoreTesto(value, decimals);
    // The text ends in 5 either at the extra place, or at the last kept one when the extra
    // place is 0 (and there is a decimal comma at all).
    if (k % 10 == 5)
        value = tipped(value, decimals + 1);
    else if (k % 10 == 0 && (k / 10) % 10 == 5 && decimals > 0)
        value = tipped(value, decimals);
    return vb::Round(value, decimals);
}

vb::Variant ArrotondaValore(const vb::Variant& value, int decimals)
{
    if (value.isNull())
        return vb::Variant::null();
    // CDbl raises the type error for text that is no number.
    return vb::Variant(ArrotondaValore(vb::CDbl(value), decimals));
}

double ConvertiLireInEuro(double lire)
{
    const double a = std::abs(lire);
    const int decimals = a <= 9 ? 5 : a <= 99 ? 4 : a <= 999 ? 3 : 2;
    return ArrotondaValore(lire / kLirePerEuro, decimals);
}

double CalcolaScontoComposto(const QString& testo)
{
    double termini[kMaxTerminiSconto] = {};
    int k = 0;
    QString s;
    const auto chiudiTermine = [&] {
        if (k >= kMaxTerminiSconto)
            throw vb::Error(vb::err::SubscriptOutOfRange);
        termini[k++] = vb::parseNumber(s).value_or(0.0);
        s.clear();
    };
    for (const QChar c : testo) {
        if (c == QLatin1Char('+'))
            chiudiTermine();
        else
            s += c;
    }
    chiudiTermine();
    double d = termini[0];
    for (int i = 1; i < k; ++i)
        d = ((100 - d) * termini[i]) / 100 + d;
    return d;
}

double CalcolaScontoComposto(const vb::Variant& testo)
{
    return CalcolaScontoComposto(testo.isNull() ? QString() : vb::CStr(testo));
}

void AccodaScontoTesto(bool accoda, db::Recordset& rs, const QString& testo)
{
    static const QString kCampo = QStringLiteral("SCONTOTESTO");
    const QVariant attuale = rs.value(kCampo);
    if (accoda && !attuale.isNull() && attuale.toString() != QLatin1String("0"))
        rs.setValue(kCampo, attuale.toString() + QLatin1Char('+') + testo);
    else
        rs.setValue(kCampo, testo);
}

void ConvertiCampiValuta(db::Recordset& rs, double fattore, const QStringList& campi)
{
    for (const QString& campo : campi) {
        const QVariant inValuta = rs.value(campo + QLatin1String("_VAL"));
        rs.setValue(campo,
                    inValuta.isNull() ? QVariant() : QVariant(inValuta.toDouble() * fattore));
    }
}

QString FormattaNumeroFormula(float value)
{
    if (value == 1.0f)
        return QStringLiteral("1");
    // The shortest decimal form of the single, so 0.1 reads 0.1000000000, not 0.1000000015.
    const double shown = vb::parseNumber(vb::singleText(value)).value_or(double(value));
    return QString::number(shown, 'f', 10);
}

QString FormattaNumeroFormula(double value)
{
    if (value == 1.0)
        return QStringLiteral("1");
    return QString::number(value, 'f', 10);
}

}  // namespace ordivo::common
