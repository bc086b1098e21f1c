// Parameter slots: definitions, checks and the literals the statement receives.
#include "masterdata/clientsearch/FRicercaCliLogicParametri.h"

#include "platform/db/JetLiteral.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

namespace ordivo::masterdata {

namespace {

// Turns the slots #PAR0# to #PAR4# of a saved statement into SQL values and describes them for the
// reader. ControllaParametri reports the first number or date that does not read; ApplicaValori
// then builds one substitution per slot in use and replaces them all together. Both parse through
// numeroDigitato and dataDigitata, so the check and the run agree on what is valid. Nothing is
// kept between calls.
constexpr int kTypeMismatch = 13;

// The text up to the next bar, and the rest after it (empty when there is no bar).
std::pair<QString, QString> taglia(const QString& testo)
{
    const qsizetype bar = testo.indexOf(u'|');
    if (bar < 0) return {testo, QString()};
    return {testo.left(bar), testo.mid(bar + 1)};
}

QString didascaliaDi(const QString& definizione)
{
    return LeggiDefinizione(definizione).didascalia;
}

// What a slot puts into the statement.
struct Sostituzione {
    // Testo is still raw and is quoted later for the place it lands in; Letterale goes in as it
    // stands; Nullo becomes NULL; Nessuno leaves the place holder.
    enum class Genere { Testo, Letterale, Nullo, Nessuno };
    Genere genere = Genere::Nessuno;
    QString valore;  // the text of a Testo, the literal of a Letterale
    QString descrizione;
};

// Builds the value from the first character of the definition alone, whereas LeggiDefinizione
// compares the whole first field. The description keeps what the user typed or saw, not the
// literal.
Sostituzione sostituzioneDi(const ValoreParametro& v)
{
    using G = Sostituzione::Genere;
    switch (v.tipo().unicode()) {
    case 'S':
        return {G::Testo, v.testo, v.testo};
    case 'N': {
        const auto n = numeroDigitato(v.testo);
        if (!n) throw vb::Error(kTypeMismatch, "Il valore deve essere numerico.");
        return {G::Letterale, db::jetNumber(*n), v.testo};
    }
    case 'D': {
        const auto d = dataDigitata(v.testo);
        if (!d) throw vb::Error(kTypeMismatch, "Il valore deve essere una data valida.");
        // Jet reads date literals month first, so 3 February 2024 becomes 02/03/2024. The text
        // carries no # marks of its own.
        return {G::Letterale, d->toString(QStringLiteral("MM/dd/yyyy")), v.testo};
    }
    case 'C':
        return {G::Letterale, v.selezionato ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                v.testoMostrato};
    case 'T':
        // Nothing shown or no row chosen gives NULL. A chosen row whose value field is Null gives
        // an empty text instead.
        if (v.testoMostrato.isEmpty() || !v.voceLista)
            return {G::Nullo, QString(), QStringLiteral("NULLO")};
        return {G::Testo, v.voceLista->isNull() ? QString() : v.voceLista->toString(),
                v.testoMostrato};
    // A slot with an empty definition has a null character as its kind and ends here too.
    default:
        return {G::Nessuno, QString(), QString()};
    }
}

// Every slot replaced in one pass over the statement's own text: a value never has its own
// text searched for other slots. A text is quoted for the place its slot stands in, so that
// no typed or listed text can end its literal and become SQL; bare, it becomes a literal. A
// Null list choice takes the place of a whole literal holding only its slot, or of a bare
// slot; elsewhere the place holder stays, as does an unknown kind's.
QString sostituisci(const QString& sql,
                    const std::array<std::optional<Sostituzione>, kNumeroParametri>& valori)
{
    using G = Sostituzione::Genere;
    QStringList segnaposti;
    for (int i = 0; i < kNumeroParametri; ++i) segnaposti << segnaposto(i);
    return db::jetReplaceHolders(
        sql, segnaposti, [&](int slot, db::JetSpot dove) -> std::optional<db::JetReplacement> {
            // No substitution exists for a slot that the statement did not contain.
            if (!valori[slot]) return std::nullopt;
            const Sostituzione& v = *valori[slot];
            switch (v.genere) {
            case G::Letterale: return db::JetReplacement{v.valore};
            case G::Testo:
                switch (dove.place) {
                case db::JetPlace::Outside: return db::JetReplacement{db::jetText(v.valore)};
                // Inside quotes only the body is supplied, because the statement already has the
                // delimiters; outside them jetText is used instead.
                case db::JetPlace::SingleQuoted:
                    return db::JetReplacement{db::jetTextBody(v.valore, u'\'')};
                case db::JetPlace::DoubleQuoted:
                    return db::JetReplacement{db::jetTextBody(v.valore, u'"')};
                case db::JetPlace::Bracketed:
                    // A closing bracket would end the bracketed name, so it is dropped: "A]B"
                    // becomes "AB". The removal works on a copy because v is const.
                    return db::JetReplacement{QString(v.valore).remove(u']')};
                }
                return std::nullopt;
            case G::Nullo:
                // '#PAR1#' alone between its quotes counts as a whole literal; '*#PAR1#*' does
                // not, and keeps its place holder.
                if (dove.place == db::JetPlace::Outside || dove.wholeLiteral)
                    return db::JetReplacement{QStringLiteral("NULL"), true};
                return std::nullopt;
            case G::Nessuno: return std::nullopt;
            }
            return std::nullopt;
        });
}

}  // namespace

// Each taglia call peels off one field, and the last field keeps the remaining text, bars
// included: "S|a|b" has the caption "a|b". Missing fields stay empty, so a short definition is not
// an error.
DefinizioneParametro LeggiDefinizione(const QString& par)
{
    DefinizioneParametro d;
    if (par.isEmpty()) return d;
    auto [tipo, resto] = taglia(par);
    d.tipo = tipo;
    if (tipo == u"T") {
        auto [cap, r1] = taglia(resto);
        auto [tab, r2] = taglia(r1);
        auto [val, vis] = taglia(r2);
        d.didascalia = cap;
        d.tabella = tab;
        d.campoValore = val;
        d.campoVisualizzato = vis;
    } else if (tipo == u"C") {
        auto [cap, r1] = taglia(resto);
        auto [si, no] = taglia(r1);
        d.didascalia = cap;
        d.testoSelezionato = si;
        d.testoDeselezionato = no;
    } else {
        d.didascalia = resto;
    }
    return d;
}

QString segnaposto(int slot)
{
    return QStringLiteral("#PAR%1#").arg(slot);
}

std::optional<double> numeroDigitato(const QString& testo)
{
    // Accepts "12", "+3." and ",5", but not "1.234,5", which has two separators. The expression is
    // static, so it is built only once.
    static const QRegularExpression kNumero(
        QStringLiteral(R"(^\s*[+-]?(\d+([.,]\d*)?|[.,]\d+)\s*$)"));
    if (!kNumero.match(testo).hasMatch()) return std::nullopt;
    QString t = testo.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double n = t.toDouble(&ok);
    // A very long run of digits can match the pattern and still overflow a double; that counts as
    // no number.
    if (!ok) return std::nullopt;
    return n;
}

std::optional<QDate> dataDigitata(const QString& testo)
{
    if (testo.trimmed().isEmpty()) return std::nullopt;
    const auto serial = vb::parseDate(testo);
    if (!serial) return std::nullopt;
    // Only the day is kept; a time typed with the date is dropped.
    return vb::dateOf(*serial);
}

std::optional<ProblemaParametro> ControllaParametri(const QString& statement,
                                                    const ValoriParametri& valori)
{
    for (int i = 0; i < kNumeroParametri; ++i) {
        // Slots that the statement does not name are skipped, so bad text left in an unused box
        // does not stop the search. Kinds other than N and D are never reported.
        if (!statement.contains(segnaposto(i))) continue;
        const QChar tipo = valori[i].tipo();
        if (tipo == u'N' && !numeroDigitato(valori[i].testo))
            return ProblemaParametro{i, QStringLiteral("Il valore deve essere numerico.")};
        if (tipo == u'D' && !dataDigitata(valori[i].testo))
            return ProblemaParametro{i, QStringLiteral("Il valore deve essere una data valida.")};
    }
    return std::nullopt;
}

StatementConValori ApplicaValori(const QString& statement, const ValoriParametri& valori,
                                 bool inverti, bool escludiNulli)
{
    StatementConValori r{statement, {}};
    if (escludiNulli) {
        // "CATEG LIKE '#PAR0#'" becomes "CATEG > """, which keeps only rows with some text, since
        // a comparison with Null is not true. The match needs this exact spelling and case; any
        // other text stays as it is.
        r.sql.replace(QStringLiteral("LIKE '#PAR0#'"), QStringLiteral("> \"\""));
        return r;
    }
    std::array<std::optional<Sostituzione>, kNumeroParametri> sostituzioni;
    for (int i = 0; i < kNumeroParametri; ++i) {
        // The test reads the original statement, so a typed value containing "#PAR3#" does not
        // bring slot 3 into use.
        if (!statement.contains(segnaposto(i))) continue;
        sostituzioni[i] = sostituzioneDi(valori[i]);
        // inverti changes only the sign shown in the description; the statement is not negated
        // here.
        r.righe << QStringLiteral("     ") + didascaliaDi(valori[i].definizione)
                       + (inverti ? QStringLiteral(" <> ") : QStringLiteral(" = "))
                       + sostituzioni[i]->descrizione;
    }
    r.sql = sostituisci(statement, sostituzioni);
    return r;
}

SelezioneTesto SelezioneIngresso(const QString& testo, QChar tipo)
{
    // For kinds other than S the selection covers at most 99 characters: a text of 120 gets length
    // 99.
    SelezioneTesto s{testo, 0, static_cast<int>(std::min<qsizetype>(testo.size(), 99))};
    if (tipo != u'S') return s;
    // The selection leaves the outer asterisks out. "*ros*" gives start 1 and length 3; an empty
    // box becomes "**" with the caret between the two. A lone "*" would give length -1, hence the
    // floor at 0.
    if (s.testo.isEmpty()) s.testo = QStringLiteral("**");
    int fine = static_cast<int>(s.testo.size());
    if (s.testo.startsWith(u'*')) s.inizio = 1;
    if (s.testo.endsWith(u'*')) fine -= 1;
    s.lunghezza = std::max(0, fine - s.inizio);
    return s;
}

}  // namespace ordivo::masterdata
