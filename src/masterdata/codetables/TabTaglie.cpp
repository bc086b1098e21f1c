// The size table window: the grid writes the rows; TabTaglieLogic checks the cells.
#include "masterdata/codetables/TabTaglie.h"

#include "masterdata/codetables/TabTaglieLogic.h"
#include "masterdata/codetables/TableGridHooks.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

TabTaglie& TabTaglie::instance() { return ui::SharedInstance<TabTaglie>::get(); }

// The hint, grid and position line come from layOutTableGrid; no data is read here. The recordset
// is opened by carica() at each showing, so the hooks set up below only run usefully after that.
TabTaglie::TabTaglie(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setWindowTitle(QStringLiteral("Tabella taglie"));
    resize(760, 420);
    auto* suggerimento =
        new QLabel(QStringLiteral("Indicare il tipo di taglia predefinita per l'articolo"), this);
    suggerimento->setObjectName(QStringLiteral("Label1"));
    const TableGridParts parti = layOutTableGrid(*this, suggerimento);
    m_griglia = parti.grid;
    m_posizione = parti.position;
    QList<ui::GridColumn> colonne;
    // The bound is inclusive: column 0 is the code and columns 1 to 20 are the sizes, 21 in all.
    for (int c = 0; c <= kNumeroTaglie; ++c) {
        ui::GridColumn g;
        g.caption = IntestazioneTaglia(c);
        g.field = CampoTaglia(c);
        colonne << g;
    }
    m_griglia->setColumns(colonne);
    collegaGriglia();
    common::CentraForm(*this);
}

// A null m_db stands for the program's main database, looked up at each call and not stored.
db::Database& TabTaglie::db() { return m_db ? *m_db : common::DbPrincipale; }

void TabTaglie::collegaGriglia() {
    ui::GridHooks& h = m_griglia->hooks();
    // The cut comes first, so the emptiness check and the grid both see the value that will be
    // kept. The size is read from the open recordset, which therefore has to be set while the grid
    // can be edited.
    h.beforeColUpdate = [this](ui::CellUpdate& cella) {
        const QString campo = m_griglia->columns()[cella.column].field;
        const int dimensione = m_dati.recordset().field(campo).size;
        const QString valore = TroncaValoreTaglia(cella.newValue.toString(), dimensione);
        cella.newValue = valore;
        if (cella.column == 0 && valore.isEmpty()) {
            ui::prompter().msgBox(QString::fromUtf8(kCodiceTagliaNullo), ui::vbOKOnly);
            cella.cancel = true;
        }
    };
    h.afterInsert = lastRowAfterInsert(this, m_dati, *m_griglia);
    h.rowColChange = [this](int, int) { mostraPosizione(); };
    // A double click picks a row only in request mode; in plain editing it does not close the
    // window.
    connect(m_griglia, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_richiesta) accept();
    });
}

void TabTaglie::carica() {
    m_dati.setRecordset(db().openRecordset(QStringLiteral("TAGLIE"), db::RecordsetType::Dynaset));
    m_griglia->setDataSource(&m_dati);
    mostraPosizione();
}

void TabTaglie::mostraPosizione() {
    m_posizione->setText(positionCaption(m_dati, *m_griglia));
}

void TabTaglie::Apri() {
    m_richiesta = false;
    carica();
    exec();
}

QString TabTaglie::RichiestaTaglia() {
    // The window can be shown again and again, so the last answer is dropped first; otherwise
    // closing on an empty table would return the previous choice.
    m_restituito.clear();
    m_richiesta = true;
    carica();
    exec();
    // exec() returns after done() has run, and done() is what fills m_restituito.
    return m_restituito;
}

void TabTaglie::done(int result) {
    // A row being typed is saved before the window goes; a refused one is shown and lost.
    if (!m_griglia->commitRow()) m_griglia->cancelRow();
    // This follows the commit above, so a code just typed is the one returned, and precedes the
    // detaching below, which makes the row unreachable. The result code is not looked at:
    // accepting and rejecting hand back the current row alike.
    if (m_richiesta && m_griglia->row() >= 0 && m_dati.isOpen()) {
        db::Recordset& rs = m_dati.recordset();
        rs.setAbsolutePosition(m_griglia->row());
        m_restituito = rs.value(QStringLiteral("IDTAGLIA")).toString();
    }
    m_richiesta = false;
    // The grid lets go of the source before its recordset is replaced by an empty one; carica()
    // attaches both again at the next showing.
    m_griglia->setDataSource(nullptr);
    m_dati.setRecordset(db::Recordset());
    QDialog::done(result);
}

}  // namespace ordivo::masterdata
