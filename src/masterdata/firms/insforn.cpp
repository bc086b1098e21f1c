// The firm card's window: load, list, display step, state, keys and closing. The boxes live in
// insfornCampi, the toolbar commands in insfornComandi, the linked windows in insfornCollegati.
#include "masterdata/firms/insforn.h"

#include "common/CollectionHooks.h"
#include "common/CommissionHooks.h"
#include "common/DueDateHooks.h"
#include "common/VociDocumenti.h"
#include "common/CorrespondenceHooks.h"
#include "common/PlanningHooks.h"

#include "masterdata/firms/insfornCampi.h"
#include "masterdata/firms/insfornLogicElimina.h"
#include "masterdata/clients/Postit.h"
#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/ConfermaEliminazione.h"
#include "common/ProgramState.h"
#include "common/UcTxtAutoCall.h"
#include "common/clsControlloInsTxt.h"

#include "platform/db/Database.h"
#include "platform/script/ScriptControl.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

// The fourteen keys; the handler acts on the key, never on the caption.
const common::TastoScheda kToolbar[] = {
    {"Aggiungi", "Aggiungi", "Aggiungi"},
    {"Modifica", "Modifica", "Modifica"},
    {"Elimina", "Elimina", "Elimina"},
    {"Lista", "Lista", "Lista delle ditte mandanti"},
    {"Ricerca", "Ricerca", "Ricerca"},
    {"Stampa", "Stampa", "Stampa"},
    {"Documenti", "Documenti", "Documenti"},
    {"GestTesti", "Testi", "Gestione testi"},
    {"Attività", "Attività", "Attività"},
    {"Incassi", "Incassi", "Incassi"},
    {"InvAssegni", "Assegni", "Invio assegni per distinta incassi"},
    {"RistDistinte", "Distinte", "Ristampa distinte di incasso"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"},
};
// Keys whose windows exist; the activity list and the collections keys follow their openers.
// "Documenti" only pops its menu, whose entries follow their own windows.
const QStringList kTastiCostruiti = {"Aggiungi", "Modifica", "Elimina",   "Lista",     "Ricerca",
                                     "Stampa",   "Help",     "GestTesti", "Documenti", "Exit"};

QToolButton* pulsante(QWidget* parent, const QString& testo, const QString& nome) {
    auto* b = new QToolButton(parent);
    b->setText(testo);
    b->setObjectName(nome);
    return b;
}

}  // namespace

insforn& insforn::instance() { return ui::SharedInstance<insforn>::get(); }

// m_elenco is built from db(), which reads m_db, so m_db has to stay declared before it: members
// are initialised in declaration order. The body builds the widgets first and sets the browsing
// state after the load, because ImpostaStatoScheda reaches into the toolbar, the navigator and the
// letter buttons.
insforn::insforn(db::Database* database, QWidget* parent)
    : QWidget(parent), m_db(database), m_elenco(db()) {
    setObjectName(QStringLiteral("insforn"));
    setWindowTitle(QStringLiteral("Ditte mandanti - ordinate per Ragione sociale"));
    resize(1000, 720);
    // While this is set MostraRecordCorrente returns at once, so the Caricadati call below fills
    // the list without touching the boxes or opening a post-it. The first firm is shown by the
    // explicit call near the end, once state and limits are in place.
    m_inCaricamento = true;
    m_nuoviTesti =
        settings::LeggiParametro(QStringLiteral("Parametri"), QStringLiteral("NUOVI_TESTI"),
                                 QStringLiteral("N")) == u"S";
    m_campi = new insfornCampi(db(), this);
    m_conferma = new common::ConfermaEliminazione(
        QStringLiteral("La cancellazione della mandante comporta la perdita DEFINITIVA di tutti "
                       "i documenti ad essa associati (ordini, fatture, scadenze, offerte ecc.). "
                       "Per confermare la cancellazione digitare NAFKFC nella casella "
                       "sottostante. Altrimenti premi Ok e la ditta mandante non verrà "
                       "cancellata."),
        QLatin1String(kParolaConfermaDitta), this);
    // A close that reports false does nothing here; the firm is deleted only on true.
    connect(m_conferma, &common::ConfermaEliminazione::chiuso, this, [this](bool giusta) {
        if (giusta) elimina();
    });
    auto* destra = new QVBoxLayout;
    destra->addWidget(creaNavigatore());
    destra->addWidget(m_campi, 1);
    destra->addWidget(m_conferma);
    QWidget* colonna = creaColonnaSinistra();
    common::layOutCard(this, creaToolbar(), colonna, destra);
    creaMenu();
    collegaPulsanti();
    common::CentraForm(*this);
    // An archive error is shown and the construction goes on, so the window still comes up. A
    // failure in CaricaTabelle also skips the firm list, since both calls share the block.
    try {
        m_campi->CaricaTabelle();
        Caricadati(QStringLiteral("RAGSOC"));
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    (new common::clsControlloInsTxt(this))->InizializzaTxt(m_campi->TxtRagSoc());
    ImpostaStatoScheda(false);
    caricaScript();
    m_campi->limita(common::Login.UtenteLimitato, settings::ParametriIni.TaglieColori);
    if (common::Login.UtenteLimitato)
        m_campi->pulsante(QStringLiteral("PulsClassiPr"))->setEnabled(false);
    m_inCaricamento = false;
    MostraRecordCorrente();
    // Keys reach the card before its boxes.
    installEventFilter(this);
    // Qt calls the filter installed last first, so on a line edit this one sees an event before
    // the filter insfornCampi put there. Only widgets that exist by now are covered; a child
    // created later needs its own installEventFilter call.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

insforn::~insforn() = default;

// m_db is null when no database was given, so the class has to reach its data through db() and not
// through the pointer.
db::Database& insforn::db() { return m_db ? *m_db : common::DbPrincipale; }

QToolBar* insforn::creaToolbar() {
    m_toolbar = common::CreaToolbarScheda(
        this, {std::begin(kToolbar), std::end(kToolbar)}, {},
        [this](const QString& chiave) { Toolbar1_ButtonClick(chiave); });
    return m_toolbar;
}

// The bar hands its step to muovi, which adds the editing guard and the redisplay. Creating it
// also fills m_didascalia, the label into which MostraRecordCorrente writes the position.
QWidget* insforn::creaNavigatore() {
    m_dtForn = common::createNavigatorBar(
        this, QStringLiteral("DtForn"),
        {QStringLiteral("DtFornMove0"), QStringLiteral("DtFornMove1"),
         QStringLiteral("DtFornMove2"), QStringLiteral("DtFornMove3")},
        [this](common::NavigatorStep passo) {
            muovi([this, passo] { return common::moveList(m_elenco, passo); });
        },
        &m_didascalia);
    return m_dtForn;
}

QWidget* insforn::creaColonnaSinistra() {
    auto* colonna = new QWidget(this);
    colonna->setObjectName(QStringLiteral("Picture1"));
    auto* l = new QVBoxLayout(colonna);
    // The date is read once, when the column is built, and is written in Italian whatever the
    // system language.
    l->addWidget(
        new QLabel(QLocale(QLocale::Italian).toString(vb::today(), QLocale::LongFormat), colonna));
    // Trv_NodeClick receives the key, C1 to C6, and not the caption, so a caption can change
    // freely while a key cannot.
    auto* albero = common::CreaAlberoScheda(
        colonna,
        {{QStringLiteral("C1"), QStringLiteral("Note")},
         {QStringLiteral("C2"), QStringLiteral("Prodotti")},
         {QStringLiteral("C3"), QStringLiteral("Contatti")},
         {QStringLiteral("C4"), QStringLiteral("Tipi di attività")},
         {QStringLiteral("C5"), QStringLiteral("Importa fatture da Excel")},
         {QStringLiteral("C6"), QStringLiteral("Stampe personalizzate")}},
        [this](const QString& chiave) { Trv_NodeClick(chiave); });
    l->addWidget(albero, 1);
    m_extra = pulsante(colonna, QStringLiteral(">>"), QStringLiteral("BtExtra"));
    m_extra->setToolTip(QStringLiteral("Script utente"));
    l->addWidget(m_extra, 0, Qt::AlignRight);
    l->addWidget(new QLabel(QStringLiteral("Ricerca per  iniziale..."), colonna));
    // m_lettere keeps the buttons so that ImpostaStatoScheda can hand them to showBrowsingControls
    // together with the navigator.
    l->addLayout(common::createLetterButtons(
        colonna, false, [this](int i) { muovi([this, i] { return m_elenco.Lettera(i); }); },
        &m_lettere));
    return colonna;
}

// The list works on a local copy of the field name, and what that copy holds after the load
// becomes m_campoOrd and picks the window title. If the load throws, the old order and title stay.
void insforn::Caricadati(const QString& pCmpOrd) {
    QString campo = pCmpOrd;
    m_elenco.Caricadati(campo);
    m_campoOrd = campo;
    setWindowTitle(TitoloOrdinamentoDitte(m_campoOrd));
    MostraRecordCorrente();
}

// Does nothing while loading or editing: a redisplay during editing would overwrite what the user
// has typed. With no current firm the boxes are still refreshed, which empties them.
void insforn::MostraRecordCorrente() {
    if (m_inCaricamento || m_inModifica) return;
    // The position counts from 0, so the first firm reads "Fornitore N. 1".
    m_didascalia->setText(m_elenco.haCorrente()
                              ? QStringLiteral("Fornitore N. %1").arg(m_elenco.posizione() + 1)
                              : QStringLiteral("Nessun Fornitore"));
    m_campi->mostra(m_elenco.riga());
    // The note is closed even when the next firm has none; otherwise the previous firm's note
    // would stay open beside the new one.
    Postit::Chiudi();
    if (m_elenco.haCorrente() &&
        !m_elenco.riga().value(QStringLiteral("POSTIT")).toString().isEmpty())
        ApriPostit();
}

// Single switch between browsing and editing for the toolbar, the boxes, the navigator and
// m_inModifica. It passes m_nuovo on to the boxes, so m_nuovo has to be set before the call.
void insforn::ImpostaStatoScheda(bool modifica) {
    const auto azione = [this](const char* chiave) {
        return m_toolbar->findChild<QAction*>(QString::fromUtf8(chiave));
    };
    common::showEditKeys(m_toolbar, modifica);
    // Positions 2 to 10 of kToolbar run from "Elimina" to "InvAssegni", so reordering the table
    // changes what this loop covers. It leaves "Attività", "Incassi" and "InvAssegni" off, as they
    // are not in kTastiCostruiti; the lines below then turn them on when their openers are set,
    // and so must come after it.
    for (int i = 2; i < 11; ++i)
        azione(kToolbar[i].chiave)
            ->setEnabled(!modifica &&
                         kTastiCostruiti.contains(QString::fromUtf8(kToolbar[i].chiave)));
    azione("Incassi")->setEnabled(!modifica && bool(common::ApriEleinc));
    azione("InvAssegni")->setEnabled(!modifica && bool(common::ApriSendAss2));
    azione("Attività")->setEnabled(!modifica && bool(common::ApriPianifDett));
    // The linked documents of the new texts live in a subsystem of their own.
    if (m_nuoviTesti && !common::ApriFLinkDocumenti) azione("GestTesti")->setEnabled(false);
    azione("RistDistinte")->setVisible(!modifica);
    azione("RistDistinte")->setEnabled(!modifica && bool(common::ApriRDistInc));
    for (auto* contatto : findChildren<common::UcTxtAutoCall*>()) contatto->setVisible(!modifica);
    m_campi->impostaStato(modifica, m_nuovo);
    common::showBrowsingControls(m_dtForn, m_lettere, modifica);
    // The classes are edited on the firm shown, never while the card itself is being edited.
    m_campi->pulsante(QStringLiteral("PulsClassiPr"))
        ->setEnabled(!modifica && bool(common::ApriClassiPr) && !common::Login.UtenteLimitato);
    // The guards in muovi, Ricerca, MostraRecordCorrente and tasto read this flag, so a caller
    // going back to browsing has to call this method before it asks for a redisplay.
    m_inModifica = modifica;
}

// While editing the step is not even run, so the list cannot leave the row being changed. A step
// that returns false leaves the boxes as they are.
void insforn::muovi(const std::function<bool()>& passo) {
    if (m_inModifica) return;
    if (passo()) MostraRecordCorrente();
}

bool insforn::Ricerca(const QString& Campo, const QString& Valore, bool Direz, bool Esatta) {
    if (m_inModifica) return false;
    try {
        // Every outcome but Trovato returns false without a redisplay, and so does an archive
        // error after its message.
        if (m_elenco.Ricerca(Campo, Valore, Direz, Esatta, ui::prompter()) !=
            ElencoDitte::Esito::Trovato)
            return false;
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return false;
    }
    MostraRecordCorrente();
    return true;
}

void insforn::VisScheda(const QString& CodFor) {
    show();
    raise();
    activateWindow();
    // The window comes to the front in any case, but during editing muovi refuses the step and the
    // firm being edited stays.
    muovi([&] { return m_elenco.trovaCodice(CodFor); });
}

// Closing during editing asks first, and any answer but yes keeps the window open with the edit
// untouched.
void insforn::closeEvent(QCloseEvent* event) {
    if (m_inModifica) {
        if (ui::prompter().msgBox(
                QStringLiteral("La scheda fornitore è in fase di modifica. Uscire comunque ?"),
                ui::vbYesNo | ui::vbInformation) != ui::vbYes) {
            event->ignore();
            return;
        }
        // The pending row is dropped before the list is reloaded on the current code, and m_nuovo
        // is cleared before ImpostaStatoScheda passes it to the boxes.
        m_elenco.riga().cancelUpdate();
        m_nuovo = false;
        ImpostaStatoScheda(false);
        m_elenco.ricarica(m_elenco.codiceCorrente());
    }
    Postit::Chiudi();
    QWidget::closeEvent(event);
}

bool insforn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        // The quote handling comes first and also works while editing, whereas tasto refuses then.
        // Returning true swallows the key, so the box never receives it.
        if (common::typeQuoteAsAccent(watched, *e) || tasto(e)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The card's own keys, only while browsing with a current firm; true when the key was used.
bool insforn::tasto(QKeyEvent* e) {
    // With the deletion panel visible, Enter and Escape have to reach the panel; here they would
    // open the search or close the card.
    if (common::popupOpen() || m_inModifica || !m_elenco.haCorrente() || !isEnabled() ||
        m_conferma->isVisible())
        return false;
    // Only Shift on its own counts as the modifier: Ctrl+Shift compares as false.
    if (const auto passo = common::pageKeyStep(e->key(), e->modifiers() == Qt::ShiftModifier)) {
        muovi([this, s = *passo] { return common::moveListOrBeep(m_elenco, s); });
        return true;
    }
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: apriRicerca(); return true;
        case Qt::Key_Escape: close(); return true;
        case Qt::Key_F1: common::ApriGuida(QStringLiteral("mandanti.htm")); return true;
        default:
            // Keys not handled above are tried on the documents menu, and the result tells
            // eventFilter whether to swallow them.
            return common::cardDocumentKey(m_mnDoc, e->key(), [this] { apriPagamenti(); });
    }
}

}  // namespace ordivo::masterdata
