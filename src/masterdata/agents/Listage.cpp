/*
 * Shows the agents in a grid whose edits go into the rows opened by ApriListage. The constructor
 * ties the recordset to m_dataL and m_dataL to the grid, then sets columns, permissions and two
 * hooks. A changed cell passes the column hook, and its row passes ControllaRigaListage before it
 * is written. After the window closes, the card asks codiceCorrente which agent to show.
 */
#include "masterdata/agents/Listage.h"

#include "masterdata/agents/AGENTILogic.h"
#include "masterdata/firms/ListaForLogic.h"

#include "common/CardDialogs.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

Listage::Listage(db::Database& db, const QString& campoOrd, const QString& codice, QWidget* parent)
    : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("Listage"));
    setWindowTitle(QStringLiteral("Lista agenti"));
    resize(900, 500);
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    m_griglia->setToolTip(QStringLiteral("Lista agenti"));
    m_dataL.setRecordset(ApriListage(m_db, campoOrd));
    m_griglia->setDataSource(&m_dataL);
    m_griglia->setColumns(ColonneListage());
    m_griglia->setAllowUpdate(true);
    m_griglia->setAllowAddNew(!common::Login.UtenteLimitato);
    m_griglia->setAllowDelete(false);
    auto& hooks = m_griglia->hooks();
    hooks.beforeColUpdate = [this](ui::CellUpdate& c) {
        const QString campo = ColonneListage().value(c.column).field;
        // Rows from 0 up are stored agents, whose code is fixed. A code typed on the new line
        // passes here and is checked with the whole row.
        if (c.row >= 0 && campo == u"CODAGE") {
            ui::prompter().msgBox(QString::fromUtf8(kCodiceNonVariabile));
            c.cancel = true;
            return;
        }
        c.newValue = TagliaCella(m_dataL.recordset().field(campo), c.newValue);
    };
    common::refuseRowsBy(*m_griglia, [this](db::Recordset& riga) {
        return ControllaRigaListage(m_db, riga, vb::Clock::instance().now());
    });
    m_navigatore =
        common::layOutGridList(*this, m_griglia, m_dataL, QStringLiteral("CODAGE"), codice);
    common::CentraForm(*this);
}

QString Listage::codiceCorrente() const {
    // The helper takes a non-const data source, hence the cast in this const method.
    return common::currentListCode(const_cast<db::DataSource&>(m_dataL), *m_griglia,
                                   QStringLiteral("CODAGE"));
}

}  // namespace ordivo::masterdata
