// Commission-invoice figures: recomputation, key filter, Enasarco ceiling, FIRR.
#include "accounts/commissions/FF_ProvvLogicImporti.h"

#include "common/ArrotondaValore.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/LeggiValoreNumerico.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QMap>

#include <cmath>

namespace ordivo::accounts {

namespace {

// Computes the figures of a commission invoice from box texts and checks its Enasarco against the
// yearly ceiling. RicalcolaImporti is the centre: it normalises the boxes, derives the taxes and
// the total, and writes them back as text in the same ImportiFattura. ControllaMassimaleEnasarco
// compares that result with what EnasarcoConteggiato finds in FATTPROV, and on a cap changes the
// boxes and runs the recomputation again. The FIRR part stands apart: LeggiFattureFirr reads the
// invoices and CalcolaFirr works on that list without the database.
QString formatta(double valore, const QString& formato)
{
    return vb::Format(vb::Variant(valore), formato);
}

double arrotonda2(double valore)
{
    return common::ArrotondaValore(valore, 2);
}

// The leading number of a box being typed in: "12-" reads 12, "-" reads 0.
double valoreDigitato(QString testo)
{
    // Thousands dots have to go before the comma becomes a point, because Val takes the point as
    // the decimal sign: "1.234,5" becomes "1234,5" and then "1234.5". In the other order the
    // decimals would merge into the whole part.
    testo.remove(QLatin1Char('.'));
    testo.replace(QLatin1Char(','), QLatin1Char('.'));
    return vb::Val(testo);
}

double numeroParametro(const QVariant& v)
{
    return common::readNumberExact(v, 0);
}

}  // namespace

double LeggiImporto(const QString& testo, double predefinito)
{
    const std::optional<double> n = vb::parseNumber(testo.trimmed());
    return n ? *n : predefinito;
}

bool ENumero(const QString& testo)
{
    return vb::parseNumber(testo.trimmed()).has_value();
}

QString FormatoImportiDecimali(int decimali)
{
    // Three decimals are cut to two, giving "###,###,##0.00"; zero or a negative count gives the
    // format without decimals.
    const int n = std::min(decimali, 2);
    if (n <= 0)
        return QStringLiteral("###,###,##0");
    return QStringLiteral("###,###,##0.") + QString(n, QLatin1Char('0'));
}

QString ImpostaFormatoImporti(db::Database& db, const QString& valuta)
{
    return FormatoImportiDecimali(common::RicavaDecimaliValuta(db, valuta));
}

// Works in place on the texts. For example, taxable amounts 800, 150 and 50 give a base of 1000;
// with rates 8.5, 22 and 20 the Enasarco is 85, the VAT 220 and the withholding 200, so the total
// is 1000 + 220 - 85 - 200 = 935, plus VAL1 and VAL2, which enter the total but not the base.
void RicalcolaImporti(ImportiFattura& f, const QString& formato, bool enasarcoManuale,
                      bool dittaEsente)
{
    // A manual Enasarco counts as typed, before the box is rewritten in the amount format.
    const double enasarcoDigitato = LeggiImporto(f.importi[kEnasarco]);
    // Amounts are rewritten in the currency format before the base is summed, so the base comes
    // from the figures as displayed. Text that is not a number becomes "0", while an empty box
    // stays empty.
    for (QString& box : f.importi) {
        if (box.isEmpty())
            continue;
        box = ENumero(box) ? formatta(LeggiImporto(box), formato) : QStringLiteral("0");
    }
    for (int i = 0; i < kNumAliquote; ++i) {
        QString& box = f.aliquote[i];
        // The "?" marker is accepted for the Enasarco rate alone; in the other two rate boxes it
        // is reset to "0".
        if (box.isEmpty() || ENumero(box) || (i == kAlEna && box == kAliquotaLibera))
            continue;
        box = QStringLiteral("0");
    }
    const double base = LeggiImporto(f.importi[kImpon]) + LeggiImporto(f.importi[kVal3])
                        + LeggiImporto(f.importi[kVal4]);
    // A manual amount wins over everything, then "?" keeps the amount in the box, then the rate
    // applies; an empty rate gives 0.
    double enasarco = 0;
    if (enasarcoManuale)
        enasarco = enasarcoDigitato;
    else if (f.aliquote[kAlEna] == kAliquotaLibera)
        enasarco = arrotonda2(LeggiImporto(f.importi[kEnasarco]));
    else if (!f.aliquote[kAlEna].isEmpty())
        enasarco = arrotonda2(LeggiImporto(f.aliquote[kAlEna]) / 100 * base);
    // Must come before the VAT is worked out, so that the forced rate reaches both the box and the
    // total.
    if (dittaEsente)
        f.aliquote[kAlIva] = QStringLiteral("0");
    const double iva = arrotonda2(LeggiImporto(f.aliquote[kAlIva]) / 100 * base);
    const double ritenuta = arrotonda2(LeggiImporto(f.aliquote[kAlRit]) / 100 * base);
    f.importi[kEnasarco] = formatta(enasarco, formato);
    f.importi[kIva] = formatta(iva, formato);
    f.importi[kRitenuta] = formatta(ritenuta, formato);
    const double totale = base + iva - enasarco - ritenuta + LeggiImporto(f.importi[kVal1])
                          + LeggiImporto(f.importi[kVal2]);
    f.totale = formatta(totale, formato);
}

// Judges the text as it would be after the key: in a box limited to 100, "10" followed by 0 gives
// 100 and passes, while "12" followed by 5 gives 125 and is refused. Anything but digits, minus,
// comma and full stop is refused, control characters included.
QChar FiltraTastoNumerico(QChar tasto, const QString& testo, int posizione, double massimo)
{
    if (tasto == QLatin1Char('.'))
        tasto = QLatin1Char(',');
    const bool virgola = tasto == QLatin1Char(',');
    if (!tasto.isDigit() && tasto != QLatin1Char('-') && !virgola)
        return {};
    if (virgola && testo.contains(QLatin1Char(',')))
        return {};
    QString risultato = testo;
    // The clamp keeps the position within the text, since inserting past the end of a QString
    // would pad it with spaces.
    risultato.insert(std::clamp(posizione, 0, int(testo.size())), tasto);
    if (std::abs(valoreDigitato(risultato)) > massimo)
        return {};
    return tasto;
}

// Competence 2023 with issue in 2024 takes the previous-year parameters. If either date is
// invalid, the current ones apply.
MassimaleAnno MassimaleEnasarcoAnno(bool monomand, const QDate& competenza, const QDate& emissione)
{
    const common::FiscalParameters& p = common::ParametriFiscali;
    const bool precedente =
        competenza.isValid() && emissione.isValid() && competenza.year() < emissione.year();
    if (precedente)
        return {common::ArrotondaValore(p.AlPrec, 3),
                monomand ? numeroParametro(p.LimMonoPrec) : p.LimPlurPrec};
    return {common::ArrotondaValore(numeroParametro(p.AlCorr), 3),
            numeroParametro(monomand ? p.LimMonoCorr : p.LimPlurCorr)};
}

// Each row is converted with its own stored FATTCONV before summing. When no row matches, the sum
// is null and reads as 0.
double EnasarcoConteggiato(db::Database& db, const VerificaMassimale& v)
{
    const int anno = v.competenza.year();
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT SUM(ENASARCO * FATTCONV) FROM FATTPROV WHERE DITTA = ? "
                       "AND AGENZIA = ? AND DATA >= ? AND DATA < ? AND ID_RIGA <> ? "
                       "AND FLAG_PROFORMA = False"),
        db::RecordsetType::Snapshot,
        {v.ditta, v.agenzia, QDate(anno, 1, 1), QDate(anno + 1, 1, 1), v.idRiga});
    return rs.eof() ? 0 : common::readNumberExact(rs.value(0), 0);
}

// Compares in base currency and writes back in invoice currency. With a ceiling of 1000, 900
// already counted and a factor of 0.5, a box of 300 is worth 150 against a room of 100; it is
// capped at 100 and the box becomes 100 / 0.5 = 200.
std::optional<QString> ControllaMassimaleEnasarco(db::Database& db, const VerificaMassimale& v,
                                                  ImportiFattura& f, const QString& formato,
                                                  bool enasarcoManuale, bool dittaEsente)
{
    const double contato = EnasarcoConteggiato(db, v);
    // The ceiling of this invoice's own years, whatever the page last set.
    const double massimale = MassimaleEnasarcoAnno(v.monomand, v.competenza, v.emissione).massimale;
    const double margine = massimale - contato;
    const double fattore = common::RicavaFattoreConversione(db, v.valuta);
    double enasarco = LeggiImporto(f.importi[kEnasarco]) * fattore;
    QString finale;
    // With no room left the amount goes to zero, whatever the box held.
    if (margine <= 0) {
        finale = QStringLiteral(" Per questa fattura non sarà conteggiata.");
        enasarco = 0;
    } else if (enasarco > 0 && enasarco > margine) {
        finale = QStringLiteral(" Per non superare il massimale di ") + vb::numberText(massimale)
                 + QStringLiteral(" verrà conteggiato solo ") + vb::numberText(margine);
        enasarco = margine;
    } else {
        return std::nullopt;
    }
    const QString messaggio = QStringLiteral("La ritenuta di acconto ENASARCO per l'anno ")
                              + QString::number(v.competenza.year())
                              + QStringLiteral(" per la ditta ") + v.nomeDitta
                              + QStringLiteral(" e per l'agenzia ") + v.nomeAgenzia
                              + QStringLiteral(" è già di ") + vb::numberText(contato)
                              + QStringLiteral(".") + finale;
    f.importi[kEnasarco] = formatta(enasarco / fattore, formato);
    // The marker must be set before recomputing; with the old rate still in place,
    // RicalcolaImporti would work out the uncapped amount again.
    f.aliquote[kAlEna] = kAliquotaLibera;
    RicalcolaImporti(f, formato, enasarcoManuale, dittaEsente);
    return messaggio;
}

// Each year's total is split from the top bracket down. For 10000 with monomand false: 700 above
// 9300 at 1% is 7, 3100 at 2% is 62, 6200 at 4% is 248, together 317. The indemnity applies one
// rate to the whole year, 300 if it is among the first three.
RisultatoFirr CalcolaFirr(const QList<FatturaFirr>& fatture, bool monomand)
{
    const double inferiore = monomand ? 12400 : 6200;
    const double superiore = monomand ? 18600 : 9300;
    // The map sorts by year, so the ordinal below follows time whatever the order of the list.
    // Years without invoices have no entry and do not advance it.
    QMap<int, double> perAnno;
    RisultatoFirr r;
    for (const FatturaFirr& f : fatture) {
        perAnno[f.emissione.year()] += f.imponibile;
        r.imponibile += f.imponibile;
    }
    int ordinale = 0;
    for (const double anno : std::as_const(perAnno)) {
        ++ordinale;
        double t = anno;
        if (t > superiore) {
            r.firr += (t - superiore) * 0.01;
            t = superiore;
        }
        if (t > inferiore) {
            r.firr += (t - inferiore) * 0.02;
            t = inferiore;
        }
        r.firr += t * 0.04;
        const double aliquota = ordinale <= 3 ? 0.03 : ordinale <= 6 ? 0.035 : 0.04;
        r.indennita += anno * aliquota;
    }
    return r;
}

QList<FatturaFirr> LeggiFattureFirr(db::Database& db, const QString& agenzia, const QString& ditta)
{
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT DATAEMISS, IMPON, VAL3, VAL4, FATTCONV FROM FATTPROV "
                       "WHERE AGENZIA = ? AND DITTA = ? ORDER BY DATAEMISS"),
        db::RecordsetType::Snapshot, {agenzia, ditta});
    QList<FatturaFirr> fatture;
    for (; !rs.eof(); rs.moveNext()) {
        // A row without an issue date has no year to be grouped under, so it is left out.
        const QDate data = rs.value(0).toDate();
        if (!data.isValid())
            continue;
        const double imponibile = common::readNumberExact(rs.value(1), 0)
                                  + common::readNumberExact(rs.value(2), 0)
                                  + common::readNumberExact(rs.value(3), 0);
        fatture.append({data, imponibile * common::readNumberExact(rs.value(4), 1)});
    }
    return fatture;
}

}  // namespace ordivo::accounts
