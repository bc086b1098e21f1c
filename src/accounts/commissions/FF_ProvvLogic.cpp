// Commission-invoice register: filter, sort, combo lists and a new invoice's proposals.
#include "accounts/commissions/FF_ProvvLogic.h"

#include "accounts/commissions/FF_ProvvLogicImporti.h"

#include "common/ArrotondaValore.h"
#include "common/CompletaData.h"
#include "common/IncrementaCodice.h"
#include "common/LeggiValoreNumerico.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

namespace ordivo::accounts {

namespace {

// Turns the register's filter and sort state into SQL, reads the lists for its combos, and works
// out the proposed values of a new invoice. FiltroRegistro yields a condition that QueryElenco
// places in the list's SELECT, while the sort state is changed by header clicks and completed by
// QueryElenco. Number proposals pass from a query through ProssimoNumero, which picks the highest
// earlier number, to inizioAnno, which increments it or starts the year's series. Nothing is
// cached here: each call queries the database passed in, and the default descriptions are the only
// thing written.
const QString kTabella = QStringLiteral("FATTPROV");

// Both ends are included. The text opens with AND, so it can only follow an existing condition.
QString periodo(const QString& campo, const QDate& da, const QDate& a)
{
    return QStringLiteral(" AND ") + campo + QStringLiteral(" >= ") + db::jetDate(da)
           + QStringLiteral(" AND ") + campo + QStringLiteral(" <= ") + db::jetDate(a);
}

// The parameters fill the question marks of the SQL by position, so their order must follow the
// text.
db::Recordset snapshot(db::Database& db, const QString& sql, const QVariantList& parametri = {})
{
    return db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
}

QString testo(const db::Recordset& rs, const char* campo)
{
    return rs.value(QLatin1String(campo)).toString();
}

QString anno()
{
    return QString::number(vb::today().year());
}

// The part of a number the proposal counts on, by the candidate's shape; nothing when the
// candidate has none of the three shapes.
std::optional<double> parteNumerica(const QString& numero, const QString& candidato, int y)
{
    // The candidate's shape decides how numero is read, and numero may be a different number, so
    // two numbers can be compared by one rule. For 2024, "2024/012" skips five characters and
    // gives 12, "012/2024" drops the last five and also gives 12, and a plain "12" is taken whole.
    // Only the length of the separator matters, not which character it is.
    const QString annoTesto = QString::number(y);
    if (vb::IsNumeric(vb::Variant(candidato)))
        return vb::Val(numero);
    if (candidato.left(4) == annoTesto)
        return vb::Val(numero.mid(5));
    // The clamp matters when numero has fewer than five characters: QString::left with a negative
    // length returns the whole string, whereas zero gives an empty one and so the value 0.
    if (candidato.size() >= 4 && candidato.right(4) == annoTesto)
        return vb::Val(numero.left(std::max<qsizetype>(0, numero.size() - 5)));
    return std::nullopt;
}

std::optional<double> valoreCandidato(const QString& candidato, int y)
{
    return parteNumerica(candidato, candidato, y);
}

// Tells only numeric from non-numeric. It stands for a year shape because ProssimoNumero consults
// it after valoreCandidato has returned a value, which rules out text with no known shape.
bool formaAnno(const QString& candidato)
{
    return !vb::IsNumeric(vb::Variant(candidato));
}

// An empty number and "0" both mean that no series exists yet. In 2024 they become "2024/000", so
// that the increment produces the first number; other numbers are incremented as they stand. The
// year is taken from today's date.
QString inizioAnno(QString numero)
{
    if (numero.isEmpty())
        numero = QStringLiteral("0");
    if (numero == QLatin1String("0"))
        numero = anno() + QStringLiteral("/000");
    return common::IncrementaCodice(numero);
}

}  // namespace

// The position in this table is the column number used by ColonneFisse, kColonnaNumero and
// OrdinaPerColonna, so inserting or moving a row means adjusting those numbers too. The field
// names also go straight into ORDER BY.
const ColonnaRegistro kColonneRegistro[19] = {
    {"Data Emiss.", "DATAEMISS", "dd/mm/yyyy"},
    {"Data Comp.", "DATA", "dd/mm/yyyy"},
    {"Numero", "NUMERO", ""},
    {"Cod. Agenzia", "AGENZIA", ""},
    {"Cod. Ditta", "DITTA", ""},
    {"Valuta", "VALUTA", ""},
    {"Imponibile", "IMPON", "###,###,##0.00"},
    {"Imponibile 2", "VAL3", "###,###,##0.00"},
    {"Imponibile 3", "VAL4", "###,###,##0.00"},
    {"Iva ", "IVA", "###,###,##0.00"},
    {"Enasarco ", "ENASARCO", "###,###,##0.00"},
    {"Ritenuta ", "RITENUTA", "###,###,##0.00"},
    {"Altro 1", "VAL1", "###,###,##0.00"},
    {"Altro 2", "VAL2", "###,###,##0.00"},
    {"Importo", "NETTO", "###,###,##0.00"},
    {"Progr. Invio SDI", "PROGRESSIVO", ""},
    {"Data pagamento", "DATAPAGAM", ""},
    {"Importo pagato", "IMPPAGATO", ""},
    {"Generata Fatt.El.", "STATO_FATT_EL", ""},
};

QString ColonneFisse()
{
    QString fisse;
    // Builds "*1|*2|*3|*4|*6|*9|*10|*11|*14|". The marks on both sides of a number keep column 1
    // distinct from 10, 11 and 14 in a text search.
    for (const int c : {1, 2, 3, 4, 6, 9, 10, 11, 14})
        fisse += QLatin1Char('*') + QString::number(c) + QLatin1Char('|');
    return fisse;
}

QString FiltroRegistro(const FiltriRegistro& f)
{
    // Starting from TRUE lets every later part begin with AND and leaves a valid condition when no
    // filter applies.
    QString s = QStringLiteral("TRUE");
    if (f.agenzia)
        s += QStringLiteral(" AND AGENZIA = ") + db::jetText(f.codAgenzia);
    if (f.ditta)
        s += QStringLiteral(" AND DITTA = ") + db::jetText(f.codDitta);
    if (f.emissione)
        s += periodo(QStringLiteral("DATAEMISS"), f.emissioneDa, f.emissioneA);
    if (f.competenza)
        s += periodo(QStringLiteral("DATA"), f.competenzaDa, f.competenzaA);
    // Paid and unpaid are complementary: a payment date alone makes an invoice paid.
    const QString pagata =
        QStringLiteral("(PROVV_PAGATE = True OR IsDate(Nz(DATAPAGAM, '')))");
    // Both boxes ticked, or neither, add no condition. The parentheses inside pagata make NOT
    // cover the whole OR; without them it would negate only the flag. Nz turns a null payment date
    // into an empty text, which is no date.
    if (f.pagate && !f.nonPagate)
        s += QStringLiteral(" AND ") + pagata;
    else if (f.nonPagate && !f.pagate)
        s += QStringLiteral(" AND NOT ") + pagata;
    // Pro-forma invoices are left out unless asked for; ticking the box adds them to the others
    // and does not select them alone.
    if (!f.proForma)
        s += QStringLiteral(" AND FLAG_PROFORMA = False");
    return s;
}

// The column is already set to the number, so the first click on that header counts as a repeated
// click and turns the direction to DESC.
OrdinamentoRegistro OrdinamentoIniziale()
{
    return {QStringLiteral("VAL(NUMERO)"), QStringLiteral("ASC"), kColonnaNumero};
}

void OrdinaPerColonna(OrdinamentoRegistro& o, int colonna)
{
    // A column outside the table leaves the sort state untouched and also protects the array
    // access below.
    if (colonna < 0 || colonna >= int(std::size(kColonneRegistro)))
        return;
    // A new column keeps the present direction; only a second click on the same one reverses it.
    // After sorting agencies descending, a click on the firm column sorts firms descending as
    // well.
    if (colonna != o.colonna)
        o.colonna = colonna;
    else
        o.verso = o.verso == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    o.campi = colonna == kColonnaNumero ? QStringLiteral("DATAEMISS,NUMERO ")
                                        : QString::fromLatin1(kColonneRegistro[colonna].campo);
}

// Defaults are written back into the caller's state, so later header clicks start from the order
// actually used. The filter is inserted as it stands and must be a complete condition without
// WHERE; an empty one selects every invoice.
QString QueryElenco(const QString& filtro, OrdinamentoRegistro& o)
{
    if (o.campi.isEmpty())
        o.campi = QStringLiteral("DATAEMISS, NUMERO");
    if (o.verso.isEmpty())
        o.verso = QStringLiteral("ASC");
    return QStringLiteral("SELECT * FROM FATTPROV WHERE ")
           + (filtro.isEmpty() ? QStringLiteral("TRUE") : filtro) + QStringLiteral(" ORDER BY ")
           + o.campi + QLatin1Char(' ') + o.verso;
}

QList<VoceElenco> ElencoDitte(db::Database& db)
{
    QList<VoceElenco> voci;
    for (db::Recordset rs = snapshot(db, QStringLiteral("SELECT COD, RAGSOC FROM FORNIT ORDER BY RAGSOC"));
         !rs.eof(); rs.moveNext())
        voci.append({testo(rs, "COD"), testo(rs, "RAGSOC")});
    return voci;
}

QList<VoceElenco> ElencoAgenzie(db::Database& db)
{
    QList<VoceElenco> voci;
    for (db::Recordset rs = snapshot(db, QStringLiteral("SELECT COD, RAG FROM AGENZIA ORDER BY RAG"));
         !rs.eof(); rs.moveNext())
        voci.append({testo(rs, "COD"), testo(rs, "RAG")});
    return voci;
}

QStringList ElencoValute(db::Database& db)
{
    QStringList voci;
    for (db::Recordset rs = snapshot(db, QStringLiteral("SELECT VALUTA FROM VALUTE ORDER BY VALUTA"));
         !rs.eof(); rs.moveNext())
        voci.append(rs.value(0).toString());
    return voci;
}

// The choices are the payment terms already used on invoices, each listed once. The comparison
// with an empty text also drops null values, since a comparison with null is not true in SQL.
QStringList ElencoModPag(db::Database& db)
{
    QStringList voci;
    for (db::Recordset rs = snapshot(db, QStringLiteral(
             "SELECT DISTINCT MODPAG FROM FATTPROV WHERE MODPAG <> '' ORDER BY MODPAG"));
         !rs.eof(); rs.moveNext())
        voci.append(rs.value(0).toString());
    return voci;
}

// An unknown code gives an empty string, which the caller cannot tell from a client whose name is
// blank.
QString NomeCliente(db::Database& db, const QString& codice)
{
    db::Recordset rs =
        snapshot(db, QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = ?"), {codice});
    return rs.eof() ? QString() : rs.value(0).toString();
}

DescrizioniPredefinite LeggiDescrizioniPredefinite(db::Database& db)
{
    // The structure starts with a single space in each field, and a property that does not exist
    // leaves that value in place.
    DescrizioniPredefinite d;
    if (const auto p = db.property(kTabella, {}, QStringLiteral("DEFDESCR1")))
        d.descr1 = p->value.toString();
    if (const auto p = db.property(kTabella, {}, QStringLiteral("DEFDESCR2")))
        d.descr2 = p->value.toString();
    return d;
}

void ScriviDescrizioniPredefinite(db::Database& db, const DescrizioniPredefinite& d)
{
    // An empty description is stored as one space, the same value that reading gives for a
    // property never set, so both cases look alike to callers.
    const auto vuotoComeSpazio = [](const QString& t) {
        return t.isEmpty() ? QStringLiteral(" ") : t;
    };
    db.setProperty(kTabella, {}, {QStringLiteral("DEFDESCR1"), db::FieldType::Text,
                                  vuotoComeSpazio(d.descr1)});
    db.setProperty(kTabella, {}, {QStringLiteral("DEFDESCR2"), db::FieldType::Text,
                                  vuotoComeSpazio(d.descr2)});
}

DefaultNuovaFattura LeggiDefaultNuovaFattura(db::Database& db, const QString& agenzia)
{
    DefaultNuovaFattura d;
    // This rate comes from the fiscal parameters, rounded to three decimals, and is set before the
    // query because it applies with or without an earlier invoice.
    d.aliquotaEnasarco = vb::numberText(common::ArrotondaValore(
        common::readNumberExact(common::ParametriFiscali.AlCorr, 0), 3));
    db::Recordset rs = snapshot(db, QStringLiteral(
        "SELECT TOP 1 ALRIT, DESCR6 FROM FATTPROV WHERE AGENZIA = ? ORDER BY DATAEMISS DESC"),
        {agenzia});
    // For an agency with no invoices both rates are zero and descrRitenuta stays unset, which
    // differs from an earlier invoice whose description is empty.
    if (rs.eof()) {
        d.aliquotaIva = d.aliquotaRitenuta = QStringLiteral("0,00");
        return d;
    }
    // The earlier invoice only decides that VAT applies; the rate itself comes from the current
    // parameters. The withholding rate and its description are copied from that invoice.
    d.aliquotaIva = common::ParametriFiscali.IVA;
    d.aliquotaRitenuta = vb::Format(vb::Variant::fromQVariant(rs.value(0)), QStringLiteral("##0.00"));
    d.descrRitenuta = testo(rs, "DESCR6");
    return d;
}

// Expects candidates in ascending issue date, and the first one is the starting best. With
// "2024/009" and "2024/010" the parts are 9 and 10, so the second wins and is incremented. Equal
// values keep the earlier candidate, and numbers with no known shape cannot replace the best.
QString ProssimoNumero(const QList<CandidatoNumero>& candidati, int y)
{
    if (candidati.isEmpty())
        return inizioAnno({});
    QString migliore = candidati.first().numero;
    QDate riferimento = candidati.first().emissione;
    for (const CandidatoNumero& c : candidati) {
        const std::optional<double> valore = valoreCandidato(c.numero, y);
        if (valore && c.emissione >= riferimento) {
            // A best number too short for a year-shaped part gives way to the candidate.
            const bool corto = formaAnno(c.numero) && migliore.size() < 5;
            // Dereferencing is valid because the shape depends on the candidate alone, and valore
            // has already shown that it has one. The best is read by the candidate's rule: against
            // "2024/015" a plain "16" is compared with 2024, where Val stops at the slash, and
            // does not win.
            if (corto || *valore > *parteNumerica(migliore, c.numero, y))
                migliore = c.numero;
        }
        riferimento = c.emissione;
    }
    return inizioAnno(migliore);
}

PropostaNumero ProponiNumero(db::Database& db, const QString& agenzia, const QString& dataEmissione)
{
    const std::optional<double> data = vb::parseDate(dataEmissione.trimmed());
    // The parsed date is a serial day count from 30 December 1899, with the time in the fraction
    // that the cast drops: 45292 is 1 January 2024. A text that is no date falls back to the
    // current year.
    const int y = data ? QDate(1899, 12, 30).addDays(qint64(*data)).year() : vb::today().year();
    // The upper bound is the first day of the next year, excluded, so invoices of 31 December
    // carrying a time are still counted. The ascending order is what ProssimoNumero needs.
    db::Recordset rs = snapshot(db, QStringLiteral(
        "SELECT NUMERO, DATAEMISS, ALRIT, DESCR6 FROM FATTPROV WHERE AGENZIA = ? "
        "AND DATAEMISS >= ? AND DATAEMISS < ? AND FLAG_PROFORMA = False ORDER BY DATAEMISS"),
        {agenzia, QDate(y, 1, 1), QDate(y + 1, 1, 1)});
    QList<CandidatoNumero> candidati;
    for (; !rs.eof(); rs.moveNext())
        candidati.append({testo(rs, "NUMERO").trimmed(), rs.value(1).toDate(), rs.value(2),
                          testo(rs, "DESCR6")});
    PropostaNumero p;
    p.numero = ProssimoNumero(candidati, y);
    // With no invoice in that year both optionals stay empty, so the caller can tell "nothing to
    // propose" from an empty value.
    if (!candidati.isEmpty()) {
        p.aliquotaRitenuta = vb::Format(vb::Variant::fromQVariant(candidati.first().aliquotaRitenuta),
                                        QStringLiteral("##0.00"));
        p.descrRitenuta = candidati.first().descrRitenuta;
    }
    return p;
}

QString NumeroDaProForma(db::Database& db, const QString& agenzia)
{
    const int y = vb::today().year();
    db::Recordset rs = snapshot(db, QStringLiteral(
        "SELECT TOP 1 NUMERO FROM FATTPROV WHERE AGENZIA = ? AND DATAEMISS >= ? "
        "AND DATAEMISS < ? AND FLAG_PROFORMA = False ORDER BY DATAEMISS DESC, NUMERO"),
        {agenzia, QDate(y, 1, 1), QDate(y + 1, 1, 1)});
    // No numbered invoice this year leads to an empty text, from which inizioAnno starts the
    // series. Otherwise the number found is incremented directly, without the comparison made by
    // ProssimoNumero.
    return inizioAnno(rs.eof() ? QString() : rs.value(0).toString().trimmed());
}

std::optional<BancaProposta> ProponiBanca(db::Database& db, const QString& ditta,
                                          const QString& agenzia)
{
    db::Recordset f = snapshot(db, QStringLiteral(
        "SELECT BANCA_FATT, IBAN_FATT, BIC_FATT, MODPAGAM_FATT FROM FORNIT WHERE COD = ?"), {ditta});
    // A bank name of one character or only blanks counts as missing, and the agency's bank is
    // tried instead. The values returned are the stored ones, untrimmed.
    if (!f.eof() && testo(f, "BANCA_FATT").trimmed().size() > 1)
        return BancaProposta{testo(f, "BANCA_FATT"), testo(f, "IBAN_FATT"), testo(f, "BIC_FATT"),
                             testo(f, "MODPAGAM_FATT")};
    db::Recordset b = snapshot(db, QStringLiteral(
        "SELECT BANCA, AGENZIA, IBAN, BIC FROM BANCHE WHERE TIPO = 'AGZ' AND CODICE = ? "
        "ORDER BY PREDEFINITA DESC"), {agenzia});
    if (b.eof())
        return std::nullopt;
    // The name joins bank and branch with a dash. The payment terms stay unset, so the caller can
    // tell this case from a firm whose own terms are blank.
    return BancaProposta{testo(b, "BANCA") + QStringLiteral(" - ") + testo(b, "AGENZIA"),
                         testo(b, "IBAN"), testo(b, "BIC"), std::nullopt};
}

bool DittaEsente(db::Database& db, const QString& ditta)
{
    db::Recordset rs =
        snapshot(db, QStringLiteral("SELECT ESEIVA FROM FORNIT WHERE COD = ?"), {ditta});
    // An unknown firm counts as not exempt.
    return !rs.eof() && rs.value(0).toBool();
}

// An empty string and no value are different results: the first means the box is empty, the second
// that the text cannot be completed to a date. After a leading plus or minus the rest is ignored,
// so "+5" also gives today.
std::optional<QString> DataDigitata(const QString& testoBox)
{
    if (testoBox.isEmpty())
        return QString();
    if (testoBox.startsWith(QLatin1Char('-')) || testoBox.startsWith(QLatin1Char('+')))
        return vb::today().toString(QStringLiteral("dd/MM/yyyy"));
    const QString completa = common::CompletaData(testoBox);
    if (completa.isEmpty())
        return std::nullopt;
    return completa;
}

}  // namespace ordivo::accounts
