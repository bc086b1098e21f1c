/*
 * Keeps the firms as one open, ordered recordset whose current row is the firm on the card, and
 * applies the rules for finding, checking and stamping it. Movements and searches share that
 * recordset: a search notes its position first and goes back there when nothing matches. An order
 * field passes through CampoFornit() before it enters a statement. A save runs the checks, then
 * TimbraDitta() on the pending row, and leaves update() to the caller. The remaining functions
 * read short lists or build texts and the map address.
 */
#include "masterdata/firms/insfornLogic.h"

#include "common/CriterioRicerca.h"
#include "common/IncrementaCodice.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

#include <QDir>

#include <algorithm>
#include <optional>

namespace ordivo::masterdata {

namespace {

QString colonna(const QString& campo) { return u'[' + campo + u']'; }

}  // namespace

QString CampoFornit(db::Database& db, const QString& campo) {
    const db::TableDef def = db.tableDef(QStringLiteral("FORNIT"));
    const db::Field* f = def.field(campo);
    if (!f)
        throw db::Error(db::err::ItemNotFound,
                        QStringLiteral("Elemento non trovato in questo insieme."));
    return f->name;
}

ElencoDitte::ElencoDitte(db::Database& db) : m_db(db) {}

void ElencoDitte::Caricadati(QString& campoOrd) {
    if (campoOrd.isEmpty()) campoOrd = QStringLiteral("RAGSOC");
    // Throws before the list changes, so an unknown field leaves the shown list and its order as
    // they were.
    const QString campo = CampoFornit(m_db, campoOrd);
    // A dynaset, because the card edits and adds rows through this same recordset; the read-only
    // lookups below use snapshots.
    db::Recordset rs =
        m_db.openRecordset(QStringLiteral("SELECT * FROM FORNIT ORDER BY ") + colonna(campo),
                           db::RecordsetType::Dynaset);
    // Only a list that opened replaces the one shown.
    m_rs = std::move(rs);
    m_campoOrd = campo;
    campoOrd = m_campoOrd;
    primo();
}

// Zero also while no recordset is open, so the guards in the other methods cover a list not yet
// loaded.
int ElencoDitte::conteggio() const { return m_rs.isOpen() ? m_rs.recordCount() : 0; }

int ElencoDitte::posizione() const {
    if (conteggio() == 0) return -1;
    return m_rs.absolutePosition();
}

QString ElencoDitte::codiceCorrente() const {
    return haCorrente() ? m_rs.value(QStringLiteral("COD")).toString() : QString();
}

void ElencoDitte::primo() {
    if (conteggio() > 0) m_rs.moveFirst();
}

void ElencoDitte::ultimo() {
    if (conteggio() > 0) m_rs.moveLast();
}

bool ElencoDitte::successivo() {
    if (!haCorrente() || posizione() >= conteggio() - 1) return false;
    m_rs.moveNext();
    return true;
}

bool ElencoDitte::precedente() {
    if (!haCorrente() || posizione() <= 0) return false;
    m_rs.movePrevious();
    return true;
}

void ElencoDitte::vaiA(int pos) {
    // Needed before the clamp, whose upper bound would be -1 on an empty list, below the lower
    // one. With 3 firms, position 7 becomes 2 and -1 becomes 0.
    if (conteggio() == 0) return;
    m_rs.setAbsolutePosition(std::clamp(pos, 0, conteggio() - 1));
}

bool ElencoDitte::trovaCodice(const QString& codice) {
    if (conteggio() == 0) return false;
    // A failed find is not relied on to leave the current row alone, so the position is noted and
    // restored.
    const int prima = posizione();
    if (m_rs.findFirst(QStringLiteral("[COD] = ") + db::jetText(codice))) return true;
    vaiA(prima);
    return false;
}

void ElencoDitte::ricarica(const QString& codice) {
    // A copy, since Caricadati() writes to its argument. The reload ends on the first firm, which
    // is where the list stays if codice is empty or no longer found.
    QString campo = m_campoOrd;
    Caricadati(campo);
    if (!codice.isEmpty()) trovaCodice(codice);
}

ElencoDitte::Esito ElencoDitte::Ricerca(const QString& campo, const QString& valore, bool indietro,
                                        bool esatta, ui::Prompter& prompter) {
    if (valore.trimmed().isEmpty()) return Esito::ValoreVuoto;
    const std::optional<QString> criterio = common::CriterioRicerca(campo, valore, esatta);
    if (!criterio) {
        prompter.msgBox(QStringLiteral("Data di ricerca non valida"));
        return Esito::DataNonValida;
    }
    const int prima = posizione();
    if (!common::TrovaNelGiro(m_rs, *criterio, indietro, esatta)) {
        vaiA(prima);
        prompter.msgBox(QStringLiteral("Impossibile trovare il fornitore richiesto."),
                        ui::vbInformation);
        return Esito::NonTrovato;
    }
    return Esito::Trovato;
}

bool ElencoDitte::Lettera(int indice) {
    if (conteggio() == 0) return false;
    const int prima = posizione();
    // The index must be 0 to 25 to stay within the alphabet; 2 gives "C".
    const QString lettera(QChar(u'A' + indice));
    // The comparison is >=, not a prefix match: with firms Alfa and Delta and none under C, the
    // letter C lands on Delta. It follows the order field, so a list ordered by LOC is searched by
    // town.
    if (m_rs.findFirst(colonna(m_campoOrd) + QStringLiteral(" >= ") + db::jetText(lettera)))
        return true;
    vaiA(prima);  // a letter no firm reaches leaves the card where it is
    return false;
}

QStringList ZoneDitte(db::Database& db) {
    QStringList zone;
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT DESCR FROM ZONE ORDER BY DESCR"),
                                        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) zone << rs.value(0).toString();
    return zone;
}

QList<std::pair<QString, QString>> AgenzieDitte(db::Database& db) {
    QList<std::pair<QString, QString>> agenzie;
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT COD, RAG FROM AGENZIA ORDER BY COD"),
                                        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        agenzie.append({rs.value(0).toString(), rs.value(1).toString()});
    return agenzie;
}

QString TitoloOrdinamentoDitte(const QString& campo) {
    static const std::pair<const char*, const char*> kEtichette[] = {
        {"COD", "Codice"},
        {"RAGSOC", "Ragione Sociale"},
        {"CAP", "C.A.P."},
        {"CATEG", "Categoria"},
        {"CONTATTO", "Contatto"},
        {"DATA_1", "Data prima visita"},
        {"DATA_RICH", "Data in cui bisogna richiamare"},
        {"DATA_ULT", "Data ultima visita"},
        {"DENOMINAZIONE", "Denominazione"},
        {"LOC", "Località"},
        {"PIVA", "Partita I.V.A."},
        {"PROV", "Provincia"},
        {"ZONA", "Zona"}};
    QString etichetta;
    for (const auto& [nome, testo] : kEtichette)
        if (campo.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            etichetta = QString::fromUtf8(testo);
    return QStringLiteral("Fornitori - ordinati per ") + etichetta;
}

QString ProponiNuovoCodice(db::Database& db) {
    // FORMAT pads numeric codes to eight digits so that text order equals numeric order: "9" and
    // "10" compare as 00000009 and 00000010, while as plain text "9" would come out highest.
    db::Recordset rs = db.openRecordset(
        QStringLiteral(
            "SELECT TOP 1 COD AS VALORE FROM FORNIT ORDER BY FORMAT(COD,'00000000') DESC"),
        db::RecordsetType::Snapshot);
    const QString base = rs.eof() ? QStringLiteral("00000000") : rs.value(0).toString();
    return common::IncrementaCodice(base);
}

namespace {

// The first other firm whose field holds valore: the value of campoLetto, or nullopt.
std::optional<QString> altraDitta(db::Database& db, const char* campo, const char* campoLetto,
                                  const QString& valore, const QString& codice) {
    // The field names are fixed texts from the callers and go in with arg(); the values are bound.
    // COD <> ? leaves out the firm being checked, which would otherwise be reported as its own
    // duplicate when it is modified.
    db::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT %1 FROM FORNIT WHERE %2 = ? AND COD <> ?")
                             .arg(QLatin1String(campoLetto), QLatin1String(campo)),
                         db::RecordsetType::Snapshot, {valore, codice});
    if (rs.eof()) return std::nullopt;
    return rs.value(0).toString();
}

bool inserireComunque(ui::Prompter& prompter, const QString& testa) {
    return prompter.msgBox(testa + QStringLiteral("\rInserire comunque ?"),
                           ui::vbYesNo | ui::vbInformation) == ui::vbYes;
}

// The first failing check; message empty for a refused question.
std::pair<CampoDitta, QString> primoErrore(db::Database& db, const DatiDitta& d,
                                           ui::Prompter& prompter) {
    // The checks on form come first and need no table; the duplicate questions follow once those
    // pass. Answering Yes to the VAT question goes on to the one on the name, so both can be asked
    // in one confirmation.
    if (d.cod.isEmpty())
        return {CampoDitta::Codice, QStringLiteral("Occorre specificare il codice.")};
    if (d.cod.toUpper() == QLatin1String("VARIE"))
        return {CampoDitta::Codice,
                QStringLiteral("Non è consentito usare il codice [VARIE] in quanto è usato "
                               "internamente dal sistema.")};
    if (d.ragSoc.isEmpty())
        return {CampoDitta::RagSoc, QStringLiteral("Occorre specificare la ragione sociale.")};
    if (!vb::IsNumeric(vb::Variant(d.fidoBase)))
        return {CampoDitta::FidoBase, QStringLiteral("Occorre inserire un numero.")};
    // A firm without a VAT number skips the question, or two such firms could be taken for
    // duplicates.
    if (!d.piva.isEmpty())
        if (const auto altra = altraDitta(db, "PIVA", "RAGSOC", d.piva, d.cod);
            altra &&
            !inserireComunque(prompter,
                              QStringLiteral("Partita I.V.A. già immessa per il fornitore [ ") +
                                  *altra + QStringLiteral(" ].")))
            return {CampoDitta::PIva, {}};
    if (const auto altra = altraDitta(db, "RAGSOC", "COD", d.ragSoc, d.cod);
        altra && !inserireComunque(
                     prompter, QStringLiteral("Ragione sociale già inserita per il fornitore con "
                                              "codice [ ") +
                                   *altra + QStringLiteral(" ].")))
        return {CampoDitta::RagSoc, {}};
    return {CampoDitta::Nessuno, {}};
}

QString numeroOZero(const QString& testo) {
    // An empty text is not numeric, so a commission left blank becomes "0".
    return vb::IsNumeric(vb::Variant(testo)) ? testo : QStringLiteral("0");
}

}  // namespace

EsitoDitta ControllaDatiDitta(db::Database& db, const DatiDitta& dati, ui::Prompter& prompter) {
    EsitoDitta esito;
    const auto [fuoco, messaggio] = primoErrore(db, dati, prompter);
    esito.ok = fuoco == CampoDitta::Nessuno;
    esito.fuoco = fuoco;
    // No message for a refused question: the user has already answered, and ok and the focus carry
    // the refusal.
    if (!messaggio.isEmpty())
        prompter.msgBox(QStringLiteral("Attenzione: immissione non valida !!!\r") + messaggio,
                        ui::vbInformation);
    // Set whatever the checks said, because the card copies both back to its boxes in either case.
    esito.provAge = numeroOZero(dati.provAge);
    esito.provSub = numeroOZero(dati.provSub);
    return esito;
}

void TimbraDitta(db::Recordset& riga, const QString& codAgenzia, bool inattivo,
                 const QDateTime& adesso) {
    riga.setValue(QStringLiteral("LASTUPDATE"), adesso);
    riga.setValue(QStringLiteral("CODAGE"), codAgenzia);
    riga.setValue(QStringLiteral("INATTIVO"), inattivo ? 1 : 0);
}

QString MessaggioErroreDitta(int numero, const QString& descrizione) {
    if (numero == db::err::DuplicateKey)
        return QStringLiteral("Attenzione !!!\rCodice fornitore già esistente.");
    return QStringLiteral("Attenzione !!!\rErrore di inserimento: ") + descrizione;
}

QString ValoreSocioUnico(bool unico) { return unico ? QStringLiteral("SU") : QStringLiteral("SM"); }

QString SelezioneSchedaDitta(const QString& codice) {
    // A report formula, not SQL, so the code is quoted by FormulaTextLiteral() and not by
    // jetText().
    return QStringLiteral("{FORNIT.COD} = ") + common::FormulaTextLiteral(codice);
}

QUrl UrlMappaDitta(const QString& indirizzoServizio, const QString& indirizzo,
                   const QString& localita) {
    // Every character typed is data: '&', '#', '+' and quotes are percent-encoded, the '+'
    // between the parts is the query's own blank.
    const auto parte = [](const QString& t) {
        return QString::fromLatin1(QUrl::toPercentEncoding(t));
    };
    QUrl url(indirizzoServizio);
    url.setPath(QStringLiteral("/maps"));
    // For "Reggio Emilia" and "Via Roma 1" the search is
    // Reggio%20Emilia+Via%20Roma%201+Reggio%20Emilia. The parts arrive encoded, so the query must
    // not be set as decoded text, which would encode each '%' once more.
    url.setQuery(QStringLiteral("f=q&source=s_q&hl=it&geocode=&q=") + parte(localita) + u'+' +
                     parte(indirizzo) + u'+' + parte(localita),
                 QUrl::StrictMode);
    return url;
}

QStringList ScriptDitte(const QString& cartella) {
    // A folder that does not exist gives an empty list, which makes caricaScript() hide the card's
    // extra button.
    return QDir(cartella).entryList({QStringLiteral("*.vbs")}, QDir::Files, QDir::Unsorted);
}

// riga is 0 when the control recorded no script error.
QString MessaggioErroreScript(const QString& errore, const QString& erroreScript, int riga) {
    return QStringLiteral("VB-ERR: ") + errore + QStringLiteral("\r\nSCRIPT-ERR: ") + erroreScript +
           QStringLiteral("\r\n") + QString::number(riga);
}

}  // namespace ordivo::masterdata
