// The client search window: gathers the chosen search and its slots, runs the engine, shows the
// result and hands it to the card, the bulk operations, the prints, the export or a caller.
#include "masterdata/clientsearch/FRicercaCli.h"

#include "masterdata/clientsearch/FRicercaCliParametri.h"
#include "masterdata/clientsearch/FRicercaCliScelta.h"
#include "masterdata/clientsearch/FRicercaCliStampa.h"
#include "masterdata/clients/FClienti.h"
#include "masterdata/clients/FOpClienti.h"
#include "schema/ArchivePaths.h"

#include "common/CentraForm.h"
#include "common/FLGrid.h"
#include "common/ProgramState.h"

#include "platform/db/Error.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

// Builds the window and runs its two ways of being shown, while the button and search handlers
// live with the other methods of the class. The constructor lays out the search side and the
// result side, loads the full client list through m_motore into m_dtCli, which feeds the grid, and
// then fills the tree from the store of saved searches. Clicking a tree node prepares the
// parameter slots for that search. RicercaCliente shows the window and returns at once;
// RichiestaCodice blocks in a local event loop that hiding, closing or destroying the window ends.
// m_scelta is non-null only during such a pick, and the handlers use it to tell the two uses
// apart.
const char* const kPulsanti[][2] = {
    {"&Chiudi", ""},
    {"Dettaglio Cliente", ""},
    {"Esporta Lista", ""},
    {"Stampa", ""},
    {"Operazioni", "Operazioni automatizzate sui clienti visualizzati"},
    {"Salva su file (ovy)", "Esportazione selezione su file ovy"},
};

}  // namespace

FRicercaCli& FRicercaCli::instance(db::Database* database)
{
    return ui::SharedInstance<FRicercaCli>::get(database);
}

// The order matters: the widgets come first, because PulsTutti_Click writes to the status label,
// grid, filter list and check boxes, and sceltaNodo to the parameter panel. The print panel comes
// last, since it takes the recordset that the first load has opened.
FRicercaCli::FRicercaCli(db::Database* database, QWidget* parent)
    : QWidget(parent), m_db(database), m_motore(database ? *database : common::DbPrincipale)
{
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("FRicercaCli"));
    setWindowTitle(QStringLiteral("Ricerca e Selezione Clienti"));
    resize(1100, 720);
    ui::WaitCursor attesa;
    m_stato = new QLabel(this);
    m_stato->setObjectName(QStringLiteral("DtCli"));
    // Without this the label would not paint its Window colour, which stato changes to tell a
    // running search from a finished one.
    m_stato->setAutoFillBackground(true);
    m_dbgCli = new ui::BoundGrid(this);
    m_dbgCli->setObjectName(QStringLiteral("DbGCli"));
    m_dbgCli->setAllowUpdate(false);
    m_dbgCli->setAllowAddNew(false);
    m_dbgCli->setAllowDelete(false);
    QList<ui::GridColumn> colonne;
    for (const ColonnaRisultato& c : ColonneRisultato())
        colonne << ui::GridColumn{QString::fromUtf8(c.didascalia), QString::fromUtf8(c.campo), {}, true};
    m_dbgCli->setColumns(colonne);
    m_dbgCli->setDataSource(&m_dtCli);
    // A click on a heading goes to ordina, which reopens the result sorted by that column.
    m_dbgCli->hooks().headClick = [this](int c) { ordina(c); };
    connect(m_dbgCli, &QAbstractItemView::doubleClicked, this, [this] { dettaglio(); });
    auto* pulsMenu = new QPushButton(QStringLiteral(">>"), this);
    pulsMenu->setObjectName(QStringLiteral("PulsMenu"));
    pulsMenu->setToolTip(QStringLiteral("Attivazione Colonne"));
    connect(pulsMenu, &QPushButton::clicked, this, [this] {
        QString vista;
        // The same layout name and column string go to FLGrid::Imposta at the end of the
        // constructor. Keep the two calls equal, so that both speak of the same grid layout.
        common::FLGrid::Apri(m_dbgCli, QStringLiteral("LC_RicercaCli"), QStringLiteral("*0|*1|"), vista);
    });
    auto* destra = new QWidget(this);
    auto* d = new QVBoxLayout(destra);
    auto* testa = new QHBoxLayout;
    testa->addWidget(m_stato, 1);
    testa->addWidget(pulsMenu);
    d->addLayout(testa);
    d->addWidget(m_dbgCli, 1);
    d->addWidget(creaPulsanti());
    auto* split = new QSplitter(this);
    split->addWidget(creaRicerca());
    split->addWidget(destra);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);
    // With false the question about dropping the filters is skipped and the full list is loaded
    // directly.
    PulsTutti_Click(false);
    CaricaAlberoRicerche();
    common::CentraForm(*this);
    m_frmStampa = new FRicercaCliStampa(m_dtCli.recordset(), destra);
    m_frmStampa->hide();
    m_frmStampa->caricaClienti = [this] { CaricaClienti(); };
    // Puls_Click hides the Stampa button when the print panel opens, so the panel's closing has to
    // bring it back.
    m_frmStampa->chiuso = [this] { m_puls[3]->show(); };
    // Position 2 lies after the heading row (0) and the grid (1), so the panel opens between the
    // grid and the row of buttons.
    d->insertWidget(2, m_frmStampa);
    QString vista;
    common::FLGrid::Imposta(m_dbgCli, QStringLiteral("LC_RicercaCli"), QStringLiteral("*0|*1|"), vista);
    m_frmStampa->CaricaLayoutStampa();
}

FRicercaCli::~FRicercaCli()
{
    // A pick may still be waiting in RichiestaCodice when the window is destroyed. The loop lives
    // on that method's stack, not in the window, so it can be told to quit from here and the
    // caller gets its answer.
    if (m_scelta) m_scelta->ciclo.quit();
}

// The database given to the constructor is not owned and is dereferenced at each use, so it must
// outlive the window. With none given, the main archive is looked up at each call.
db::Database& FRicercaCli::db() { return m_db ? *m_db : common::DbPrincipale; }

QWidget* FRicercaCli::creaRicerca()
{
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    m_trwQry = new QTreeWidget(box);
    m_trwQry->setObjectName(QStringLiteral("TrwQry"));
    m_trwQry->setHeaderHidden(true);
    connect(m_trwQry, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { sceltaNodo(n); });
    connect(m_trwQry, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* n) { sceltaNodo(n); });
    m_lSpec = new QLabel(QStringLiteral("Ricerca Avanzata"), box);
    m_lSpec->setObjectName(QStringLiteral("LSpec"));
    m_lSpec->setWordWrap(true);
    m_pulsEsegui = new QPushButton(QStringLiteral("&Avvia Ricerca"), box);
    m_pulsEsegui->setObjectName(QStringLiteral("PulsEsegui"));
    m_pulsEsegui->hide();
    connect(m_pulsEsegui, &QPushButton::clicked, this, [this] { PulsEsegui_Click(); });
    // The panel receives the pointer to the run button, so the button has to be created before it.
    m_param = new FRicercaCliParametri(m_pulsEsegui, box);
    v->addWidget(m_trwQry, 2);
    v->addWidget(m_lSpec);
    v->addWidget(m_param, 2);
    v->addWidget(creaFiltri(), 2);
    v->addWidget(m_pulsEsegui);
    return box;
}

QWidget* FRicercaCli::creaFiltri()
{
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    m_chkFiltro = new QCheckBox(QStringLiteral("Ricerca su risultato precedente"), box);
    m_chkFiltro->setObjectName(QStringLiteral("ChkFiltro"));
    connect(m_chkFiltro, &QCheckBox::clicked, this, [this] { ChkFiltro_Click(); });
    auto* conn = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        // The two radio buttons share a parent, so Qt keeps them exclusive. They stay hidden, with
        // AND chosen, until ChkFiltro_Click shows them for a combined search.
        m_optConnettivo[i] = new QRadioButton(i == 0 ? QStringLiteral("AND") : QStringLiteral("OR"), box);
        m_optConnettivo[i]->setObjectName(QStringLiteral("OptConnettivo%1").arg(i));
        m_optConnettivo[i]->hide();
        conn->addWidget(m_optConnettivo[i]);
    }
    m_optConnettivo[0]->setChecked(true);
    m_chkNot = new QCheckBox(QStringLiteral("Inverti condizione"), box);
    m_chkNot->setObjectName(QStringLiteral("chkNOT"));
    m_chkNulli = new QCheckBox(QStringLiteral("Escludi se vuoto o nullo"), box);
    m_chkNulli->setObjectName(QStringLiteral("ChkNulli"));
    connect(m_chkNulli, &QCheckBox::clicked, this, [this] { ChkNulli_Click(); });
    m_pulsFiltri = new QPushButton(QStringLiteral(">>"), box);
    m_pulsFiltri->setObjectName(QStringLiteral("PulsFiltri"));
    m_pulsFiltri->setToolTip(QStringLiteral("Filtri Attivi / Parametri"));
    connect(m_pulsFiltri, &QPushButton::clicked, this, [this] { PulsFiltri_Click(); });
    m_frmFiltri = new QGroupBox(box);
    m_frmFiltri->setObjectName(QStringLiteral("FrmFiltri"));
    m_frmFiltri->hide();
    m_lstFlt = new QListWidget(m_frmFiltri);
    m_lstFlt->setObjectName(QStringLiteral("LstFlt"));
    auto* tutti = new QPushButton(QStringLiteral("Elimina Tutti i Filtri"), m_frmFiltri);
    tutti->setObjectName(QStringLiteral("PulsTutti"));
    connect(tutti, &QPushButton::clicked, this, [this] { PulsTutti_Click(true); });
    m_pulsIndietro = new QPushButton(QStringLiteral("&Elimina Ultimo Filtro"), m_frmFiltri);
    m_pulsIndietro->setObjectName(QStringLiteral("PulsIndietro"));
    connect(m_pulsIndietro, &QPushButton::clicked, this, [this] { PulsIndietro_Click(); });
    auto* f = new QVBoxLayout(m_frmFiltri);
    f->addWidget(m_lstFlt);
    f->addWidget(tutti);
    f->addWidget(m_pulsIndietro);
    v->addWidget(m_chkFiltro);
    v->addLayout(conn);
    v->addWidget(m_chkNot);
    v->addWidget(m_chkNulli);
    v->addWidget(m_pulsFiltri);
    v->addWidget(m_frmFiltri);
    return box;
}

QWidget* FRicercaCli::creaPulsanti()
{
    auto* box = new QWidget(this);
    auto* h = new QHBoxLayout(box);
    // The index ties three places together: the row of kPulsanti, the slot in m_puls and the case
    // in Puls_Click. Index 3, for example, is Stampa in all of them, so a button that is moved or
    // added must change in each.
    for (int i = 0; i < 6; ++i) {
        m_puls[i] = new QPushButton(QString::fromUtf8(kPulsanti[i][0]), box);
        m_puls[i]->setObjectName(QStringLiteral("Puls%1").arg(i));
        m_puls[i]->setToolTip(QString::fromUtf8(kPulsanti[i][1]));
        connect(m_puls[i], &QPushButton::clicked, this, [this, i] { Puls_Click(i); });
        h->addWidget(m_puls[i]);
    }
    // The export hook is looked at once, here, so the program has to set it before the window is
    // built for the button to be enabled.
    m_puls[5]->setEnabled(bool(ApriEsportaClienti));
    return box;
}

// A missing or unreadable store leaves the tree empty; the rest of the window works.
void FRicercaCli::CaricaAlberoRicerche()
{
    m_trwQry->clear();
    try {
        // The store is a local of the try block: the groups are read into m_gruppi, and later
        // clicks look searches up there without opening it again.
        db::Database query = ApriArchivioRicerche();
        m_gruppi = CaricaRicerche(query);
    } catch (const ordivo::Error&) {
        m_gruppi.clear();
    }
    QTreeWidgetItem* predefinita = nullptr;
    for (const GruppoRicerche& g : m_gruppi) {
        auto* radice = new QTreeWidgetItem(m_trwQry, {g.descr});
        // The first letter of the key tells the levels apart: R for a group, K for a search. A
        // search with id 12 gets K12, and sceltaNodo and PulsEsegui_Click cut the K off to find 12
        // again.
        radice->setData(0, Qt::UserRole, QStringLiteral("R") + g.idTipo);
        for (const RicercaSalvata& r : g.ricerche) {
            auto* n = new QTreeWidgetItem(radice, {r.descr});
            n->setData(0, Qt::UserRole, QStringLiteral("K%1").arg(r.id));
            if (r.id == kIdRicercaPredefinita && !predefinita) predefinita = n;
        }
    }
    if (!predefinita) return;
    m_trwQry->scrollToItem(predefinita);
    m_trwQry->setCurrentItem(predefinita);
    // Setting the current item from code does not raise itemClicked, so the slots of the default
    // search are prepared by an explicit call.
    sceltaNodo(predefinita);
}

// Serves clicks and collapses alike. A group or a null node hides the run button and the slots, so
// nothing can be run from it; a search shows its long description and sets up each parameter slot
// from its definition.
void FRicercaCli::sceltaNodo(QTreeWidgetItem* nodo)
{
    const QString chiave = nodo ? nodo->data(0, Qt::UserRole).toString() : QString();
    if (!chiave.startsWith(u'K')) {
        m_pulsEsegui->hide();
        m_param->nascondiTutti();
        m_lSpec->setText(QStringLiteral("Ricerca Avanzata"));
        return;
    }
    m_pulsEsegui->show();
    // The filter list and the parameters take turns in the same space. If the list is open, the
    // toggle closes it so that the slots of the chosen search can be seen.
    if (m_frmFiltri->isVisible()) PulsFiltri_Click();
    const auto r = TrovaRicerca(m_gruppi, chiave.mid(1).toInt());
    if (!r) return;
    m_lSpec->setText(r->estesa);
    for (int i = 0; i < kNumeroParametri; ++i) m_param->ImpostaParametro(i, r->par[i], db());
}

void FRicercaCli::RicercaCliente()
{
    // The mode is set before the window is shown, because activation sets the Esporta Lista button
    // from this flag again.
    m_modoRichiesta = false;
    m_puls[2]->setEnabled(false);
    show();
    raise();
    activateWindow();
}

// Returns only when the pick is over. chiudi and esportaLista write the answer into the local
// Scelta through m_scelta and then hide the window; hideEvent quits the loop and the answer is
// read from the local object. If the window is put away with no answer written, the caller gets
// what Scelta starts with.
QStringList FRicercaCli::RichiestaCodice(QString& Descrizione_Esport)
{
    // A browser on screen cannot turn modal: it is put away and shown again as the picker.
    if (isVisible()) hide();
    m_modoRichiesta = true;
    m_puls[2]->setEnabled(true);
    Scelta scelta;
    m_scelta = &scelta;
    setWindowModality(Qt::ApplicationModal);
    show();
    // The window may be deleted while the loop runs. The guarded pointer turns null then, and no
    // member may be touched after that, which is why the result is kept in a local.
    const QPointer<FRicercaCli> finestra(this);
    scelta.ciclo.exec();
    Descrizione_Esport = scelta.descrizione;
    if (!finestra) return scelta.codici;  // closed by its close box while picking
    // Scelta dies with this call, so the pointer is cleared before returning; a later hideEvent
    // would otherwise reach a dead loop.
    m_scelta = nullptr;
    // The modality is taken off while the window is down, so that the next RicercaCliente shows it
    // modeless.
    if (!isVisible()) setWindowModality(Qt::NonModal);
    return scelta.codici;
}

// The common way out of a pick: whatever handler hides the window, the waiting loop ends here. The
// handler must therefore have stored its answer before calling hide.
void FRicercaCli::hideEvent(QHideEvent* event)
{
    if (m_scelta) m_scelta->ciclo.quit();
    QWidget::hideEvent(event);
}

void FRicercaCli::closeEvent(QCloseEvent* event)
{
    if (m_scelta) m_scelta->ciclo.quit();
    QWidget::closeEvent(event);
}

// Each activation sets the export button again from the current mode and puts the cursor in the
// first parameter text, if there is one, so that the user can type at once.
bool FRicercaCli::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        m_puls[2]->setEnabled(m_modoRichiesta);
        if (QWidget* primo = m_param->primoTesto()) primo->setFocus();
    }
    return QWidget::event(event);
}

}  // namespace ordivo::masterdata
