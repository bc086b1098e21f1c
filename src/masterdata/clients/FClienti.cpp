// The client card's window: load, list, reposition, keys, search and edit cycle. The boxes and
// their rules live in FClientiCampi; every rule on data lives in the FClientiLogic files.
#include "masterdata/clients/FClienti.h"

#include "masterdata/clients/CLIDITT.h"
#include "masterdata/clients/CliInter.h"
#include "masterdata/clients/ClientCardLinks.h"

#include "masterdata/clients/FClientiAlbero.h"
#include "masterdata/clients/FClientiCampi.h"
#include "masterdata/clients/FClientiContatti.h"
#include "masterdata/clients/FClientiDestinazioni.h"
#include "masterdata/clients/FClientiLogicElimina.h"
#include "masterdata/clients/FClientiLuci.h"
#include "masterdata/clients/FClientiMenu.h"
#include "masterdata/clients/FClientiMenuRicerca.h"
#include "masterdata/clients/GrigliaDestinazioni.h"
#include "masterdata/clients/Postit.h"
#include "masterdata/clients/Ricer.h"
#include "common/PlanningHooks.h"
#include "common/AggiornaElencoRecenti.h"
#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/ConfermaEliminazione.h"
#include "common/CorrespondenceHooks.h"
#include "common/ProgramState.h"
#include "common/clsRimappaTastiera.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

// The sixteen keys; the handler acts on the key, never on the caption.
const common::TastoScheda kToolbar[] = {
    {"Aggiungi", "Aggiungi", "Aggiungi cliente"},
    {"Modifica", "Modifica", "Modifica cliente"},
    {"Elimina", "Elimina", "Elimina cliente"},
    {"Ricerca", "Ricerca", "Ricerca"},
    {"Stampa", "Stampa", "Stampa"},
    {"Documenti", "Documenti", "Documenti"},
    {"RelazioneCliDit", "Relazioni", "Relazione cliente-ditta"},
    {"Testi", "Testi", "Testi"},
    {"Attività", "Attività", "Attività"},
    {"ProdottiInt", "Interessi", "Prodotti interessati"},
    {"RilPrezzi", "Ril. prezzi", "Rilevamento prezzi"},
    {"Rivisite", "Visite", "Clienti da rivisitare"},
    {"Pianif", "Pianifica", "Pianificazione attività"},
    {"InvioTesti", "Invio testi", "Gestione invio testi ai clienti"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"},
};
// Keys whose windows this card can open so far; the others stay disabled.
const QStringList kTastiAttivi = {"Aggiungi",        "Modifica",    "Elimina", "Ricerca", "Stampa", "Documenti",
                                   "RelazioneCliDit", "ProdottiInt", "Help",    "Exit"};

// Caption and field for each column of the group members grid; the fields must exist in the rows
// MembriGruppo returns.
const QList<ui::GridColumn> kColonneMembri = {
    {"Linea Cliente", "RAGSOC"}, {"Indirizzo", "INDIR"}, {"Località", "LOC"}, {"Prov", "PROV"}};

}  // namespace

FClienti& FClienti::instance() { return ui::SharedInstance<FClienti>::get(); }
bool FClienti::caricata() { return ui::SharedInstance<FClienti>::loaded(); }

// m_elenco is built through db(), which reads m_db. Members are initialised in the order the class
// declares them, so m_db has to stay declared before m_elenco. The agent code is passed only for a
// limited user; other users pass an empty one.
FClienti::FClienti(db::Database* database, QWidget* parent)
    : QWidget(parent), m_db(database),
      m_elenco(db(), common::Login.UtenteLimitato ? common::Login.CodAgenteUtente : QString()) {
    setObjectName(QStringLiteral("FClienti"));
    resize(980, 700);
    m_campi = new FClientiCampi(db(), this);
    // Gives the boxes the GGCHIUSURA value stored in the row, not the one on screen. With no open
    // list or no current client the answer is an invalid QVariant.
    m_campi->chiusuraSalvata = [this] {
        return m_elenco.riga().isOpen() && m_elenco.haCorrente()
                   ? m_elenco.riga().value(QStringLiteral("GGCHIUSURA")) : QVariant();
    };
    // Acts only when the list stands on its first row (position 0): the focus moves on to the
    // company name and the client's note opens. On later rows the call does nothing.
    m_campi->fuocoCodiceInConsultazione = [this] {
        if (m_elenco.posizione() != 0) return;
        m_campi->TxtRagSoc()->setFocus();
        ApriPostit();
    };
    // Both calls put their widgets on pages of m_campi, so the boxes must exist by now.
    creaMembriGruppo();
    creaSatelliti();
    m_mnRicGen = new FClientiMenuRicerca(
        [this] { apriRicerca(); },
        [this](const QString& codice) { Ricerca(QStringLiteral("CODICE"), codice, false, true); }, this);
    auto* destra = new QVBoxLayout;
    destra->addWidget(creaNavigatore());
    destra->addWidget(m_campi, 1);
    m_conferma = new common::ConfermaEliminazione(
        QStringLiteral("La cancellazione del cliente comporta la perdita definitva di tutti i documenti ad "
                       "esso associati (ordini, fatture, scadenze, offerte ecc.).  Per confermare la "
                       "cancellazione digitare BRIVEL nella casella sottostante. Altrimenti premi Ok ed il "
                       "cliente non verrà cancellato"),
        QLatin1String(kParolaConferma), this);
    // The Elimina key only opens this panel; the deletion itself starts here, when the panel
    // closes with the right word.
    connect(m_conferma, &common::ConfermaEliminazione::chiuso, this, [this](bool giusta) {
        if (giusta) elimina();
    });
    destra->addWidget(m_conferma);
    QWidget* colonna = creaColonnaSinistra();
    common::layOutCard(this, creaToolbar(), colonna, destra);
    // Comes last because the load uses what was built above: the toolbar, the navigator, the
    // letter buttons, the lamps and the lists on the tabs.
    caricaCard();
}

FClienti::~FClienti() = default;

db::Database& FClienti::db() { return m_db ? *m_db : common::DbPrincipale; }

QToolBar* FClienti::creaToolbar() {
    // A key is enabled when it is in kTastiAttivi or when the hook that opens its window has been
    // set. Toolbar1_ButtonClick tests the hooks again before it calls them.
    m_toolbar = common::createKeyedToolbar(
        this, {std::begin(kToolbar), std::end(kToolbar)},
        [](const QString& chiave) {
            return kTastiAttivi.contains(chiave) ||
                   (chiave == u"RilPrezzi" && bool(ClientCardLinks::FRilPrezzi)) ||
                   (chiave == u"Rivisite" && bool(ClientCardLinks::Rivisite)) ||
                   (chiave == u"InvioTesti" && bool(common::ApriFTesti_Clienti)) ||
                   (chiave == u"Pianif" && bool(common::ApriPianificazione)) ||
                   (chiave == u"Attività" && bool(common::ApriPianifDett));
        },
        [this](const QString& chiave) { Toolbar1_ButtonClick(chiave); });
    return m_toolbar;
}

QWidget* FClienti::creaNavigatore() {
    m_dtCli = common::createNavigatorBar(
        this, QStringLiteral("DtCli"),
        {QStringLiteral("DtCliFirst"), QStringLiteral("DtCliPrevious"),
         QStringLiteral("DtCliNext"), QStringLiteral("DtCliLast")},
        [this](common::NavigatorStep passo) {
            // The step is handed to muovi instead of being run here, so the list moves only after
            // the current client may be left.
            muovi([this, passo] { return common::moveList(m_elenco, passo); });
        },
        &m_didascalia);
    return m_dtCli;
}

QWidget* FClienti::creaColonnaSinistra() {
    auto* colonna = new QWidget(this);
    colonna->setObjectName(QStringLiteral("Picture1"));
    auto* l = new QVBoxLayout(colonna);
    auto* data = new QLabel(QLocale(QLocale::Italian).toString(vb::today(), QLocale::LongFormat), colonna);
    data->setObjectName(QStringLiteral("Data"));
    l->addWidget(data);
    l->addWidget(new QLabel(QStringLiteral("Ricerca per  iniziale..."), colonna));
    l->addLayout(common::createLetterButtons(
        colonna, true, [this](int i) { muovi([this, i] { return m_elenco.Lettera(i); }); },
        &m_lettere));
    m_luci = new FClientiLuci(colonna);
    l->addWidget(m_luci);
    // The menu gets functions and not values, because the client, the boxes and the edit state
    // change while the menu lives on.
    m_menu = new FClientiMenu(db(),
                              {[this](int i) { return m_campi->TxtFld(i)->text(); },
                               [this] { return m_elenco.codiceCorrente(); },
                               [this] { return m_campi->TxtRagSoc()->text(); }, [this] { return m_inModifica; },
                               m_campi->SSTabDati()},
                              colonna);
    l->addWidget(m_menu);
    auto* albero = new FClientiAlbero(db(), colonna);
    albero->codiceCorrente = [this] { return m_elenco.codiceCorrente(); };
    albero->tabelleCambiate = [this] { m_campi->CaricaTabelle(); };
    // A change made in the tree reloads the list and asks for the same client again. While a
    // client is being edited it is ignored, since a reload would replace the row that holds the
    // pending change.
    albero->elencoCambiato = [this] {
        if (m_inModifica) return;
        m_elenco.ricarica(m_elenco.codiceCorrente());
        DtCli_Reposition();
    };
    l->addWidget(albero, 1);
    return colonna;
}

void FClienti::creaMembriGruppo() {
    QWidget* pagina = m_campi->pagina(2);
    auto* l = new QVBoxLayout(pagina);
    m_membri = new ui::BoundGrid(pagina);
    m_membri->setObjectName(QStringLiteral("DBGrid1"));
    m_membri->setDataSource(&m_dataSubCli);
    m_membri->setColumns(kColonneMembri);
    m_membri->setAllowUpdate(false);
    connect(m_membri, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click can arrive with no members loaded or no row selected. The first field of
        // the members row is taken as the client code although the grid does not show it, so
        // MembriGruppo must keep the code first.
        if (!m_dataSubCli.isOpen() || m_dataSubCli.position() < 0) return;
        Ricerca(QStringLiteral("CODICE"), m_dataSubCli.recordset().value(0).toString(), false, true);
    });
    l->addWidget(m_membri);
}

void FClienti::creaSatelliti() {
    m_destinazioni = new FClientiDestinazioni(db(), m_campi->pagina(4));
    (new QVBoxLayout(m_campi->pagina(4)))->addWidget(m_destinazioni);
    m_contatti = new FClientiContatti(db(), m_campi->pagina(5));
    (new QVBoxLayout(m_campi->pagina(5)))->addWidget(m_contatti);
    // The contacts tab works on the card through these hooks: it can run the card's validation,
    // reach the live client row by reference and send the focus back to the code box.
    m_contatti->validaCliente = [this] { return ValidaDati(); };
    m_contatti->rigaCliente = [this]() -> db::Recordset& { return m_elenco.riga(); };
    m_contatti->fuocoCodice = [this] { m_campi->TxtFld(0)->setFocus(); };
}

// The steps of the load, in their order; from the client list on a failing step is skipped.
void FClienti::caricaCard() {
    // While this is set, DtCli_Reposition fills the card without opening the client's note.
    m_inCaricamento = true;
    m_rimappa = new common::clsRimappaTastiera(this);
    m_rimappa->Aggancia(this, QStringLiteral("110"), QStringLiteral("44"));
    m_campi->CaricaTabelle();
    common::CentraForm(*this);
    impostaTesti();
    try {
        Caricadati(m_campoOrd);
    } catch (const ordivo::Error&) {
        // The card stays usable with whatever was loaded.
    }
    // Puts the toolbar, boxes, lamps and navigator in their browsing state, even when the list
    // above could not be loaded.
    ImpostaModifica(false);
    // Page 2 holds the group members and can be opened only when the SettoreTessile setting is on.
    m_campi->SSTabDati()->setTabEnabled(2, settings::ParametriIni.SettoreTessile);
    m_campi->SSTabDati()->setCurrentIndex(0);
    // A limited user may look at a client but not change it: the notes are locked here, and
    // funzioneAbilitata() refuses the add, edit and relations keys.
    if (common::Login.UtenteLimitato) {
        m_campi->bloccaNote(true);
        abilitaSatelliti(false);
    }
    m_inCaricamento = false;
    // Keys reach the card before its controls.
    installEventFilter(this);
    // Only the children that exist now get the filter. A widget created later must have it
    // installed too, or the card's keys will not work while that widget has the focus.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

const QString& FClienti::CampoOrd() const { return m_campoOrd; }

// pCmpOrd is passed by reference and read again after the load, so the title and m_campoOrd follow
// whatever order the list settled on. Nothing is reloaded when the current client cannot be left.
void FClienti::Caricadati(QString& pCmpOrd) {
    if (!lasciaCliente()) return;
    m_elenco.Caricadati(pCmpOrd);
    m_campoOrd = pCmpOrd;
    setWindowTitle(TitoloOrdinamento(m_campoOrd));
    DtCli_Reposition();
}

// Positions count from 0 and the label from 1, so the first client, at position 0, reads "Cliente
// N. 1".
void FClienti::aggiornaDidascalia() {
    m_didascalia->setText(m_elenco.haCorrente()
                              ? QStringLiteral("Cliente N. %1").arg(m_elenco.posizione() + 1)
                              : QStringLiteral("Nessun Cliente"));
}

// Redraws the whole card for the row the list stands on; each move, search, save, cancel or
// deletion that succeeds ends here. It returns at once during an edit, because showing the row
// again would overwrite what the user has typed. Callers that end an edit must therefore clear
// m_inModifica first.
void FClienti::DtCli_Reposition() {
    if (m_inModifica) return;
    aggiornaDidascalia();
    // The boxes are filled first: the recent list and the group check below read their values from
    // them, not from the row.
    m_campi->mostra(m_elenco.riga());
    try {
        m_luci->AggiornaLuci(db(), m_elenco.codiceCorrente());
    } catch (const ordivo::Error&) {
        // Lamps that cannot be read stay as they were; the card goes on.
    }
    // With no client the lists are emptied as well, so nothing of the client shown before stays on
    // the tabs.
    if (!m_elenco.haCorrente()) {
        m_dataSubCli.setRecordset({});
        m_membri->setVisible(false);
        m_destinazioni->Carica({});
        m_contatti->Carica({});
        return;
    }
    common::AggiornaElencoRecenti(QLatin1String(kSezioneRecenti),
                                  VoceElencoRecenti(m_campi->TxtFld(0)->text(), m_campi->TxtRagSoc()->text()));
    // Only a group head has members to show, found through its INSEGNA. For other clients the grid
    // gets an empty recordset and is hidden.
    const bool capo = m_campi->ChkGrp()->isChecked();
    m_dataSubCli.setRecordset(capo ? MembriGruppo(db(), m_elenco.riga().value(QStringLiteral("INSEGNA")).toString())
                                   : db::Recordset());
    m_membri->setVisible(capo);
    const QString codice = m_elenco.codiceCorrente();
    // Each list is loaded in its own try, so a failure in the destinations does not keep the
    // contacts from loading.
    for (const auto& carica : {std::function<void()>([&] { m_destinazioni->Carica(codice); }),
                               std::function<void()>([&] { m_contatti->Carica(codice); })}) {
        try {
            carica();
        } catch (const ordivo::Error&) {
            // A list that cannot be read stays empty; the card goes on.
        }
    }
    // The note of the client just left is closed before the new one opens, and it is closed also
    // when the new client has no note.
    if (!m_inCaricamento) {
        Postit::Chiudi();
        ApriPostit();
    }
}

// The note opens as the note button opens it, when the client has one.
void FClienti::ApriPostit() {
    if (!m_elenco.haCorrente()) return;
    const QVariant nota = m_elenco.riga().value(QStringLiteral("POSTIT"));
    if (nota.isNull() || nota.toString().isEmpty()) return;
    m_menu->ApriPostit();
}

// Notes typed while browsing go with the client they were typed for.
// The card does not move while a contact is edited, so nothing typed there is lost.
bool FClienti::lasciaCliente() {
    // The answer tells callers whether they may move on. An open contact edit blocks the move;
    // with a client in edit or no client at all there are no browsing notes to save and the answer
    // is yes.
    if (m_contatti->inModifica()) return false;
    if (m_inModifica || !m_elenco.haCorrente()) return true;
    try {
        SalvaNoteConsultazione(m_elenco.riga(), m_campi->Text1()->toPlainText(),
                               m_campi->Text2()->toPlainText(), vb::Clock::instance().now());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(MessaggioErroreSalvataggio(e.number(), QString::fromStdString(e.what())),
                              ui::vbInformation);
        // A failed save keeps the card where it is, so the notes typed are still in their boxes
        // and can be saved at the next attempt.
        return false;
    }
    return true;
}

// The common gate for moving through the list: refused during an edit, and the step runs only once
// the notes are saved. The step returns whether the list moved; on false the card is not redrawn.
void FClienti::muovi(const std::function<bool()>& passo) {
    if (m_inModifica || !lasciaCliente()) return;
    if (passo()) DtCli_Reposition();
}

void FClienti::VisScheda(const QString& CodCli) {
    show();
    raise();
    activateWindow();
    if (m_inModifica) return;  // the client being edited stays
    // If the code is not found, trovaCodice returns false and the card goes on showing the client
    // it had.
    muovi([&] { return m_elenco.trovaCodice(CodCli); });
}

// Passes the same checks as muovi, but reports the outcome: true only when a client was found and
// the card now shows it. A refused move and a search without result both give false.
bool FClienti::Ricerca(const QString& Campo, const QString& Valore, bool Direz, bool Esatta) {
    if (m_inModifica || !lasciaCliente()) return false;
    const auto esito = m_elenco.Ricerca(Campo, Valore, Direz, Esatta, ui::prompter());
    if (esito != ElencoClienti::Esito::Trovato) return false;
    DtCli_Reposition();
    return true;
}

void FClienti::EditMode_Contatti(bool attiva) { m_contatti->EditMode_Contatti(attiva); }

QLineEdit* FClienti::TxtFld(int indice) const { return m_campi->TxtFld(indice); }
QLineEdit* FClienti::TxtRagSoc() const { return m_campi->TxtRagSoc(); }

void FClienti::apriRicerca() {
    if (m_inModifica || m_contatti->inModifica()) return;
    // The card is disabled while the search window is open, and tasto() tests isEnabled(), so its
    // shortcuts are off as well.
    setEnabled(false);
    // A window of its own: a child of the disabled card would be disabled with it.
    Ricer dialogo(*this);
    dialogo.exec();
    setEnabled(true);
    ApriPostit();
}

// Switches between browsing and editing. m_nuovo must already be right when an edit starts,
// because it is passed on to the boxes; aggiungi() and modifica() set it first.
void FClienti::ImpostaModifica(bool Attiva) {
    common::showEditKeys(m_toolbar, Attiva);
    // Indexes into kToolbar: 2 is Elimina and 13 is InvioTesti, hidden during an edit, while Help
    // (14) and Exit (15) stay. Reordering the table means changing these bounds. The keys are read
    // as UTF-8 because "Attività" has an accent; read otherwise, its action would not be found.
    for (int i = 2; i < 14; ++i)
        m_toolbar->findChild<QAction*>(QString::fromUtf8(kToolbar[i].chiave))->setVisible(!Attiva);
    m_campi->impostaModifica(Attiva, m_nuovo);
    m_luci->setVisible(!Attiva);
    common::showBrowsingControls(m_dtCli, m_lettere, Attiva);
    m_inModifica = Attiva;
}

// Runs the command of one toolbar key. A key whose hook is not set, or that needs a client when
// there is none, falls through the chain and does nothing.
void FClienti::Toolbar1_ButtonClick(const QString& chiave) {
    Postit::Chiudi();
    // The first two keys change role with the state: Aggiungi confirms and Modifica cancels while
    // a client is being edited.
    if (chiave == u"Aggiungi") m_inModifica ? conferma() : aggiungi();
    else if (chiave == u"Modifica") m_inModifica ? annulla() : modifica();
    else if (chiave == u"Elimina") chiediEliminazione();
    else if (chiave == u"Ricerca") m_mnRicGen->popup(QCursor::pos());
    else if (chiave == u"Stampa") m_menu->MnPu()->popup(QCursor::pos());
    else if (chiave == u"Documenti") m_menu->MnDoc()->popup(QCursor::pos());
    else if (chiave == u"RelazioneCliDit") apriRelazioni();
    else if (chiave == u"Pianif" && common::ApriPianificazione) common::ApriPianificazione();
    else if (chiave == u"Attività" && common::ApriPianifDett && m_elenco.haCorrente())
        common::ApriPianifDett({}, m_elenco.riga().value(QStringLiteral("CODICE")).toString(), {}, {},
                               QStringLiteral("C"));
    else if (chiave == u"Testi") apriTesti();
    else if (chiave == u"ProdottiInt" && m_elenco.haCorrente())
        ui::SharedInstance<CliInter>::get(&db()).ApriQui(
            m_elenco.riga().value(QStringLiteral("CODICE")).toString());
    else if (chiave == u"RilPrezzi" && m_elenco.haCorrente() && ClientCardLinks::FRilPrezzi) {
        const db::Recordset& r = m_elenco.riga();
        // Reads a field of the current row as text; a null field gives an empty string.
        const auto campo = [&](const char* nome) { return r.value(QLatin1String(nome)).toString(); };
        ClientCardLinks::FRilPrezzi(campo("CODICE"), campo("VALUTA"), campo("RAGSOC"), campo("INDIR"),
                                    campo("LOC"));
    }
    else if (chiave == u"InvioTesti" && common::ApriFTesti_Clienti) common::ApriFTesti_Clienti();
    else if (chiave == u"Rivisite" && ClientCardLinks::Rivisite) ClientCardLinks::Rivisite();
    else if (chiave == u"Help") common::ApriGuida(QStringLiteral("clienti.htm"));
    else if (chiave == u"Exit") esci();
}

// Deletes nothing by itself: it shows the panel and returns, and elimina() runs later if the right
// word is confirmed.
void FClienti::chiediEliminazione() {
    if (!m_elenco.haCorrente()) return;
    if (common::Login.UtenteLimitato) {
        ui::prompter().msgBox(QStringLiteral("Eliminazione non consentita"));
        return;
    }
    m_conferma->mostra();
}

// Deleted whole or not at all; afterwards the card stands on the client before, or reloads on
// the first when the deleted one headed the list.
void FClienti::elimina() {
    // The panel does not block the card, so an edit may have begun or the list may have emptied
    // since it opened; both are tested again here.
    if (m_inModifica || !m_elenco.haCorrente()) return;
    // Taken before the deletion, because the reload below changes the list's position.
    const int posizione = m_elenco.posizione();
    ui::WaitCursor clessidra;
    try {
        EliminaCliente(db(), m_elenco.codiceCorrente());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbCritical);
        return;
    }
    m_elenco.ricarica(QString());
    // Deleting the client at position 5 leads to position 4. The second test covers a list that
    // came back shorter than expected, and for position 0 the card stays where the reload put it.
    if (posizione > 0 && posizione - 1 < m_elenco.conteggio()) m_elenco.vaiA(posizione - 1);
    DtCli_Reposition();
}

void FClienti::apriRelazioni() {
    if (!funzioneAbilitata() || !m_elenco.haCorrente()) return;
    CLIDITT::Nuova(&db()).ApriQui(
        m_elenco.riga().value(QStringLiteral("CODICE")).toString(), {}, 0);
    Postit::Chiudi();
}

// Not a plain test: for a limited user it also shows the message, so callers ask once, before
// doing anything else.
bool FClienti::funzioneAbilitata() {
    if (!common::Login.UtenteLimitato) return true;
    ui::prompter().msgBox(QStringLiteral("Funzione non abilitata"));
    return false;
}

// Covers the three places outside the boxes that can change a client's data: the destinations, the
// contacts and the registered office entry of the menu.
void FClienti::abilitaSatelliti(bool abilita) {
    m_destinazioni->abilitaPulsanti(abilita);
    m_contatti->abilitaPulsanti(abilita);
    m_menu->abilitaSedeLegale(abilita);
}

// lasciaCliente() has to come before addNew(), since it saves the browsing notes into the row that
// is still current.
void FClienti::aggiungi() {
    if (!funzioneAbilitata() || !lasciaCliente()) return;
    db::Recordset& riga = m_elenco.riga();
    // The new client has no destinations or contacts yet, so those of the client shown until now
    // are cleared away.
    m_destinazioni->Carica({});
    m_contatti->Carica({});
    riga.addNew();
    try {
        InizializzaRecord(db(), riga);
        m_campi->CaricaTabelle();  // a country may have been added
    } catch (const ordivo::Error&) {
        // The defaults are a help: the user types what is missing.
    }
    // Shown after the tables are reloaded, so the combo boxes can offer the values set by the
    // defaults. The proposed code is written afterwards, because mostra would overwrite it with
    // the row's own.
    m_campi->mostra(riga);
    m_campi->TxtFld(0)->setText(ProssimoCodiceCliente(db()));
    m_campi->TxtFld(51)->clear();
    m_nuovo = true;
    ImpostaModifica(true);
    m_didascalia->setText(QStringLiteral("Aggiunta nuovo cliente ..."));
    m_campi->TxtFld(0)->setFocus();
    // A new client had no group before, so conferma() passes an empty previous name to the save.
    m_gruppoRicordato.clear();
    abilitaSatelliti(false);
}

void FClienti::modifica() {
    if (!funzioneAbilitata() || !m_elenco.haCorrente() || !lasciaCliente()) return;
    db::Recordset& riga = m_elenco.riga();
    // The group name is remembered before the user can change it. conferma() hands the save both
    // names, the old from here and the new from the box; a client without CPG has an empty old
    // name.
    m_gruppoRicordato = riga.value(QStringLiteral("CPG")).toBool()
                            ? m_campi->DbCmbFld(0)->currentText() : QString();
    riga.edit();
    m_nuovo = false;
    ImpostaModifica(true);
    m_didascalia->setText(QStringLiteral("Modifica cliente ..."));
    m_campi->TxtRagSoc()->setFocus();
}

// Validates the values in the boxes, puts the focus where the outcome asks and tells whether to go
// on. The contacts tab calls it too, through the hook set in creaSatelliti().
bool FClienti::ValidaDati() {
    try {
        // The namespace is needed: inside the class the plain name finds this method, which hides
        // the free function.
        const EsitoValidazione esito = masterdata::ValidaDati(m_campi->datiValidazione(), db(), ui::prompter());
        m_campi->daiFuoco(esito.fuoco);
        return esito.ok;
    } catch (const ordivo::Error&) {
        return false;  // a check the archive cannot answer refuses
    }
}

void FClienti::conferma() {
    if (!funzioneAbilitata()) return;
    if (ValidaDati()) {
        db::Recordset& riga = m_elenco.riga();
        try {
            // The boxes are copied into the row first, so the code read from it below is the one
            // the user confirmed, even if it differs from the one proposed.
            m_campi->scrivi(riga);
            const CapoGruppo gruppo{m_gruppoRicordato, m_campi->DbCmbFld(0)->currentText(),
                                    m_campi->ChkGrp()->isChecked()};
            // Read before the write: after it the recordset stands where it stood before the add.
            const QString codice = riga.value(QStringLiteral("CODICE")).toString();
            SalvaCliente(db(), riga, m_campi->campiNonAssociati(), gruppo, vb::Clock::instance().now());
            // Reached only when the save has not raised. Edit mode must end before
            // DtCli_Reposition, which would otherwise return without drawing. On an error the card
            // stays in edit mode with the typed values in place.
            ImpostaModifica(false);
            m_nuovo = false;
            // Reloading with the saved code brings the card back to that client, wherever the list
            // order now puts it.
            m_elenco.ricarica(codice);
            m_campi->CaricaTabelle();
            DtCli_Reposition();
        } catch (const ordivo::Error& e) {
            ui::prompter().msgBox(MessaggioErroreSalvataggio(e.number(), QString::fromStdString(e.what())),
                                  ui::vbInformation);
            // A duplicate key means the code is taken, so the focus goes to the code box; after
            // other errors it goes to the company name.
            m_campi->daiFuoco(e.number() == db::err::DuplicateKey ? CampoValidazione::Codice
                                                                   : CampoValidazione::RagSoc);
        }
    }
    abilitaSatelliti(true);
}

void FClienti::annulla() {
    if (!funzioneAbilitata()) return;
    if (ui::prompter().msgBox(QStringLiteral("Annullare le modifiche ?"),
                              ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return;
    // Edit mode ends first so that the redraw below is not skipped. The pending change is then
    // dropped and the row read again, and the boxes return to the stored values.
    ImpostaModifica(false);
    m_nuovo = false;
    m_elenco.riga().cancelUpdate();
    m_elenco.rileggiRiga();
    DtCli_Reposition();
    abilitaSatelliti(true);
}

void FClienti::esci() { close(); }

// The Exit key, Esc and the window's own close button all come through here. During an edit the
// user must answer Yes, otherwise the event is ignored and the card stays open with its changes.
void FClienti::closeEvent(QCloseEvent* event) {
    Postit::Chiudi();
    if (m_inModifica) {
        if (ui::prompter().msgBox(QStringLiteral("La scheda cliente è in fase di modifica. "
                                                 "Uscire comunque ?"),
                                  ui::vbYesNo | ui::vbInformation) != ui::vbYes) {
            event->ignore();
            return;
        }
        // The pending add or edit is dropped before the window closes; nothing typed in it is
        // saved.
        m_elenco.riga().cancelUpdate();
        m_inModifica = false;
    } else {
        lasciaCliente();
    }
    QWidget::closeEvent(event);
}

bool FClienti::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the event here, so a key the card has used does not reach the control
    // with the focus.
    if (event->type() == QEvent::KeyPress && tasto(static_cast<QKeyEvent*>(event))) return true;
    // A grid that gets the focus brings its tab forward.
    if (event->type() == QEvent::FocusIn && watched == m_membri)
        m_campi->SSTabDati()->setCurrentIndex(2);
    else if (event->type() == QEvent::FocusIn && watched == m_destinazioni->griglia()->griglia())
        m_campi->SSTabDati()->setCurrentIndex(4);
    return QWidget::eventFilter(watched, event);
}

// The card's own keys, before its controls see them; true when the key was used.
bool FClienti::tasto(QKeyEvent* e) {
    // While a menu is open or something is being edited, all keys belong to the controls. With no
    // current client the card's keys are off too, including Esc and F1.
    if (common::popupOpen() || m_inModifica || m_contatti->inModifica() || !m_elenco.haCorrente() ||
        !isEnabled())
        return false;
    if (const auto passo = common::pageKeyStep(e->key(), e->modifiers() == Qt::ShiftModifier)) {
        // The step is copied into the lambda, and the list moves only if muovi allows it. The key
        // counts as used even when the move is refused.
        muovi([this, s = *passo] { return common::moveListOrBeep(m_elenco, s); });
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On page 3 Enter is left to the control that has the focus; on the other pages it opens
        // the search.
        if (m_campi->SSTabDati()->currentIndex() == 3) return false;
        apriRicerca();
        return true;
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_F1: common::ApriGuida(QStringLiteral("clienti.htm")); return true;
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
    // Qt numbers the function keys in sequence, so F2 gives document 0, F3 gives 1 and F5 gives 3.
    case Qt::Key_F5: m_menu->documento(e->key() - Qt::Key_F2); return true;
    case Qt::Key_F6:
        // F6 runs the menu's own action, so it follows that action's enabled state. The key is
        // used up even when the action is missing or disabled.
        if (auto* av = m_mnRicGen->findChild<QAction*>(QStringLiteral("MNRicAv")); av && av->isEnabled())
            av->trigger();
        return true;
    default: return false;
    }
}

}  // namespace ordivo::masterdata
