// The client search window's commands: running and combining searches, the filter list, the
// result's buttons and the hand-back of a pick.
#include "masterdata/clientsearch/FRicercaCli.h"

#include "masterdata/clientsearch/FRicercaCliParametri.h"
#include "masterdata/clientsearch/FRicercaCliScelta.h"
#include "masterdata/clientsearch/FRicercaCliStampa.h"
#include "masterdata/clients/FClienti.h"
#include "masterdata/clients/FOpClienti.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Error.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace ordivo::masterdata {

namespace {

// Turns clicks into calls on the search engine and puts what comes back on screen. A run collects
// the statement, the values and the options into one request, m_motore opens the recordset, and
// mostraRisultato replaces the grid's data and brings the filter list, undo button and status line
// into step with the engine. Engine errors end in erroreRicerca. The remaining commands work on
// the recordset held by m_dtCli, either on the picked rows or on the whole result, and the closing
// commands store a pick's answer before they hide the window.
const QString kNessunoSelezionato = QStringLiteral("Nessun cliente selezionato.");
const QString kProblemi = QStringLiteral("Problemi durante la ricerca ...\r");

}  // namespace

void FRicercaCli::stato(const QString& testo, bool inCorso)
{
    m_stato->setText(testo);
    QPalette p = m_stato->palette();
    p.setColor(QPalette::Window, inCorso ? QColor(0xFF, 0xC0, 0xC0) : QColor(0xFF, 0xFF, 0xC0));
    m_stato->setPalette(p);
    // A search holds up the event loop, so an ordinary update would be painted only after it had
    // ended. The immediate repaint makes the pink "in corso" state visible while it runs.
    if (inCorso) m_stato->repaint();
}

bool FRicercaCli::risultatoVuoto()
{
    const db::Recordset& rs = m_dtCli.recordset();
    // An empty open recordset is at its beginning and its end at once. The isOpen test comes first
    // so that a closed one is never asked for its position.
    return !rs.isOpen() || (rs.bof() && rs.eof());
}

// Call it only after the engine has taken the new state, since the filter lines and the undo
// button are read from m_motore and must belong to the recordset passed in.
void FRicercaCli::mostraRisultato(db::Recordset rs)
{
    m_dtCli.setRecordset(std::move(rs));
    // The bookmarks point into the recordset just replaced, so the selection cannot be carried
    // over.
    m_dbgCli->clearSelBookmarks();
    m_lstFlt->clear();
    m_lstFlt->addItems(m_motore.righe());
    m_pulsIndietro->setEnabled(m_motore.annullabile());
    if (risultatoVuoto()) {
        stato(TestoTrovati(0));
        // There is nothing to search within an empty result, so combining is switched off until a
        // search finds rows again.
        m_chkFiltro->setChecked(false);
        m_chkFiltro->setEnabled(false);
        return;
    }
    db::Recordset& r = m_dtCli.recordset();
    // The count is taken after going to the last row, so that all rows have been reached;
    // moveFirst then puts the current row back on the first client.
    r.moveLast();
    stato(TestoTrovati(r.recordCount()));
    r.moveFirst();
    m_chkFiltro->setEnabled(true);
}

void FRicercaCli::erroreRicerca(const QString& descrizione)
{
    stato(QStringLiteral("Errore."));
    ui::prompter().msgBox(kProblemi + descrizione, ui::vbInformation);
    stato(TestoTrovati(0));
    m_chkFiltro->setChecked(false);
    m_chkFiltro->setEnabled(false);
}

void FRicercaCli::PulsTutti_Click(bool chiedi)
{
    // The question is asked only for the button, and only when a list is open that could be lost.
    if (chiedi && m_dtCli.recordset().isOpen()
        && ui::prompter().msgBox(
               QStringLiteral("Eliminare tutti i filtri e ripristinare la lista completa ?"),
               ui::vbYesNo | ui::vbInformation) == ui::vbNo)
        return;
    ui::WaitCursor attesa;
    stato(QStringLiteral("Ricerca in corso ..."), true);
    m_chkFiltro->setChecked(false);
    // setChecked does not raise clicked, so the handler is called by hand to hide the AND and OR
    // choices.
    ChkFiltro_Click();
    try {
        mostraRisultato(m_motore.ElencoCompleto(UtenteCorrente()));
    } catch (const ordivo::Error& e) {
        // ElencoCompleto drops the chain and its lines before it opens the list, so even after an
        // error the filter list has to be filled again to match the engine.
        m_lstFlt->clear();
        m_lstFlt->addItems(m_motore.righe());
        erroreRicerca(QString::fromUtf8(e.what()));
    }
    m_pulsIndietro->setEnabled(false);
}

// Checks come first and the engine last: a node that is not a search, a search the user may not
// run, or a wrong value each end the run before anything on screen or in the chain has changed.
void FRicercaCli::PulsEsegui_Click()
{
    QTreeWidgetItem* nodo = m_trwQry->currentItem();
    const QString chiave = nodo ? nodo->data(0, Qt::UserRole).toString() : QString();
    if (!chiave.startsWith(u'K')) return;
    const auto r = TrovaRicerca(m_gruppi, chiave.mid(1).toInt());
    if (!r) return;
    const UtenteRicerca utente = UtenteCorrente();
    const auto statement = StatementRicerca(r->sql, r->sqlLimitata, utente);
    if (!statement) {
        ui::prompter().msgBox(QStringLiteral("Ricerca non abilitata per l'utente"));
        return;
    }
    RichiestaRicerca q;
    q.statement = *statement;
    q.intestazione = m_lSpec->text();
    q.valori = m_param->valori();
    if (const auto p = ControllaParametri(q.statement, q.valori)) {
        QLineEdit* t = m_param->testo(p->slot);
        // The text may be hidden or disabled, for instance by ChkNulli_Click, and then it is not
        // given the focus; the message appears in either case.
        if (t->isVisible() && t->isEnabled()) t->setFocus();
        ui::prompter().msgBox(QStringLiteral("Errore!\r") + p->messaggio, ui::vbInformation);
        return;
    }
    q.combina = m_chkFiltro->isChecked();
    q.connettivo = m_optConnettivo[1]->isChecked() ? Connettivo::Or : Connettivo::And;
    q.inverti = m_chkNot->isChecked();
    q.escludiNulli = m_chkNulli->isChecked();
    q.utente = utente;
    ui::WaitCursor attesa;
    stato(QStringLiteral("Ricerca in corso ..."), true);
    try {
        // The result on screen is passed along so that Esegui can clone it for the undo. It is
        // replaced only after Esegui has returned, so an error leaves it in place.
        mostraRisultato(m_motore.Esegui(q, &m_dtCli.recordset()));
    } catch (const ordivo::Error& e) {
        erroreRicerca(QString::fromUtf8(e.what()));  // the grid keeps its rows
    }
}

// Brings back the cloned result without running a query. The engine restores the matching steps
// and lines too, so the next combined search builds on what is shown.
void FRicercaCli::PulsIndietro_Click()
{
    std::optional<db::Recordset> prima = m_motore.Annulla();
    if (!prima) return;
    mostraRisultato(std::move(*prima));
    m_pulsIndietro->setEnabled(false);
}

void FRicercaCli::ChkFiltro_Click()
{
    // After the full list the engine has no steps to combine with, so the tick is taken back and
    // the connectives stay hidden.
    if (m_chkFiltro->isChecked() && !m_motore.haCatena()) m_chkFiltro->setChecked(false);
    for (QRadioButton* o : m_optConnettivo) o->setVisible(m_chkFiltro->isChecked());
}

void FRicercaCli::ChkNulli_Click()
{
    // A search for empty fields takes no values and no inversion, so those inputs are disabled
    // with OR; Esegui ignores the inversion as well.
    const bool libero = !m_chkNulli->isChecked();
    m_chkNot->setEnabled(libero);
    m_optConnettivo[1]->setEnabled(libero);
    m_param->abilitaTesti(libero);
}

void FRicercaCli::PulsFiltri_Click()
{
    // isHidden looks at the panel's own state, where isVisible would also be false whenever the
    // window itself is not shown.
    const bool mostra = m_frmFiltri->isHidden();
    m_frmFiltri->setVisible(mostra);
    m_param->setVisible(!mostra);
    m_pulsFiltri->setText(mostra ? QStringLiteral("<<") : QStringLiteral(">>"));
}

void FRicercaCli::Puls_Click(int indice)
{
    switch (indice) {
    case 0: chiudi(); break;
    case 1: dettaglio(); break;
    case 2: esportaLista(); break;
    case 3:
        if (risultatoVuoto()) ui::prompter().msgBox(kNessunoSelezionato, ui::vbInformation);
        // The print panel opens even with no clients, but is told so through its argument. The
        // button stays hidden until the panel reports its closing.
        m_frmStampa->Mostra(!risultatoVuoto());
        m_puls[3]->hide();
        break;
    case 4: operazioni(); break;
    case 5: salvaSuFile(); break;
    default: break;
    }
}

void FRicercaCli::chiudi()
{
    // A cancelled pick answers with a list of one empty string, not an empty list, so a caller
    // must look at the first element and not at the size.
    if (m_scelta) m_scelta->codici = QStringList{QString()};
    hide();
}

void FRicercaCli::esportaLista()
{
    db::Recordset& rs = m_dtCli.recordset();
    if (!rs.isOpen()) return;
    const EsitoScelta e = EsportaLista(rs, m_dbgCli->selBookmarks(), m_motore.righe());
    // A message means that no list could be handed back: the window stays open and a pick goes on
    // waiting.
    if (!e.messaggio.isEmpty()) {
        ui::prompter().msgBox(e.messaggio, ui::vbInformation);
        return;
    }
    if (m_scelta) {
        m_scelta->codici = e.codici;
        m_scelta->descrizione = e.descrizione;
    }
    hide();
}

void FRicercaCli::dettaglio()
{
    db::Recordset& rs = m_dtCli.recordset();
    if (!rs.isOpen()) return;
    if (rs.bof() || rs.eof() || m_dtCli.position() < 0) {
        ui::prompter().msgBox(QStringLiteral("Selezionare un cliente."), ui::vbInformation);
        return;
    }
    // Going to the card hides the window, which would end the pick without a choice, so it is
    // refused here.
    if (m_modoRichiesta) {
        ui::prompter().msgBox(QStringLiteral("E' in corso una selezione dei codici non è possibile "
                                             "passare al dettaglio del cliente."),
                              ui::vbInformation);
        return;
    }
    const QString codice = rs.value(QStringLiteral("CODICE")).toString();
    FClienti& scheda = FClienti::instance();
    scheda.show();
    scheda.Ricerca(QStringLiteral("CODICE"), codice, false, true);
    hide();
}

void FRicercaCli::operazioni()
{
    if (risultatoVuoto()) {
        ui::prompter().msgBox(kNessunoSelezionato, ui::vbInformation);
        return;
    }
    FOpClienti::Apri(db(), &m_dtCli.recordset(), m_dbgCli);
    m_dbgCli->refresh();  // the rows show the values the operation wrote
}

QStringList FRicercaCli::codiciScelti()
{
    return CodiciRisultato(m_dtCli.recordset(), m_dbgCli->selBookmarks());
}

void FRicercaCli::CaricaClienti()
{
    // An empty result still goes through with no codes, so the list is rewritten in that case too.
    const QStringList codici = risultatoVuoto() ? QStringList() : codiciScelti();
    QProgressDialog avanzamento(QStringLiteral("Preparazione elenco clienti..."), QString(), 0,
                                int(codici.size()), this);
    avanzamento.setMinimumDuration(500);
    // The namespace is needed: inside the class the plain name would find this method, not the
    // free function that does the writing.
    masterdata::CaricaClienti(schema::scratchPath(), codici,
                              [&avanzamento](int n) { avanzamento.setValue(n); });
}

void FRicercaCli::salvaSuFile()
{
    if (!ApriEsportaClienti) return;
    if (risultatoVuoto()) {
        ui::prompter().msgBox(kNessunoSelezionato, ui::vbInformation);
        return;
    }
    // The list is written before the export window opens, because the hook is handed only the
    // descriptive note and not the codes.
    CaricaClienti();
    ApriEsportaClienti(DescrizioneEsportazione(m_motore.righe()));
}

// Clicking the column already in use does nothing, so there is no switch to descending order;
// CODICE counts as in use from the start.
void FRicercaCli::ordina(int colonna)
{
    const auto& colonne = m_dbgCli->columns();
    if (colonna < 0 || colonna >= colonne.size() || colonne[colonna].field == m_campoOrdinamento)
        return;
    m_campoOrdinamento = colonne[colonna].field;
    m_descrCampoOrdinamento = colonne[colonna].caption;
    db::Recordset& rs = m_dtCli.recordset();
    if (!rs.isOpen()) return;
    // The sort takes effect in the recordset opened from this one, so the reopened set replaces
    // the old and its bookmarks are dropped. The brackets, as in [CODICE], let Jet accept field
    // names with spaces.
    rs.setSort(QStringLiteral("[%1]").arg(m_campoOrdinamento));
    m_dtCli.setRecordset(rs.openRecordset());
    m_dbgCli->clearSelBookmarks();
}

}  // namespace ordivo::masterdata
