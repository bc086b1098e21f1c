/*
 * Shows the firms in a grid and returns the code of the row that is current when the window
 * closes. RichiestaCodice() is the one way in: it builds the window on the stack, runs it and
 * reads the code before the window is destroyed. Existing firms are read-only in the grid, but a
 * new one may be typed; its cells are cut to size and its row is checked by the functions of
 * ListaForLogic before it is written.
 */
#include "masterdata/firms/ListaFor.h"

#include "masterdata/firms/ListaForLogic.h"
#include "common/CardDialogs.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

ListaFor::ListaFor(db::Database& db, const QString& campoOrd, const QString& codice) : m_db(db) {
    setObjectName(QStringLiteral("ListaFor"));
    setWindowTitle(QStringLiteral("Lista Ditte Mandanti"));
    resize(900, 500);
    ui::WaitCursor clessidra;
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    m_griglia->setToolTip(QStringLiteral("Lista fornitori"));
    m_dataL.setRecordset(ApriListaFor(m_db, campoOrd));
    m_griglia->setDataSource(&m_dataL);
    m_griglia->setColumns(ColonneListaFor());
    // Updating is off while adding is on: cells can be typed only for a new firm, never changed in
    // an existing one.
    m_griglia->setAllowUpdate(false);
    m_griglia->setAllowAddNew(true);
    m_griglia->setAllowDelete(false);
    auto& hooks = m_griglia->hooks();
    hooks.beforeColUpdate = [this](ui::CellUpdate& c) {
        // The column number is an index into the same list that setColumns() received, so the
        // grid's columns must keep that order.
        const QString campo = ColonneListaFor().value(c.column).field;
        c.newValue = TagliaCella(m_dataL.recordset().field(campo), c.newValue);
    };
    // The rule returns the refusal message, or an empty text to let the row through. The clock is
    // read per row, so each firm is stamped with its own time of entry, not with the time the
    // window opened.
    common::refuseRowsBy(*m_griglia, [](db::Recordset& riga) {
        return ControllaNuovaDittaLista(riga, vb::Clock::instance().now());
    });
    connect(m_griglia, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    m_navigatore = common::layOutGridList(*this, m_griglia, m_dataL, QStringLiteral("COD"), codice);
    common::CentraForm(*this);
}

QString ListaFor::codiceCorrente() const {
    // currentListCode() takes a source that is not const, hence the cast in a const method.
    return common::currentListCode(const_cast<db::DataSource&>(m_dataL), *m_griglia,
                                   QStringLiteral("COD"));
}

QString ListaFor::RichiestaCodice(const QString& pCmpOrd, const QString& pCodFor,
                                  db::Database* database) {
    db::Database& db = database ? *database : common::DbPrincipale;
    try {
        // The constructor opens the recordset, so it stands inside the try: an order field that is
        // refused ends in a message and an empty code, which the caller sees as no choice.
        ListaFor finestra(db, pCmpOrd, pCodFor);
        finestra.exec();
        // The result of exec() is ignored, so closing without accepting still returns the current
        // firm.
        return finestra.codiceCorrente();
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return {};
    }
}

}  // namespace ordivo::masterdata
