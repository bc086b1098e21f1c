/*
 * Runs a modal window that lists one product's variants in an editable grid and carries out the
 * toolbar commands on them. Apri sets the product and loads its rows through CaricaVarianti, which
 * also refreshes the list after an addition, a deletion, a change of order or a command. Each of
 * those paths first commits the row being edited, because the reload replaces the recordset under
 * the grid, and gives up if the commit is refused. SQL, field sizes and print staging come from
 * the logic functions, while this code keeps the recordset, the order and the position label in
 * step.
 */
#include "masterdata/products/FVarianti.h"

#include "masterdata/codetables/FTabellaLogicStampa.h"
#include "masterdata/products/FScegliVar.h"
#include "masterdata/products/PickGrid.h"
#include "common/ComandiScheda.h"
#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "reports/FpreviewReport.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

namespace ordivo::masterdata {

namespace {

// Error number that the grid's error hook turns into the duplicate code message; other numbers
// show the description they came with.
constexpr int kErroreCodiceDuplicato = 16389;

}  // namespace

FVarianti& FVarianti::instance() { return ui::SharedInstance<FVarianti>::get(); }

// The toolbar keys given here are the strings that comando compares, so a key renamed in one place
// must be renamed in the other.
FVarianti::FVarianti(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    resize(900, 480);
    m_toolbar = common::createKeyedToolbar(
        this,
        {
            {"Importa", "Importa", "Importa da tabella varianti di base"},
            {"ImportaT", "Importa in tutti i prod.",
             "Importa le varianti di base su tutti i prodotti"},
            {"Stampa", "Stampa", "Anteprima di stampa"},
            {"Help", "Help", "Help"},
            {"Exit", "Exit", "Exit"},
        },
        [](const QString&) { return true; }, [this](const QString& chiave) { comando(chiave); },
        std::nullopt);
    auto* etichetta = new QLabel(QStringLiteral("Varianti prodotto"), this);
    etichetta->setObjectName(QStringLiteral("Label2"));
    auto* aggiungi = new QPushButton(QStringLiteral("Aggiungi variante"), this);
    aggiungi->setObjectName(QStringLiteral("BtAdd"));
    connect(aggiungi, &QPushButton::clicked, this, [this] { this->aggiungi(); });
    auto* cancella = new QPushButton(QStringLiteral("Cancella variante"), this);
    cancella->setObjectName(QStringLiteral("btCancella"));
    connect(cancella, &QPushButton::clicked, this, [this] { this->cancella(); });
    // In a dialog, Enter presses an auto-default button; with this off, Enter while typing in the
    // grid cannot add or delete a variant.
    for (QPushButton* b : {aggiungi, cancella}) b->setAutoDefault(false);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(etichetta, 1);
    bottoni->addWidget(aggiungi);
    bottoni->addWidget(cancella);

    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    m_griglia->setColumns(ColonneVarianti({"Codice variante", "Descrizione", "Tipo"}, {2646, 10583, 995}));
    m_griglia->setStyleSheet(QStringLiteral("background-color: rgb(255, 224, 192);"));
    collegaGriglia();
    m_posizione = new QLabel(this);
    m_posizione->setObjectName(QStringLiteral("Data1Caption"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_toolbar);
    layout->addLayout(bottoni);
    layout->addWidget(m_griglia, 1);
    layout->addWidget(m_posizione);
}

// The database given to the constructor wins; without one the window works on the program's main
// database.
db::Database& FVarianti::db() { return m_db ? *m_db : common::DbPrincipale; }

void FVarianti::collegaGriglia() {
    ui::GridHooks& h = m_griglia->hooks();
    // Runs before a cell's new text is accepted: a description of 31 characters exceeds the
    // field's 30, so the user is told and the edit is cancelled. Nothing is cut here.
    h.beforeColUpdate = [](ui::CellUpdate& cella) {
        if (TestoTroppoAmpio(cella.column, cella.newValue.toString())) {
            ui::prompter().msgBox(QStringLiteral("Descrizione troppo ampia"), ui::vbInformation);
            cella.cancel = true;
        }
    };
    // The import takes the rows away from the grid, so position changes are ignored until it ends.
    h.rowColChange = [this](int, int) {
        if (!m_importazioneInCorso) mostraPosizione();
    };
    // The commit comes before the order changes: if the edited row is refused, both the list and
    // its order stay as they were.
    h.headClick = [this](int colonna) {
        if (!m_griglia->commitRow()) return;
        m_ordinamento.clic(colonna);
        CaricaVarianti();
    };
    h.error = [](int numero, const QString& descrizione) {
        ui::prompter().msgBox(numero == kErroreCodiceDuplicato
                                  ? QStringLiteral("Codice già esistente, impossibile duplicarlo.")
                                  : QStringLiteral("Errore inserimento dati: ") + descrizione,
                              ui::vbCritical);
        return true;
    };
}

// The window object can be opened again for another product, so the order goes back to ascending
// code and the import flag is cleared before loading. The call returns when the window closes.
void FVarianti::Apri(const QString& pcodpro, const QString& pDescr) {
    m_codiceProdotto = pcodpro;
    m_descrizioneProdotto = pDescr;
    setWindowTitle(QStringLiteral("Gestione varianti prodotto:") + pcodpro);
    m_ordinamento = {};
    m_importazioneInCorso = false;
    CaricaVarianti();
    common::CentraForm(*this);
    exec();
}

// Opens the product's rows afresh in the current order, binds them to the grid and goes to the
// last one. An empty result skips the move, as there is no row to go to. ImportaVariantiSuTutti
// leaves the grid unbound and relies on this to bind it again.
void FVarianti::CaricaVarianti() {
    m_dati.setRecordset(db().openRecordset(QueryVarianti(m_ordinamento),
                                           db::RecordsetType::Dynaset, {m_codiceProdotto}));
    m_griglia->setDataSource(&m_dati);
    if (m_dati.recordset().recordCount() > 0) {
        m_dati.recordset().moveLast();
        m_griglia->setBookmark(m_dati.recordset().bookmark());
    }
    mostraPosizione();
}

// Shows the current row counted from 1 over the total: grid row 2 of 7 rows gives "3/7". With no
// current row, reported as a negative number, the first figure is 0.
void FVarianti::mostraPosizione() {
    const int totale = m_dati.isOpen() ? m_dati.recordset().recordCount() : 0;
    const int riga = m_griglia->row();
    m_posizione->setText(QStringLiteral("%1/%2").arg(riga < 0 ? 0 : riga + 1).arg(totale));
}

void FVarianti::comando(const QString& chiave) {
    // Exit skips the commit below because accept ends in done, which commits or drops the edited
    // row itself.
    if (chiave == u"Exit") {
        accept();
        return;
    }
    if (!m_griglia->commitRow()) return;
    try {
        if (chiave == u"Importa") FScegliVar2::instance().Apri(m_codiceProdotto);
        else if (chiave == u"ImportaT") ImportaVariantiSuTutti();
        else if (chiave == u"Stampa") StampaVarianti();
        else if (chiave == u"Help") common::ApriGuida(QStringLiteral("tabelle_clienti.htm"));
    } catch (const db::Error& e) {
        // An import that failed has changed nothing: the message, and the list as it stands.
        ui::prompter().msgBox(e.what(), ui::vbCritical);
    }
    // Reached after a caught database error too, and after an import the user declined, so the
    // grid ends up bound to current rows in each case.
    CaricaVarianti();
}

void FVarianti::aggiungi() {
    if (!m_griglia->commitRow()) return;
    AggiungiVariante(db(), m_codiceProdotto);
    CaricaVarianti();  // the new row, with its empty code, is the last: the user types on it
}

void FVarianti::cancella() {
    if (!m_griglia->commitRow()) return;
    // The row is tested after the answer: a yes with no current row deletes nothing and just
    // reloads.
    if (ui::prompter().msgBox(QStringLiteral("Confermi la cancellazione della variante?"),
                              ui::vbYesNo, QStringLiteral("Attenzione")) == ui::vbYes &&
        m_griglia->row() >= 0) {
        db::Recordset& rs = m_dati.recordset();
        // The recordset is moved to the grid's row first, since deleteRecord acts on the
        // recordset's current record.
        rs.setAbsolutePosition(m_griglia->row());
        rs.deleteRecord();
    }
    CaricaVarianti();
}

// Asks twice, as the import wipes the variants of all products, then frees the rows and runs the
// replacement. It does not reload: comando does so once this returns or throws.
void FVarianti::ImportaVariantiSuTutti() {
    if (ui::prompter().msgBox(QStringLiteral("Confermi l'importazione varianti di base SU TUTTI I "
                                             "PRODOTTI?"),
                              ui::vbYesNo, QStringLiteral("Attenzione")) != ui::vbYes)
        return;
    if (ui::prompter().msgBox(QStringLiteral("Questa operazione cancellerà tutte le varianti già "
                                             "inserite sui singoli prodotti sostituendole con "
                                             "quelle di base. Confermi?"),
                              ui::vbYesNo, QStringLiteral("Attenzione")) != ui::vbYes)
        return;
    // Raised before the grid is unbound, so that row changes caused by the unbinding do not touch
    // the position label.
    m_importazioneInCorso = true;
    m_griglia->setDataSource(nullptr);
    m_dati.setRecordset(db::Recordset());
    // The null button text leaves the dialog without a cancel button, so the user cannot ask to
    // stop between the delete and the insert.
    QProgressDialog avanzamento(QStringLiteral("Importazione varianti di base..."), QString(), 0, 2,
                                this);
    avanzamento.setWindowModality(Qt::WindowModal);
    // Without this the dialog would wait for Qt's default delay before showing.
    avanzamento.setMinimumDuration(0);
    ui::WaitCursor clessidra;
    // Clears the flag on leaving the scope, also when the import throws; otherwise the position
    // label would stay frozen.
    struct Fine {
        bool& flag;
        ~Fine() { flag = false; }
    } fine{m_importazioneInCorso};
    // The namespace is spelled out because the bare name would find this member function. The
    // modal dialog's setValue lets pending events run, which is why the grid was detached
    // beforehand.
    masterdata::ImportaVariantiSuTutti(db(), [&](int passo, int di) {
        avanzamento.setMaximum(di);
        avanzamento.setValue(passo);
    });
}

void FVarianti::StampaVarianti() {
    // Held in an optional so that the wait cursor can be dropped before the preview is shown.
    std::optional<ui::WaitCursor> clessidra(std::in_place);
    PreparaStampaVarianti(db(), settings::PathLocale + "/stampe.db", m_codiceProdotto);
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    const auto rpt = anteprima.Apri(QStringLiteral("tabelle.rpt"), QStringLiteral("CONFIG|"));
    clessidra.reset();
    if (!rpt) return;
    // The type column stays off the page.
    QStringList intestazioni;
    for (int c = 0; c < 2; ++c) intestazioni << m_griglia->columns()[c].caption;
    ImpaginaStampaTabella(rpt->layout(), intestazioni);
    // Staging receives no order, so the report is sorted here. Fields are numbered from 1 and
    // columns from 0: a list sorted by description, column 1, sorts on {CONFIG.TESTO2}.
    anteprima.Rpt_AggiungiCampoOrdinamento(
        QStringLiteral("{CONFIG.TESTO%1}").arg(m_ordinamento.colonna + 1),
        m_ordinamento.discendente ? 1 : 0);
    anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_Titolo"),
                                 FormulaTitoloVarianti(m_codiceProdotto, m_descrizioneProdotto));
    anteprima.Mostra();
}

// Accepting and rejecting a dialog both pass through here. A row that cannot be saved is dropped
// so that the window can still close, and the grid is unbound before its recordset is released.
void FVarianti::done(int result) {
    if (!m_griglia->commitRow()) m_griglia->cancelRow();
    m_griglia->setDataSource(nullptr);
    m_dati.setRecordset(db::Recordset());
    QDialog::done(result);
}

}  // namespace ordivo::masterdata
