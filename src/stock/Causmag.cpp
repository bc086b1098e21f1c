// The causals' grid writes straight to CAUSMAG; CausmagLogic says what each cell accepts.
#include "stock/Causmag.h"

#include "stock/CausmagLogic.h"

#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/OpenOnDesktop.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/BoundGridModel.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::stock {

namespace {

const common::TastoScheda kTasti[] = {{"Help", "Help", "Help"}, {"Exit", "Exit", "Exit"}};

inline constexpr const char* kScartaRiga =
    "La causale non è stata salvata. Scartarla e chiudere la finestra ?";

}  // namespace

Causmag& Causmag::instance() { return ui::SharedInstance<Causmag>::get(); }

void Causmag::Apri() {
    Causmag& finestra = instance();
    // Rows are read again only when the window was hidden. Calling this on a visible window just
    // brings it forward, keeping its position and any row being typed.
    if (!finestra.isVisible()) finestra.carica();
    finestra.show();
    finestra.raise();
    finestra.activateWindow();
}

Causmag::Causmag(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("Causmag"));
    setWindowTitle(QStringLiteral("Causali di magazzino"));
    setModal(false);
    resize(640, 420);
    QToolBar* barra = common::createKeyedToolbar(
        this, {std::begin(kTasti), std::end(kTasti)}, [](const QString&) { return true; },
        [this](const QString& chiave) { toolbar(chiave); });
    auto* titolo = new QLabel(QStringLiteral("Menu causali di magazzino"), this);
    titolo->setObjectName(QStringLiteral("Picture1"));
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    // The column order must match kCampi in beforeColUpdate and the Col constants, because cells
    // are checked by column number.
    m_griglia->setColumns({{"Codice", "COD"}, {"Descrizione", "DESCR"}, {"Segno", "SEGNO"},
                           {"Bolla (S/N)", "DDT"}, {"Cli/For", "CLIFOR"}});
    m_griglia->setAllowUpdate(true);
    m_griglia->setAllowAddNew(true);
    m_griglia->setAllowDelete(true);
    m_griglia->setDataSource(&m_dati);
    ui::GridHooks& hooks = m_griglia->hooks();
    // The hooks answer through their arguments: a cell is corrected or put back through its
    // newValue, a deletion is stopped through `cancel`.
    hooks.beforeColUpdate = [this](ui::CellUpdate& c) { beforeColUpdate(c); };
    hooks.beforeDelete = [this](bool& cancel) { beforeDelete(cancel); };
    hooks.rowColChange = [this](int, int) { rigaNuova(); };
    hooks.afterInsert = [this] {
        try {
            m_dati.moveLast();
        } catch (const db::Error&) {
            // Standing on the last row is a courtesy: the row is written.
        }
    };
    m_posizione = new QLabel(this);
    m_posizione->setObjectName(QStringLiteral("Data1"));
    // Both signals are needed: one follows moves between rows, the other the replacement of the
    // whole recordset, as in carica and closeEvent.
    connect(&m_dati, &db::DataSource::positionChanged, this, [this] { mostraPosizione(); });
    connect(&m_dati, &db::DataSource::recordsetChanged, this, [this] { mostraPosizione(); });
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(barra);
    layout->addWidget(titolo);
    layout->addWidget(m_griglia, 1);
    layout->addWidget(m_posizione);
    common::CentraForm(*this);
}

db::Database& Causmag::db() { return m_db ? *m_db : common::DbPrincipale; }

void Causmag::carica() {
    m_dati.setRecordset(ApriCausali(db()));
    m_griglia->refresh();
    mostraPosizione();
}

void Causmag::mostraPosizione() {
    // closeEvent puts an empty recordset in the source, which can bring control here with nothing
    // open to count.
    m_posizione->setText(m_dati.isOpen() ? PosizioneCausale(m_dati.recordset())
                                         : QStringLiteral("0/0"));
}

void Causmag::beforeColUpdate(ui::CellUpdate& cella) {
    const db::Recordset& rs = m_dati.recordset();
    static const char* const kCampi[] = {"COD", "DESCR", "SEGNO", "DDT", "CLIFOR"};
    if (cella.column < 0 || cella.column > ColCliFor) return;
    // The length limit comes from the table's own field, so the check follows the archive's
    // definition.
    const int dimensione = rs.field(QLatin1String(kCampi[cella.column])).size;
    // The old code is the one looked up, since that is what existing documents hold. Retyping the
    // same code skips the check, and the other columns can be changed even when the causal is in
    // use.
    if (cella.column == ColCodice && cella.row >= 0 &&
        cella.newValue.toString() != cella.oldValue.toString() &&
        CausaleUsata(db(), cella.oldValue.toString())) {
        ui::prompter().msgBox(QString::fromUtf8(kCausaleInUsoCodice));
        cella.newValue = cella.oldValue;  // the code stays as documents know it
        return;
    }
    const EsitoCellaCausale e = ControllaCellaCausale(cella.column, cella.newValue, dimensione);
    if (!e.ok) {
        ui::prompter().msgBox(e.messaggio);
        cella.newValue = cella.oldValue;  // the previous value comes back
        return;
    }
    // The checked value replaces the typed one, so the grid stores what ControllaCellaCausale
    // returned.
    cella.newValue = e.valore;
}

void Causmag::beforeDelete(bool& cancel) {
    QList<db::Bookmark> righe = m_griglia->selBookmarks();
    // With no rows selected, the deletion concerns the current row, so that one is checked.
    if (righe.isEmpty() && m_griglia->row() >= 0) righe << m_griglia->bookmark();
    // The check walks a clone, so the grid's current record does not move while the bookmarks are
    // visited.
    db::Recordset giro = m_dati.recordset().clone();
    for (db::Bookmark b : righe) {
        giro.setBookmark(b);
        if (CausaleUsata(db(), giro.value("COD").toString())) {
            ui::prompter().msgBox(QString::fromUtf8(kCausaleInUsoElimina));
            // One causal in use stops the whole deletion: with three rows selected and the second
            // in use, none is deleted.
            cancel = true;
            return;
        }
    }
}

// A row begun in the grid shows its sign "+" before anything is typed.
void Causmag::rigaNuova() {
    auto* modello = qobject_cast<ui::BoundGridModel*>(m_griglia->model());
    // Runs at every cell move, so it acts only on the new row and only while nothing is pending
    // there; otherwise it would put "+" back over a sign the user had changed.
    if (!modello || !m_griglia->onNewRow() || modello->hasPendingRow()) return;
    // The new row comes right after the existing ones: with 3 records, at rows 0 to 2, its index
    // is 3.
    modello->setData(modello->index(modello->recordRows(), ColSegno), QStringLiteral("+"));
}

void Causmag::toolbar(const QString& chiave) {
    if (chiave == u"Help") {
        // The PDF manual is preferred when the file is present; otherwise the HTML one is opened.
        const bool pdf = QFileInfo(settings::programFile(QStringLiteral("manuale.pdf"))).isFile();
        common::openGuidePage({pdf ? QStringLiteral("manuale.pdf") : QStringLiteral("manuale.htm")},
                              ui::prompter());
    } else if (chiave == u"Exit") {
        close();
    }
}

void Causmag::closeEvent(QCloseEvent* event) {
    // An unfinished row is first written. The question comes only if that fails: Yes drops the row
    // and closes, any other answer keeps the window open with the row still there.
    if ((m_griglia->onNewRow() || m_griglia->isEditing()) && !m_griglia->commitRow()) {
        if (ui::prompter().msgBox(QString::fromUtf8(kScartaRiga), ui::vbYesNo | ui::vbQuestion) !=
            ui::vbYes) {
            event->ignore();
            return;
        }
        m_griglia->cancelRow();
    }
    // The window object is shared and outlives the closing, so the recordset is released here;
    // Apri loads a new one the next time.
    m_dati.setRecordset(db::Recordset());
    QDialog::closeEvent(event);
}

}  // namespace ordivo::stock
