// The rows of a price list as the manager shows them: columns, condition, loader, find.
#include "pricing/pricelists/FGestListiniLogic.h"

#include "common/CompletaData.h"
#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/vb/Convert.h"

#include <QDate>
#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>

namespace ordivo::pricing {

namespace {

// Turns what the user picks in the price list window into Jet SQL and checked cell values.
// RicavaFiltro builds a condition from up to three rows, marking list fields with #TAB#;
// SostituisciTabella later replaces the mark with the right table prefix, so one condition text
// serves both the main list, read from PRODOTTI alone, and the others, read from LISTINI_DETT
// joined to PRODOTTI. QueryCaricaProdotti and QuerySelezione put that condition after their own
// WHERE. Column numbers throughout are positions in kColonne. Field types come from the table
// definitions and decide how values are quoted, parsed and refused.
constexpr auto kGenerale = "General Number";
constexpr auto kDueDec = "###,###,###,##0.00";
constexpr auto kListino = "LISTINO";

// The position is the column number that other code relies on: kColonneDecimaliListino names 7,
// 13, 15 and 16, RegolaCella treats 0 to 6 apart, and SceltaPerColonna knows 0, 3, 25 and 28.
// Inserting or moving an entry means changing those numbers too.
const std::array<ColonnaListino, kNumeroColonne> kColonne = {{
    {"Ditta", "FORNITORE", ""}, {"Codice", "CODICE", ""},
    {"Cod. Ordinamento", "COD_CLIENTE", ""}, {"Linea", "LINEA", ""},
    {"Descrizione", "DESCR", ""}, {"Dettaglio", "DESCR2", ""}, {"Un.Mis", "UNM", ""},
    {"Prezzo", "PREZZO", kListino}, {"Sc 1", "SCONTO", kGenerale}, {"Sc 2", "SC2", kGenerale},
    {"Sc 3", "SC3", kGenerale}, {"Sc 4", "SC4", kGenerale}, {"Sc 5", "SC5", kGenerale},
    {"Sconto Fisso", "SCONTOLIRE", kListino}, {"Iva", "IVA", kGenerale},
    {"Costo", "COSTO", kListino}, {"Margine", "MARGINE", kListino},
    {"Imp.Fabb.", "IMPFAB", kDueDec}, {"Pr. Agz.", "PROVV", kGenerale},
    {"Pr. Age.", "PROVSUB", kGenerale}, {"Confezione", "CONFEZIONE", kGenerale},
    {"Peso", "PESO", kDueDec}, {"Pz x Pallet", "PALLET", kGenerale},
    {"Num. Strati", "STRATI", kGenerale}, {"Pezzi x strato", "COMP", kGenerale},
    {"Stagione", "STAGIONE", ""}, {"Giacenza", "GIACENZA", kGenerale},
    {"Trasporto %", "TRASPORTO_PERC", kDueDec}, {"Tipo", "COD_TIPO", ""},
    {"Provv. su Peso Agenzia", "PROVV_PESO_AGZ", "###,###,##0.00"},
    {"Provv. su Peso Agente", "PROVV_PESO_AGE", "###,###,##0.00"},
    {"Assegnazione", "ASSEGNAZIONE_MAX", kGenerale},
    {"Data assegnazione", "DATA_ASSEGNAZIONE", "dd-mmm-yyyy"},
    {"Qta. Disponibile", "QTA_DISPONIBILE", kGenerale},
    {"Cod.Prod. Listino", "CODPRO_LISTINO", ""}, {"Shelf Life (gg)", "SHELFLIFE", ""},
    {"Note", "NOTE", ""},
}};

// Decides the table of a field on a joined list: it steers the type lookup, the #TAB# mark and the
// ORDER BY prefix. It names the same fields as kCampiProdottoRiga, in another order; keep the two
// in step.
const QStringList kCampiProdotto = {
    "COD_AGENTE", "LINEA", "DESCR", "DESCR2", "STAGIONE", "GIACENZA", "COD_TIPO",
    "ASSEGNAZIONE_MAX", "DATA_ASSEGNAZIONE", "QTA_DISPONIBILE", "COD_CLIENTE", "UNM", "NOTE",
    "SHELFLIFE"};

// The list-row fields of another list, then the product fields, as the grid reads them.
const QStringList kCampiRiga = {
    "FORNITORE", "CODICE", "PREZZO", "SCONTO", "MARGINE", "SC2", "SC3", "SC4", "SC5",
    "SCONTOLIRE", "IVA", "COSTO", "IMPFAB", "PROVV", "PROVSUB", "CONFEZIONE", "PESO", "PALLET",
    "STRATI", "COMP", "TRASPORTO_PERC", "PROVV_PESO_AGZ", "PROVV_PESO_AGE", "CODPRO_LISTINO",
    "LASTUPDATE"};
const QStringList kCampiProdottoRiga = {
    "LINEA", "UNM", "COD_TIPO", "ASSEGNAZIONE_MAX", "QTA_DISPONIBILE", "DATA_ASSEGNAZIONE",
    "DESCR", "DESCR2", "COD_AGENTE", "COD_CLIENTE", "STAGIONE", "GIACENZA", "NOTE", "SHELFLIFE"};
// The union of kCampiRiga and kCampiProdottoRiga, so both forms of the loader's query return the
// same field names. A field added to one form is needed in the other as well.
const QStringList kCampiPrincipale = {
    "FORNITORE", "CODICE", "UNM", "LINEA", "DESCR", "DESCR2", "COD_AGENTE", "COD_CLIENTE",
    "PREZZO", "SCONTO", "SC2", "SC3", "SC4", "SC5", "SCONTOLIRE", "IVA", "COSTO", "IMPFAB",
    "PROVV", "PROVSUB", "CONFEZIONE", "PESO", "PALLET", "STRATI", "COMP", "STAGIONE",
    "GIACENZA", "MARGINE", "TRASPORTO_PERC", "COD_TIPO", "ASSEGNAZIONE_MAX", "QTA_DISPONIBILE",
    "DATA_ASSEGNAZIONE", "PROVV_PESO_AGZ", "PROVV_PESO_AGE", "CODPRO_LISTINO", "LASTUPDATE",
    "SHELFLIFE", "NOTE"};

// "dd/mm/yyyy" -> "mm/dd/yyyy"; empty when the text is no date.
QString DataPerCondizione(const QString& testo) {
    // Jet reads a #...# literal month first, so 5 March has to be written 03/05; left day first it
    // would select 3 May.
    const QString completa = common::CompletaData(testo);
    const QDate data = QDate::fromString(completa, QStringLiteral("dd/MM/yyyy"));
    return data.isValid() ? data.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// The operands of one condition, ready to be pasted into SQL: delim goes on both sides of x and y
// and stays empty for numbers. A non-empty errore means the rest must not be used.
struct Valori {
    QString delim, x, y, errore;
};

Valori PreparaValori(const CondizioneRiga& r, TipoCampo tipo) {
    Valori v;
    // The null tests take no operand, so leftover text in the value boxes is neither parsed nor
    // able to raise the date error.
    if (r.operatore == Nullo || r.operatore == NonNullo) return v;
    // Handled before the type switch because LIKE compares text whatever the field's type: a
    // number is matched as typed, and a date is completed but not checked. An empty value gives
    // LIKE '**', which matches any non-null value.
    if (r.operatore == Contiene) {
        const QString t = tipo == TipoCampo::Data ? common::CompletaData(r.valore1) : r.valore1;
        v.x = EscapeLike(t).replace('\'', QStringLiteral("''"));
        return v;
    }
    switch (tipo) {
    case TipoCampo::Testo:
        v.delim = QStringLiteral("'");
        // Doubling the quote keeps it inside the literal: D'Oro becomes 'D''Oro'.
        v.x = QString(r.valore1).replace('\'', QStringLiteral("''"));
        v.y = QString(r.valore2).replace('\'', QStringLiteral("''"));
        break;
    case TipoCampo::Data:
        v.delim = QStringLiteral("#");
        v.x = DataPerCondizione(r.valore1);
        v.y = DataPerCondizione(r.valore2);
        // The second date counts only for Compreso; with the other operators its box may hold
        // anything.
        if (v.x.isEmpty() || (r.operatore == Compreso && v.y.isEmpty()))
            v.errore = QLatin1String(kDataCondizioneNonValida);
        break;
    case TipoCampo::Numero:
        v.x = NumeroPerCondizione(r.valore1);
        v.y = NumeroPerCondizione(r.valore2);
        break;
    }
    return v;
}

// The caller has already written the field name, so the text starts at the operator; only Compreso
// needs f again, for its upper bound. PREZZO from 10,5 to 20 ends up as #TAB#PREZZO>=10.5 AND
// #TAB#PREZZO<=20, both ends included.
QString TestoOperatore(int operatore, const QString& f, const Valori& v) {
    const QString d = v.delim;
    switch (operatore) {
    case Uguale: return "=" + d + v.x + d;
    case Maggiore: return ">" + d + v.x + d;
    case Minore: return "<" + d + v.x + d;
    case Diverso: return "<>" + d + v.x + d;
    case Compreso: return ">=" + d + v.x + d + " AND " + f + "<=" + d + v.y + d;
    case Nullo: return QStringLiteral(" IS NULL ");
    case NonNullo: return QStringLiteral(" IS NOT NULL ");
    case Contiene: return " LIKE '*" + v.x + "*'";
    default: return {};
    }
}

}  // namespace

const std::array<ColonnaListino, kNumeroColonne>& ColonneListino() { return kColonne; }

// 2 gives "###,###,###,##0.00"; zero or a negative count gives no decimal part.
QString FormatoDecimaliListino(int decimali) {
    QString f = QStringLiteral("###,###,###,##0");
    if (decimali > 0) f += "." + QString(decimali, '0');
    return f;
}

bool VerificaCampoProdotto(const QString& campo) {
    return kCampiProdotto.contains(campo, Qt::CaseInsensitive);
}

bool Principale(const QString& idInterno) { return idInterno == QLatin1String(kPrincipale); }

QString PrefissoRiga(const QString& idInterno) {
    return Principale(idInterno) ? QString() : QStringLiteral("LISTINI_DETT.");
}

// Only where the condition names fields: a "#TAB#" typed into a value stays what was typed.
QString SostituisciTabella(const QString& condizione, const QString& idInterno) {
    // Empty on the main list, where #TAB#PREZZO becomes PREZZO; on another list it becomes
    // LISTINI_DETT.PREZZO.
    const QString prefisso = PrefissoRiga(idInterno);
    return db::jetReplaceHolders(
        condizione, {QString::fromLatin1(kSegnoTabella)},
        [&](int, db::JetSpot dove) -> std::optional<db::JetReplacement> {
            // Returning nullopt leaves the mark as it is, which is how quoted values keep their
            // text.
            if (dove.place == db::JetPlace::SingleQuoted || dove.place == db::JetPlace::DoubleQuoted)
                return std::nullopt;
            return db::JetReplacement{prefisso};
        });
}

namespace {

// Looks the field up in the table the query will read it from, ignoring case. An unknown name
// gives nullopt, which both callers turn into a text type.
std::optional<db::Field> CampoListino(db::Database& db, const QString& campo, bool principale) {
    const QString tabella = principale || VerificaCampoProdotto(campo)
                                ? QStringLiteral("PRODOTTI") : QStringLiteral("LISTINI_DETT");
    const db::TableDef def = db.tableDef(tabella);
    for (const db::Field& f : def.fields)
        if (f.name.compare(campo, Qt::CaseInsensitive) == 0) return f;
    return std::nullopt;
}

// Whether a field of this type holds v; whole numbers are rounded half to even first, as the
// run time's conversions round them.
bool NelTipoDato(db::FieldType dato, double v) {
    // The limits are tested on the rounded value: for a Byte 255.4 becomes 255 and passes, while
    // 255.5 becomes 256 and is refused. NaN fails every comparison below, so no type accepts it.
    const double intero = std::nearbyint(v);
    switch (dato) {
    case db::FieldType::Byte: return intero >= 0 && intero <= 255;
    case db::FieldType::Integer: return intero >= -32768 && intero <= 32767;
    case db::FieldType::Long: return intero >= -2147483648.0 && intero <= 2147483647.0;
    case db::FieldType::Single: return std::fabs(v) <= std::numeric_limits<float>::max();
    case db::FieldType::Currency: return std::fabs(v) <= 922337203685477.5807;
    default: return std::isfinite(v);
    }
}

}  // namespace

TipoCampo TipoCampoListino(db::Database& db, const QString& campo, bool principale) {
    const std::optional<db::Field> f = CampoListino(db, campo, principale);
    if (!f || f->type == db::FieldType::Text || f->type == db::FieldType::Memo)
        return TipoCampo::Testo;
    if (f->type == db::FieldType::Date) return TipoCampo::Data;
    return TipoCampo::Numero;
}

db::FieldType TipoDatoListino(db::Database& db, const QString& campo, bool principale) {
    const std::optional<db::Field> f = CampoListino(db, campo, principale);
    return f ? f->type : db::FieldType::Text;
}

QString NumeroPerCondizione(const QString& testo) {
    QString t = testo.trimmed();
    // The points must go before the comma is turned into one, or the new decimal point would be
    // removed too. Without a comma the points stay, so "1.234" is read as 1.234 and not as a
    // thousand.
    if (t.contains(',')) t = t.remove('.').replace(',', '.');
    return vb::parseTypedNumber(t) ? t : QStringLiteral("0");
}

QString EscapeLike(const QString& testo) {
    QString out;
    for (const QChar c : testo) {
        // In brackets a reserved character stands for itself: "a*b" becomes "a[*]b". The wildcards
        // around the text are added by the callers after this, or they would be escaped too.
        if (c == '*' || c == '?' || c == '#' || c == '[') out += '[' + QString(c) + ']';
        else out += c;
    }
    return out;
}

// Joins the active rows in order without brackets between them, so Jet's precedence applies: A OR
// B AND C means A OR (B AND C). The first error ends the work with an empty text, so callers check
// valido() before using it.
Filtro RicavaFiltro(const CondizioniListino& righe, const TipoDi& tipo) {
    Filtro esito;
    QString testo;
    // Stops at the first inactive row; a later row that is active behind it is ignored.
    for (int i = 0; i < 3 && righe[i].attiva; ++i) {
        const CondizioneRiga& r = righe[i];
        const QString campo = QLatin1String(kColonne[r.colonna].campo);
        // List fields carry the mark because the list is not known here; product fields are left
        // bare.
        const QString f = VerificaCampoProdotto(campo) ? campo : kSegnoTabella + campo;
        const Valori v = PreparaValori(r, tipo(campo));
        if (!v.errore.isEmpty()) return {QString(), v.errore};
        testo += f + TestoOperatore(r.operatore, f, v);
        // The test on i comes first so that the last row never looks past the array.
        if (i < 2 && righe[i + 1].attiva)
            testo += r.oppure ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    }
    // The outer brackets keep an OR inside the condition when it is added after AND; without them,
    // ID_INTERNO=... AND A OR B would also bring in rows of other lists.
    esito.testo = testo.isEmpty() ? QStringLiteral("TRUE") : "(" + testo + ")";
    return esito;
}

QString QueryCaricaProdotti(const QString& idInterno, int colonnaOrdine, bool discendente,
                            const QString& filtro) {
    const QString campoOrdine = QLatin1String(kColonne[colonnaOrdine].campo);
    QString sql;
    QString ordine;
    if (Principale(idInterno)) {
        // WHERE TRUE gives the filter below something to follow with AND, as the ID_INTERNO test
        // does on the other lists.
        sql = "SELECT " + kCampiPrincipale.join(',') + " FROM PRODOTTI WHERE TRUE";
        ordine = campoOrdine;
    } else {
        // Each name is qualified because both joined tables have CODICE and FORNITORE, and a bare
        // name would be ambiguous.
        QStringList campi;
        for (const QString& c : kCampiRiga) campi << "LISTINI_DETT." + c;
        for (const QString& c : kCampiProdottoRiga) campi << "PRODOTTI." + c;
        // In description order the rows come through the products' description index, each
        // product's row of the list found by its key. The list's code is compared with a
        // value of the product row (the code itself wherever a product is joined, as on every
        // row here): the same rows, but the planner no longer starts from the list's rows
        // (cheaper by its statistics) only to sort them all before the first screen. IIf is
        // the engine's own CASE, not a function called for each product.
        const bool perDescrizione = campoOrdine == QLatin1String("DESCR");
        const QString codice = db::jetText(idInterno);
        sql = "SELECT " + campi.join(',') +
              " FROM LISTINI_DETT INNER JOIN PRODOTTI ON LISTINI_DETT.CODICE=PRODOTTI.CODICE"
              " AND LISTINI_DETT.FORNITORE=PRODOTTI.FORNITORE WHERE LISTINI_DETT.ID_INTERNO=" +
              (perDescrizione ? "IIf(PRODOTTI.CODICE Is Null, Null, " + codice + ")" : codice);
        ordine = (VerificaCampoProdotto(campoOrdine) ? "PRODOTTI." : "LISTINI_DETT.") +
                 campoOrdine;
    }
    // An empty filter is allowed here and adds nothing.
    if (!filtro.isEmpty()) sql += " AND " + SostituisciTabella(filtro, idInterno);
    return sql + " ORDER BY " + ordine + (discendente ? " DESC" : " ASC");
}

db::Recordset ApriRigheListino(db::Database& db, const QString& idInterno, int colonnaOrdine,
                               bool discendente, const QString& filtro) {
    return db::openPagedDynaset(db,
                                QueryCaricaProdotti(idInterno, colonnaOrdine, discendente, filtro),
                                {}, std::nullopt, kRigheSchermoListino);
}

// Searches onwards from the current row and then wraps to the first, so repeated calls step
// through the matches. If the current row is the only match, the wrap finds it again and the
// result is still true.
bool CercaArticolo(db::Recordset& righe, const QString& campo, const QString& testo) {
    const QString t = testo.trimmed();
    // Counting up to one row is enough to know whether there is anything to search.
    if (t.isEmpty() || righe.recordCountUpTo(1) == 0) return false;
    const QString criterio = campo + " LIKE " + db::jetText("*" + EscapeLike(t) + "*");
    const int partenza = righe.absolutePosition();
    // A negative position means no current row to continue from, so the search goes straight to
    // the first match.
    if (partenza >= 0 && righe.findNext(criterio)) return true;
    if (righe.findFirst(criterio)) return true;
    // A find without a match puts the user back on the starting row.
    if (partenza >= 0) righe.setAbsolutePosition(partenza);
    return false;
}

EsitoCella RegolaCella(int colonna, TipoCampo tipo, const QString& testo, db::FieldType dato) {
    EsitoCella e;
    // Tested before the type, so for these columns tipo and dato play no part.
    if (colonna <= 6) {
        e.accetta = !testo.isEmpty();
        e.valore = testo;
        return e;
    }
    switch (tipo) {
    case TipoCampo::Testo: e.valore = testo; break;
    case TipoCampo::Data: {
        const QDate d = QDate::fromString(common::CompletaData(testo), QStringLiteral("dd/MM/yyyy"));
        if (d.isValid()) e.valore = d;
        else {
            e.accetta = false;
            // The caller gets two signals: the typed text is refused, and the field is to be set
            // to Null.
            e.svuota = true;
        }
        break;
    }
    case TipoCampo::Numero: {
        // a thousands point with a decimal comma makes no number: 0, as the grid always did
        // "inf" and "nan" are no numbers either
        const double valore = vb::parseTypedNumber(testo).value_or(0.0);
        // With a Byte field 300 is refused with the message, while "abc" has already become 0 and
        // is accepted.
        if (!NelTipoDato(dato, valore)) {
            e.accetta = false;
            e.messaggio = QStringLiteral("Valore non numerico.");
            break;
        }
        // Stored as parsed: the rounding in NelTipoDato serves only the range test.
        e.valore = valore;
        break;
    }
    }
    return e;
}

QString FiltraTastoDecimale(const QString& testo) {
    QString out;
    for (QChar c : testo) {
        if (c == '.') c = ',';
        // Looks at what has been kept so far, after the point has become a comma, so both signs
        // count as one: "1.2.3" gives "1,23".
        if (c == ',' && out.contains(',')) continue;
        out += c;
    }
    return out;
}

// The last member is the field whose value the condition compares; for the season it is the
// description itself, while the others show a description and use a code.
std::optional<SceltaCodice> SceltaPerColonna(int colonna) {
    switch (colonna) {
    case 0: return SceltaCodice{"Scegliere la ditta", "FORNIT", "RAGSOC", "COD"};
    case 3: return SceltaCodice{"Scegliere la linea", "LINEE", "DESCR", "LINEA"};
    case 25: return SceltaCodice{"Scegliere la stagione", "STAGIONI", "DESCR", "DESCR"};
    case 28: return SceltaCodice{"Scegliere il tipo", "TIPI_PRODOTTO", "DESCR", "COD"};
    default: return std::nullopt;
    }
}

// Ends inside an open WHERE with a trailing space, so callers add their test with AND.
QString ParteSorgente(const QString& idInterno) {
    if (Principale(idInterno)) return QStringLiteral("PRODOTTI WHERE TRUE ");
    return "LISTINI_DETT INNER JOIN PRODOTTI ON (LISTINI_DETT.CODICE=PRODOTTI.CODICE AND "
           "LISTINI_DETT.FORNITORE=PRODOTTI.FORNITORE) WHERE LISTINI_DETT.ID_INTERNO=" +
           db::jetText(idInterno) + " ";
}

// The condition must not be empty, since AND is always written; RicavaFiltro's "TRUE" covers the
// case of no active row. On a joined list the star returns the columns of both tables.
QString QuerySelezione(const QString& idInterno, const QString& condizione) {
    return "SELECT * FROM " + ParteSorgente(idInterno) + " AND " +
           SostituisciTabella(condizione, idInterno);
}

}  // namespace ordivo::pricing
