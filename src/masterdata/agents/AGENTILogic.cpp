/*
 * Applies the rules for reading and changing the AGENTI table on behalf of the card, its list and
 * its notes window. ElencoAgenti opens the rows in order, and most card operations work on its
 * current row. ConsolidaScheda and ScriviAgente compare the boxes with that row, check the code
 * and write through registra; AggiungiAgente and EliminaAgente change the set of rows. Login, the
 * search values and AggiuntaInCorso are program-wide state that steers these paths. Carica has to
 * run first, since it opens the rows and sets the limited-user mark.
 */
#include "masterdata/agents/AGENTILogic.h"

#include "common/IncrementaCodice.h"
#include "common/ProgramState.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"

namespace ordivo::masterdata {

namespace {

// A field name cannot be bound as a query parameter, so it goes into the SQL text in brackets.
// ApriListage passes only names already resolved by CampoAgenti.
QString colonna(const QString& campo) { return u'[' + campo + u']'; }

const QString kCodage = QStringLiteral("CODAGE");
const QString kRagSoc = QStringLiteral("RAGSOC");

}  // namespace

QString CampoAgenti(db::Database& db, const QString& campo) {
    const db::TableDef def = db.tableDef(QStringLiteral("AGENTI"));
    const db::Field* f = def.field(campo);
    if (!f)
        throw db::Error(db::err::ItemNotFound,
                        QStringLiteral("Elemento non trovato in questo insieme."));
    return f->name;
}

ElencoAgenti::ElencoAgenti(db::Database& db) : common::ElencoRighe(kCodage), m_db(db) {}

void ElencoAgenti::Carica() {
    if (common::CampoRicercaAgenti.isEmpty()) common::CampoRicercaAgenti = kRagSoc;
    m_limitato = common::Login.UtenteLimitato;
    // A limited user leaves before the search mode is looked at, so ModoApertura keeps its value.
    if (m_limitato) {
        Ordina(kRagSoc);
        return;
    }
    if (common::ModoApertura != 0) {
        // Cleared before the rows are opened, so the search mode serves one opening only, even if
        // Ordina throws.
        common::ModoApertura = 0;
        Ordina(common::CampoRicercaAgenti);
        // Without a match the list stays on the first agent, where Ordina left it.
        CercaDa(common::TestoRicercaAgenti);
        return;
    }
    // RicAge compares the chosen order with this value and does nothing when they are equal, so it
    // has to name the order really in use.
    common::CampoRicercaAgenti = kRagSoc;
    Ordina(kRagSoc);
}

void ElencoAgenti::Ordina(const QString& campo) {
    // For an unrestricted user an unknown field throws inside ApriListage, before the rows are
    // replaced, so the old rows and the old order stay together.
    sostituisci(ApriListage(m_db, campo));
    m_campoOrd = CampoAgenti(m_db, campo);
}

// For a limited user campoOrd is not used at all. Otherwise "RAGSOC" gives "... ORDER BY
// [RAGSOC]". The type is Dynaset because the card and the grid write through these rows.
db::Recordset ApriListage(db::Database& db, const QString& campoOrd) {
    if (common::Login.UtenteLimitato) {
        return db.openRecordset(QStringLiteral("SELECT * FROM AGENTI WHERE CODAGE = ?"),
                                db::RecordsetType::Dynaset, {common::Login.CodAgenteUtente});
    }
    return db.openRecordset(
        QStringLiteral("SELECT * FROM AGENTI ORDER BY ") + colonna(CampoAgenti(db, campoOrd)),
        db::RecordsetType::Dynaset);
}

void ElencoAgenti::ricarica(const QString& codice) {
    Ordina(m_campoOrd);
    if (!codice.isEmpty()) trovaCodice(codice);
}

// Codes are text, so MAX follows text order: "A001" ranks above "0999", and the next code is then
// worked out from "A001".
std::optional<QString> ProssimoCodiceAgente(db::Database& db) {
    return common::nextFourCharCode(db, QStringLiteral("SELECT MAX(CODAGE) FROM AGENTI"));
}

bool CarattereCodiceRifiutato(QChar c) {
    return c == u'"' || c == u'*' || c == u'\'' || c == u'?';
}

QString NormalizzaCodiceAgente(const QString& testo) { return testo.trimmed().toUpper(); }

bool CodiceAgenteUsato(db::Database& db, const QString& codice, const QString& proprio) {
    db::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM AGENTI WHERE CODAGE = ?"),
                         db::RecordsetType::Snapshot, {codice});
    const int quanti = rs.value(0).toInt();
    // The agent's own row is taken off the count when its code is unchanged. Keeping "0003" gives
    // 1 - 1 = 0, free; changing "0003" to a stored "0005" gives 1 - 0 = 1, used. An empty proprio,
    // for a new row, makes any holder count.
    return quanti - (codice == proprio ? 1 : 0) > 0;
}

bool AgenteModificato(const db::Recordset& riga, const ValoriAgente& valori) {
    for (auto it = valori.cbegin(); it != valori.cend(); ++it) {
        // Values are compared as text. A NULL field reads as empty and so equals an empty box,
        // while a single added blank counts as a change.
        if (riga.value(it.key()).toString() != it.value()) return true;
    }
    return false;
}

namespace {

void mostraErrore(ui::Prompter& prompter, const ordivo::Error& e) {
    prompter.msgBox(QString::fromStdString(e.what()), ui::vbExclamation);
}

// Writes the boxes into the current row with its stamp; the engine's refusal leaves the row as
// it was stored.
bool registra(db::Recordset& riga, const ValoriAgente& valori, const QDateTime& adesso,
              ui::Prompter& prompter) {
    try {
        riga.edit();
        for (auto it = valori.cbegin(); it != valori.cend(); ++it) {
            // An empty box is stored as NULL, which AgenteModificato reads back as empty, so the
            // row compares as unchanged afterwards.
            riga.setValue(it.key(), it.value().isEmpty() ? QVariant() : QVariant(it.value()));
        }
        riga.setValue(QStringLiteral("LASTUPDATE"), adesso);
        riga.update();
        return true;
    } catch (const ordivo::Error& e) {
        // The failure may come from edit() itself, with no edit open, hence the test. An edit left
        // open would stay pending on the row shared with the rest of the card.
        if (riga.editMode() != db::EditMode::None) riga.cancelUpdate();
        mostraErrore(prompter, e);
        return false;
    }
}

}  // namespace

EsitoAgente ScriviAgente(db::Database& db, ElencoAgenti& elenco, const ValoriAgente& valori,
                         bool codiceModificabile, ui::Prompter& prompter,
                         const QDateTime& adesso) {
    // While an agent is being added the boxes still belong to the previous one; writing them now
    // could put its values into the new row.
    if (!elenco.haCorrente() || common::AggiuntaInCorso) return EsitoAgente::Invariato;
    db::Recordset& riga = elenco.riga();
    // Comparing before the checks keeps an untouched agent from getting a message or a new
    // LASTUPDATE.
    if (!AgenteModificato(riga, valori)) return EsitoAgente::Invariato;
    const QString codice = valori.value(kCodage).trimmed();
    if (codiceModificabile && codice.isEmpty()) {
        prompter.msgBox(QStringLiteral("Manca codice agente"), ui::vbOKCancel,
                        QStringLiteral("Attenzione"));
        return EsitoAgente::Rifiutato;
    }
    if (CodiceAgenteUsato(db, codice, elenco.codiceCorrente())) {
        prompter.msgBox(QString::fromUtf8(kCodiceAgenteEsistente));
        return EsitoAgente::Rifiutato;
    }
    return registra(riga, valori, adesso, prompter) ? EsitoAgente::Scritto
                                                    : EsitoAgente::Rifiutato;
}

EsitoAgente ConsolidaScheda(db::Database& db, ElencoAgenti& elenco, const ValoriAgente& valori,
                            ui::Prompter& prompter, const QDateTime& adesso) {
    if (!elenco.haCorrente()) return EsitoAgente::Invariato;
    const bool codice = !valori.value(kCodage).trimmed().isEmpty();
    const bool nome = !valori.value(kRagSoc).trimmed().isEmpty();
    db::Recordset& riga = elenco.riga();
    // This case comes before the comparison because a row already stored without code and name
    // equals its boxes and would otherwise pass as unchanged.
    if (!codice && !nome) {
        // An agent left without code and name is not kept.
        if (elenco.conteggio() < 2) return EsitoAgente::Invariato;
        // The result can be ignored: a current row and at least two agents, the conditions
        // EliminaAgente asks for, are already established.
        EliminaAgente(elenco);
        return EsitoAgente::Eliminato;
    }
    // A new agent "0007" left without a name and without edits ends here and stays stored; only an
    // edited one with a single field filled goes on to Scartato.
    if (!AgenteModificato(riga, valori)) return EsitoAgente::Invariato;
    // Nothing is written and no message is shown; the row keeps its stored values.
    if (!codice || !nome) return EsitoAgente::Scartato;
    if (CodiceAgenteUsato(db, valori.value(kCodage).trimmed(), elenco.codiceCorrente())) {
        prompter.msgBox(QString::fromUtf8(kCodiceAgenteEsistente));
        return EsitoAgente::Rifiutato;
    }
    return registra(riga, valori, adesso, prompter) ? EsitoAgente::Scritto
                                                    : EsitoAgente::Rifiutato;
}

std::optional<QString> AggiungiAgente(db::Database& db, ElencoAgenti& elenco,
                                      ui::Prompter& prompter, const QDateTime& adesso) {
    // The code is worked out before addNew, so running out of codes leaves the list and its
    // current agent untouched.
    const std::optional<QString> codice = ProssimoCodiceAgente(db);
    if (!codice) {
        prompter.msgBox(QStringLiteral("Nessun codice agente disponibile dopo l'ultimo: "
                                       "assegnare un codice libero a un agente esistente."),
                        ui::vbExclamation);
        return std::nullopt;
    }
    // The flag stays up until the new row is current, and ScriviAgente stores nothing meanwhile.
    // An exception skips the reset below, so the caller must lower it, as AGENTI::aggiungi does.
    common::AggiuntaInCorso = true;
    db::Recordset& riga = elenco.riga();
    riga.addNew();
    riga.setValue(kCodage, *codice);
    riga.setValue(QStringLiteral("LASTUPDATE"), adesso);
    riga.update();
    // As in DAO, update after addNew does not move to the new row. Without this jump the card
    // would go on with the agent it stood on before.
    riga.setBookmark(riga.lastModified());
    common::AggiuntaInCorso = false;
    return codice;
}

bool EliminaAgente(ElencoAgenti& elenco) {
    if (elenco.conteggio() < 2 || !elenco.haCorrente()) return false;
    // Read before the deletion, while the row still has its place in the list.
    const int pos = elenco.posizione();
    elenco.riga().deleteRecord();
    // Deleting at position 3 moves to 2. Position 0 has no row before it, so the rows are
    // reopened, which stands on the first one.
    if (pos > 0) {
        elenco.vaiA(pos - 1);
    } else {
        elenco.ricarica({});
    }
    return true;
}

std::optional<QString> LeggiNoteAgente(db::Database& db, const QString& codice) {
    if (codice.trimmed().isEmpty()) return std::nullopt;
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT NOTE FROM AGENTI WHERE CODAGE = ?"),
                                        db::RecordsetType::Snapshot, {codice});
    // No row means an unknown code, while an agent whose NOTE is NULL gives an empty text, so
    // callers can tell the two apart.
    if (rs.eof()) return std::nullopt;
    return rs.value(0).toString();
}

bool ScriviNoteAgente(db::Database& db, const QString& codice, const QString& letta,
                      const QString& testo, const QDateTime& adesso) {
    // letta is the caller's text from before the change, not a fresh read of the table. When
    // equal, LASTUPDATE is left alone too.
    if (testo == letta) return false;
    db.execute(QStringLiteral("UPDATE AGENTI SET [NOTE] = ?, LASTUPDATE = ? WHERE CODAGE = ?"),
               db::ExecuteMode::FailOnError,
               {testo.isEmpty() ? QVariant() : QVariant(testo), adesso, codice});
    return true;
}

QString SelezioneSchedaAgente(const QString& codice) {
    // The selection is plain formula text without parameters, so the code has to be turned into a
    // literal.
    return QStringLiteral("{AGENTI.CODAGE} = ") + common::FormulaTextLiteral(codice);
}

const QList<ui::GridColumn>& ColonneListage() {
    // Listage finds the field of an edited cell by its index in this list, so the grid and the
    // hook must both use it in the same order.
    static const QList<ui::GridColumn> colonne = {
        {"Codice", "CODAGE"},  {"Ragione Sociale", "RAGSOC"}, {"Indirizzo", "INDIR"},
        {"CAP", "CAP"},        {"Località", "LOC"},           {"Prov.", "PROV"},
        {"P. Iva", "PIVA"},    {"Telefono", "TEL_1"},         {"Fax", "FAX"},
        {"Portatile", "PORT"}, {"Tel.abit.", "TEL_AB"},       {"Provvig.%", "PROVV1"},
        {"Provv2%", "PROVV2"}, {"Imp.limite 1", "IMP1"},      {"Imp.Limite 2", "IMP2"},
        {"Note", "NOTE", {}, true}, {"Zona", "ZONA", {}, true}};
    return colonne;
}

QString ControllaRigaListage(db::Database& db, db::Recordset& riga, const QDateTime& adesso) {
    const QString codice = riga.value(kCodage).toString();
    if (codice.trimmed().isEmpty())
        return QStringLiteral("Non è consentito inserire un codice nullo");
    // Only new rows are tested for a used code, because Listage already cancels a change to a
    // stored one.
    if (riga.editMode() == db::EditMode::Add && CodiceAgenteUsato(db, codice, {}))
        return QString::fromUtf8(kCodiceAgenteEsistente);
    // The stamp comes last, so a refused row is not touched.
    riga.setValue(QStringLiteral("LASTUPDATE"), adesso);
    return {};
}

reports::StampaElenco SelezioneStaAge(const QString& indice, const QString& da, const QString& a,
                                      bool dettaglio) {
    // Any mode other than "LOC" selects by name.
    const bool localita = indice == QLatin1String("LOC");
    const QString campo =
        localita ? QStringLiteral("{AGENTI.LOC}") : QStringLiteral("{AGENTI.RAGSOC}");
    // The formula has both bounds in every case, so a blank upper one needs a text that sorts
    // after ordinary names. A typed bound is compared whole: "M" leaves out "MILANO", which sorts
    // after it.
    const QString alto = a.trimmed().isEmpty() ? QStringLiteral("zzzzzzzzz") : a;
    reports::StampaElenco s;
    s.rpt = dettaglio ? QStringLiteral("StaAge2.rpt") : QStringLiteral("StaAge.rpt");
    s.formula = campo + QStringLiteral(" >= ") + common::FormulaTextLiteral(da) +
                QStringLiteral(" and ") + campo + QStringLiteral(" <= ") +
                common::FormulaTextLiteral(alto);
    s.titolo = localita ? QStringLiteral("Stampa agenti selezionat1 per località")
                        : QStringLiteral("Stampa agenti selezionati per ragione sociale");
    return s;
}

}  // namespace ordivo::masterdata
