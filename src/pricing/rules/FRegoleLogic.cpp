// The pricing rules of one client and firm: reads, the check before storing, the write.
#include "pricing/rules/FRegoleLogic.h"

#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

namespace ordivo::pricing {

namespace {

// Reads and writes the pricing rules of a client and firm and holds the checks between the detail
// frame and the table, without any widget of its own. Names, lines and products are read as
// snapshots for display, while ApriRegole returns the recordset the window edits through. On
// saving, ValidaCampiRegola turns the typed detail into ValoriRegola or refuses it with a message,
// and ScriviRegola then stores those values in a record the caller has already opened for writing.
// Throughout, Null stands for a value the rule does not set, which is different from 0.
QString Nome(db::Database& db, const QString& sql, const QString& codice) {
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, {codice});
    return rs.eof() ? QLatin1String(kNonTrovato) : rs.value(0).toString();
}

// An empty beginning matches every text, so codiceInvio and cerca turn empty input away before
// searching.
bool IniziaCon(const QString& testo, const QString& inizio) {
    return testo.startsWith(inizio, Qt::CaseInsensitive);
}

// A box that does not hold a number is emptied.
void SoloNumeri(ValoreDettaglio& v) {
    if (!vb::parseNumber(v.testo)) v.testo.clear();
}

// The number typed; 0 when the box is ticked but empty; Null when it is not ticked.
QVariant ValoreNumerico(const ValoreDettaglio& v) {
    // Reached after SoloNumeri, so text that is no number has become empty: "abc" in a ticked box
    // is stored as 0.
    if (const auto n = vb::parseNumber(v.testo)) return *n;
    return v.spuntato ? QVariant(0.0) : QVariant();
}

// A rule may name only a line or only a product; the other code is stored as Null, not as an empty
// text.
QVariant CodiceOppureNull(const QString& codice) {
    return codice.isEmpty() ? QVariant() : QVariant(codice);
}

constexpr auto kAttenzione = "Attenzione !!!\r";

}  // namespace

QString NomeDitta(db::Database& db, const QString& ditta) {
    return Nome(db, QStringLiteral("SELECT RAGSOC FROM FORNIT WHERE COD = ?"), ditta);
}

QString NomeCliente(db::Database& db, const QString& cliente) {
    return Nome(db, QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = ?"), cliente);
}

// A dynaset, because the window adds, changes and deletes rules through this same recordset.
db::Recordset ApriRegole(db::Database& db, const QString& ditta, const QString& cliente) {
    // In the order of the rules' index, as a file archive reads them; a server would not.
    return db.openRecordset(
        QStringLiteral("SELECT * FROM REGOLE WHERE COD_DITTA = ? AND COD_CLIENTE = ? "
                       "ORDER BY COD_LINEA, COD_PRODOTTO"),
        db::RecordsetType::Dynaset, {ditta, cliente});
}

std::vector<Linea> LineeProdotti(db::Database& db) {
    std::vector<Linea> out;
    for (db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM LINEE ORDER BY DESCR"),
                                             db::RecordsetType::Snapshot);
         !rs.eof(); rs.moveNext())
        out.push_back({rs.value("LINEA").toString(), rs.value("DESCR").toString()});
    return out;
}

// Reads the firm's products once, so later searches do not go back to the database. The price
// stays a QVariant to keep a missing price apart from 0.
ProdottiDitta::ProdottiDitta(db::Database& db, const QString& ditta) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT CODICE, FORNITORE, LINEA, DESCR, PREZZO FROM PRODOTTI "
                       "WHERE FORNITORE = ? ORDER BY DESCR"),
        db::RecordsetType::Snapshot, {ditta});
    for (; !rs.eof(); rs.moveNext())
        m_elenco.push_back({rs.value("CODICE").toString(), rs.value("DESCR").toString(),
                            rs.value("PREZZO")});
}

// The result points into this object's own list: it is not the caller's to delete and is lost when
// the object is replaced, as CaricaRegole does at each opening. Null means no match.
const ProdottoDitta* ProdottiDitta::conCodice(const QString& codice) const {
    for (const ProdottoDitta& p : m_elenco)
        if (p.codice.compare(codice, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

const ProdottoDitta* ProdottiDitta::codiceIniziaCon(const QString& inizio) const {
    for (const ProdottoDitta& p : m_elenco)
        if (IniziaCon(p.codice, inizio)) return &p;
    return nullptr;
}

const ProdottoDitta* ProdottiDitta::descrizioneIniziaCon(const QString& inizio) const {
    for (const ProdottoDitta& p : m_elenco)
        if (IniziaCon(p.descr, inizio)) return &p;
    return nullptr;
}

// With 2 decimals the format is "###,###,##0.00"; with 0 it has no decimal point at all.
QString FormatoPrezzoNetto(int decimali) {
    return decimali > 0 ? "###,###,##0." + QString(decimali, '0') : QStringLiteral("###,###,##0");
}

// Stops at the first failed check, tells the user and returns nothing. d is changed even on
// refusal, and conferma copies its number texts back into the boxes.
std::optional<ValoriRegola> ValidaCampiRegola(db::Database& db, const QString& ditta,
                                              const QString& cliente, DettaglioRegola& d,
                                              bool nuova, ui::Prompter& prompter) {
    // The discount is left out because a cascade such as "15+5" is valid there but is not a single
    // number.
    for (ValoreDettaglio* v : {&d.provvAgz, &d.provvAge, &d.trasporto, &d.prezzo}) SoloNumeri(*v);
    // Ticks are counted, not texts: one ticked box left empty is enough, and a number box then
    // stores 0.
    if (!d.provvAgz.spuntato && !d.provvAge.spuntato && !d.trasporto.spuntato &&
        !d.prezzo.spuntato && !d.sconti.spuntato) {
        prompter.msgBox(QLatin1String(kAttenzione) +
                            QStringLiteral(" Occorre specificare almeno un valore da impostare."),
                        ui::vbInformation);
        return std::nullopt;
    }
    if (d.testoLinea.trimmed().isEmpty() && d.testoProdotto.trimmed().isEmpty()) {
        prompter.msgBox(QLatin1String(kAttenzione) +
                            QStringLiteral(" Occorre specificare la linea o il prodotto"),
                        ui::vbInformation);
        return std::nullopt;
    }
    // Only a new rule is checked, since a stored one would find its own row. Without a product
    // code there is nothing to compare, so a rule for a line alone skips the query.
    if (nuova && !d.codProdotto.isEmpty()) {
        db::Recordset doppia = db.openRecordset(
            QStringLiteral("SELECT * FROM REGOLE WHERE COD_DITTA = ? AND COD_CLIENTE = ? "
                           "AND COD_PRODOTTO = ?"),
            db::RecordsetType::Snapshot, {ditta, cliente, d.codProdotto});
        if (!doppia.eof()) {
            prompter.msgBox(QStringLiteral("Regola con questo prodotto già impostata"),
                            ui::vbOKOnly);
            return std::nullopt;
        }
    }
    ValoriRegola v;
    v.provvAgz = ValoreNumerico(d.provvAgz);
    v.provvAge = ValoreNumerico(d.provvAge);
    v.trasporto = ValoreNumerico(d.trasporto);
    v.prezzo = ValoreNumerico(d.prezzo);
    // Stored as typed, cascade included; unticked it becomes Null, and MostraRegola will show it
    // unticked again.
    v.scontoTesto = d.sconti.spuntato ? QVariant(d.sconti.testo) : QVariant();
    v.cumulaSconti = d.cumulaSconti;
    v.codLinea = d.testoLinea.trimmed().isEmpty() ? QString() : d.codLinea;
    v.codProdotto = d.codProdotto;
    return v;
}

// The caller must have called addNew or edit on the record first. An error from setValue or update
// passes through, and conferma then cancels the pending record.
void ScriviRegola(db::Recordset& regola, const QString& ditta, const QString& cliente,
                  const ValoriRegola& v, const QDateTime& adesso) {
    regola.setValue("PROVV_AGZ", v.provvAgz);
    regola.setValue("PROVV_AGE", v.provvAge);
    regola.setValue("TRASPORTO_PERC", v.trasporto);
    regola.setValue("PREZZO", v.prezzo);
    regola.setValue("SCONTOTESTO", v.scontoTesto);
    regola.setValue("CUMULA_SCONTI", v.cumulaSconti);
    // Firm and client are written on every save, because a newly added record does not have them
    // yet and ApriRegole selects by both.
    regola.setValue("COD_DITTA", ditta);
    regola.setValue("COD_CLIENTE", cliente);
    regola.setValue("COD_PRODOTTO", CodiceOppureNull(v.codProdotto));
    regola.setValue("COD_LINEA", CodiceOppureNull(v.codLinea));
    regola.setValue("LASTUPDATE", adesso);
    regola.update();
}

// A single holding 12.3 widens to 12.300000190734863 as a double; going back to float lets it show
// as 12.3. Null gives "0", the starting figure when a number box is ticked for a value the rule
// did not have.
QString TestoValore(const QVariant& valore) {
    // The fields are single precision: shown as the single they hold, not its double digits.
    return valore.isNull() ? QStringLiteral("0")
                           : vb::singleText(static_cast<float>(valore.toDouble()));
}

// The same two conditions as in ApriRegole, so the report covers the rules listed in the grid.
QString SelezioneStampaRegole(const QString& ditta, const QString& cliente) {
    return "{REGOLE.COD_DITTA}=" + common::FormulaTextLiteral(ditta) +
           " AND {REGOLE.COD_CLIENTE}=" + common::FormulaTextLiteral(cliente);
}

}  // namespace ordivo::pricing
