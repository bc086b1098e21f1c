// The editor stays thin: every rule lives in FTabellaLogic; the grid does the writing.
#include "masterdata/codetables/FTabella.h"

#include "common/ApriGuida.h"
#include "common/CodeWindowEditing.h"
#include "common/CentraForm.h"
#include "common/InputGuardsLogic.h"
#include "common/ProgramState.h"
#include "common/clsControlloInsTxt.h"
#include "masterdata/codetables/FTabellaLogicStampa.h"
#include "masterdata/codetables/TableGridHooks.h"
#include "reports/FpreviewReport.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace ordivo::masterdata {

namespace {

QToolButton* pulsanteNavigazione(QWidget* parent, const QString& testo, const QString& nome) {
    auto* b = new QToolButton(parent);
    b->setText(testo);
    b->setObjectName(nome);
    return b;
}

}  // namespace

// One window can serve every table because Apri sets the table, title, columns, colour and sort
// again at each call.
FTabella& FTabella::instance() { return ui::SharedInstance<FTabella>::get(); }

// Builds the widgets and their connections only; no rows are read until Apri names a table.
FTabella::FTabella(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setWindowTitle(QStringLiteral("Tabella"));
    resize(560, 420);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    QAction* stampa = m_toolbar->addAction(QStringLiteral("Stampa"));
    stampa->setObjectName(QStringLiteral("Stampa"));
    stampa->setToolTip(QStringLiteral("Anteprima di stampa"));
    connect(stampa, &QAction::triggered, this, [this] { StampaTabella(); });
    QAction* help = m_toolbar->addAction(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("Help"));
    connect(help, &QAction::triggered, this, [this] { ApriGuida(); });
    QAction* esci = m_toolbar->addAction(QStringLiteral("Exit"));
    esci->setObjectName(QStringLiteral("Exit"));
    // Leaving by this button goes through reject and so through done, where a row still being
    // edited is saved or dropped.
    connect(esci, &QAction::triggered, this, &QDialog::reject);

    m_etichettaRicerca = new QLabel(QStringLiteral("Ricerca per descrizione: "), this);
    m_etichettaRicerca->setObjectName(QStringLiteral("Label1_1"));
    m_ricerca = new QLineEdit(this);
    m_ricerca->setObjectName(QStringLiteral("TxtRicerca"));
    m_guardiaRicerca = new common::clsControlloInsTxt(this);
    m_guardiaRicerca->InizializzaTxt(m_ricerca);
    m_cerca = new QPushButton(QStringLiteral("Cerca"), this);
    m_cerca->setObjectName(QStringLiteral("ButtonPlus1"));
    connect(m_cerca, &QPushButton::clicked, this, [this] { cerca(); });
    auto* rigaRicerca = new QHBoxLayout;
    rigaRicerca->addWidget(m_etichettaRicerca);
    rigaRicerca->addWidget(m_ricerca, 1);
    rigaRicerca->addWidget(m_cerca);

    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    m_griglia->setAllowAddNew(true);
    m_griglia->setAllowDelete(true);
    // The hooks are set once, before any data is attached. They read m_tabella and m_dati when
    // they run, so they follow whatever table is open.
    collegaGriglia();

    m_barra = new QWidget(this);
    m_barra->setObjectName(QStringLiteral("Data1"));
    m_barra->setAutoFillBackground(true);
    auto* sfoglia = new QLabel(QStringLiteral("Sfoglia"), this);
    sfoglia->setObjectName(QStringLiteral("Label1_0"));
    m_posizione = new QLabel(m_barra);
    m_posizione->setObjectName(QStringLiteral("Data1Caption"));
    auto* barra = new QHBoxLayout(m_barra);
    barra->setContentsMargins(2, 2, 2, 2);
    auto* primo = pulsanteNavigazione(m_barra, "|<", "Data1First");
    auto* prec = pulsanteNavigazione(m_barra, "<", "Data1Previous");
    auto* succ = pulsanteNavigazione(m_barra, ">", "Data1Next");
    auto* ultimo = pulsanteNavigazione(m_barra, ">|", "Data1Last");
    // With assoluto the sign of delta picks the first or last row; otherwise delta is a step from
    // the current row, held within the table. On the last of 12 rows (index 11) a step of 1 gives
    // 12, which is clamped back to 11.
    auto vaiA = [this](int delta, bool assoluto) {
        const int righe = m_dati.isOpen() ? m_dati.recordset().recordCount() : 0;
        // With no rows the upper bound below would be -1, under the lower bound of 0, which
        // std::clamp does not allow.
        if (righe == 0) return;
        // The grid's row can be negative, as on the new-row line; it then counts as the first row.
        const int da = std::max(m_griglia->row(), 0);
        const int riga = std::clamp(assoluto ? (delta < 0 ? 0 : righe - 1) : da + delta, 0,
                                    righe - 1);
        // The recordset moves first, because the grid is then positioned by the bookmark of the
        // row it has reached.
        m_dati.recordset().setAbsolutePosition(riga);
        m_griglia->setBookmark(m_dati.recordset().bookmark());
    };
    connect(primo, &QToolButton::clicked, this, [vaiA] { vaiA(-1, true); });
    connect(prec, &QToolButton::clicked, this, [vaiA] { vaiA(-1, false); });
    connect(succ, &QToolButton::clicked, this, [vaiA] { vaiA(1, false); });
    connect(ultimo, &QToolButton::clicked, this, [vaiA] { vaiA(1, true); });
    barra->addWidget(primo);
    barra->addWidget(prec);
    barra->addWidget(m_posizione, 1, Qt::AlignCenter);
    barra->addWidget(succ);
    barra->addWidget(ultimo);
    auto* basso = new QHBoxLayout;
    basso->addWidget(sfoglia);
    basso->addWidget(m_barra, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_toolbar);
    layout->addLayout(rigaRicerca);
    layout->addWidget(m_griglia, 1);
    layout->addLayout(basso);
    common::CentraForm(*this);
}

// The database is chosen at each call, so without one of its own the window uses whatever the main
// archive is at that moment.
db::Database& FTabella::db() { return m_db ? *m_db : common::DbPrincipale; }

void FTabella::collegaGriglia() {
    ui::GridHooks& h = m_griglia->hooks();
    h.beforeColUpdate = [this](ui::CellUpdate& cella) {
        // Quotes are replaced before the length is measured, so the check sees the text that will
        // be stored.
        const QString testo = common::SostituisciVirgolette(cella.newValue.toString());
        cella.newValue = testo;
        const auto& colonne = m_griglia->columns();
        const db::Recordset& rs = m_dati.recordset();
        const int campo = rs.fieldIndex(colonne[cella.column].field);
        // A column whose field is not in the recordset has no size to compare with and skips the
        // check.
        if (campo >= 0 && TestoTroppoAmpio(testo, rs.field(campo).size)) {
            // While the window closes the cell is still refused, but without a message.
            if (!m_inChiusura) ui::prompter().msgBox(kTroppoAmpia, ui::vbInformation);
            cella.cancel = true;
        }
    };
    // The stamp is set just before the row is written, so it is stored in the same write as the
    // edit.
    h.beforeUpdate = [this](db::Recordset& rs) { TimbraRiga(m_tabella, rs); };
    h.afterInsert = lastRowAfterInsert(this, m_dati, *m_griglia);
    h.error = [this](int numero, const QString& descrizione) {
        if (!m_inChiusura)
            ui::prompter().msgBox(MessaggioErroreScrittura(numero, descrizione), ui::vbCritical);
        return true;
    };
    h.headClick = [this](int colonna) {
        // Reloading replaces the recordset, so the row being edited must be stored first. If it is
        // refused, the sort and the list stay as they are.
        if (!m_griglia->commitRow()) return;
        ClickIntestazione(m_ordinamento, colonna);
        CaricaGriglia();
    };
    h.rowColChange = [this](int, int) { mostraPosizione(); };
}

// The order matters: the columns come before CaricaGriglia, which takes the sort field from them,
// and the sort is reset so that a choice made on the previous table does not carry over. The call
// blocks in exec until the window closes.
void FTabella::Apri(const QString& Tabella, std::int32_t colore, const QString& titolo,
                    const QVariantList& dati) {
    if (Tabella.isEmpty()) return;
    m_tabella = Tabella;
    m_titolo = titolo;
    costruisciColonne(dati);
    const bool ricerca = HaRicerca(m_tabella);
    m_etichettaRicerca->setVisible(ricerca);
    m_ricerca->setVisible(ricerca);
    m_cerca->setVisible(ricerca);
    impostaColore(colore);
    setWindowTitle(titolo);
    m_ordinamento = {};
    CaricaGriglia();
    exec();
}

void FTabella::costruisciColonne(const QVariantList& dati) {
    // Before the window is first shown its layout may not have run; activating it gives the grid
    // its real width, on which the percentages are based.
    if (QLayout* l = layout()) l->activate();
    const std::int16_t utile = LarghezzaUtile(ui::pixelsToTwips(m_griglia->width()));
    QList<ui::GridColumn> colonne;
    for (const ColonnaTabella& c : LeggiColonne(dati)) {
        ui::GridColumn g;
        g.field = c.campo;
        g.caption = c.intestazione;
        g.width = LarghezzaColonna(utile, c.percentuale);
        g.visible = true;
        colonne << g;
    }
    m_griglia->setColumns(colonne);
}

void FTabella::impostaColore(std::int32_t colore) {
    const QColor sfondo = common::coloreLegacy(colore);
    // The grid and the bar share one loop. Both palette roles are set because item views paint
    // their cells with Base, while the bar's automatic fill uses Window.
    for (QWidget* w : {static_cast<QWidget*>(m_griglia), m_barra}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, sfondo);
        p.setColor(QPalette::Window, sfondo);
        w->setPalette(p);
    }
}

// Opens the sorted query afresh and attaches it to the grid; used at opening and after each change
// of sort.
void FTabella::CaricaGriglia() {
    const auto& colonne = m_griglia->columns();
    // Without columns there is no field to sort by, so the query cannot be built.
    if (colonne.isEmpty()) return;
    // Keeps the sort column within the columns present: with three columns an index of 5 becomes
    // 2.
    const int sort = std::clamp(m_ordinamento.colonna, 0, int(colonne.size()) - 1);
    m_dati.setRecordset(db().openRecordset(
        QueryGriglia(m_tabella, colonne[sort].field, m_ordinamento.discendente)));
    m_griglia->setDataSource(&m_dati);
    db::Recordset& rs = m_dati.recordset();
    // The list opens on its last row; an empty table has none to move to.
    if (rs.recordCount() > 0) {
        rs.moveLast();
        m_griglia->setBookmark(rs.bookmark());
    }
    mostraPosizione();
}

void FTabella::mostraPosizione() {
    // A closed source counts as zero rows, so the caption can be refreshed at any time.
    const int totale = m_dati.isOpen() ? m_dati.recordset().recordCount() : 0;
    m_posizione->setText(DidascaliaPosizione(m_griglia->row(), totale));
}

void FTabella::cerca() {
    if (!m_dati.isOpen()) return;
    db::Recordset& rs = m_dati.recordset();
    // When nothing matches, the grid keeps its current row; only a match moves it and gives it the
    // focus.
    if (!CercaDescrizione(rs, m_ricerca->text())) {
        ui::prompter().msgBox(kNessunTrovato, ui::vbInformation);
        return;
    }
    m_griglia->setBookmark(rs.bookmark());
    m_griglia->setFocus();
}

void FTabella::StampaTabella() {
    // The print reads the rows from the database, not from the grid, so a pending edit must be
    // stored first. A refused row stops the print.
    if (!m_griglia->commitRow()) return;
    // Held in an optional so that the wait cursor can end before the preview is shown, not at the
    // end of the method.
    std::optional<ui::WaitCursor> clessidra(std::in_place);
    QStringList campi, intestazioni;
    for (const ui::GridColumn& c : m_griglia->columns()) {
        campi << c.field;
        intestazioni << c.caption;
    }
    // The print rows must be in place before the preview opens the report that reads them.
    PreparaDatiStampa(db(), settings::PathLocale + "/stampe.db", m_tabella, campi);
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    const auto rpt = anteprima.Apri(QStringLiteral("tabelle.rpt"), QStringLiteral("CONFIG|"));
    clessidra.reset();
    if (!rpt) return;
    ImpaginaStampaTabella(rpt->layout(), intestazioni);
    // Print fields are numbered from 1 and grid columns from 0, so sorting on column 0 uses
    // TESTO1.
    anteprima.Rpt_AggiungiCampoOrdinamento(
        QStringLiteral("{CONFIG.TESTO%1}").arg(m_ordinamento.colonna + 1),
        m_ordinamento.discendente ? 1 : 0);
    anteprima.Rpt_AssegnaFormula(QStringLiteral("Ext_Titolo"), FormulaTitolo(m_titolo));
    anteprima.Mostra();
}

void FTabella::ApriGuida() { common::ApriGuida(QStringLiteral("tabelle_clienti.htm")); }

// The flag covers both calls, so the grid's hooks refuse without messages while closing. A row
// that cannot be stored is cancelled, and the window still closes.
void FTabella::salvaInChiusura() {
    m_inChiusura = true;
    if (!m_griglia->commitRow()) m_griglia->cancelRow();
    m_inChiusura = false;
}

// The row is saved while the recordset is still open. The grid is then detached before the
// recordset is replaced, so it never points at rows that are gone.
void FTabella::done(int result) {
    salvaInChiusura();
    m_griglia->setDataSource(nullptr);
    m_dati.setRecordset(db::Recordset());
    QDialog::done(result);
}

}  // namespace ordivo::masterdata
