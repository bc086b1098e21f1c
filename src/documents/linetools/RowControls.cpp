// The rows tab's shared controls, and Enter on them.
#include "documents/linetools/RowControls.h"

#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"

#include <QCheckBox>
#include <QPushButton>

#include <initializer_list>

namespace ordivo::documents {

bool rowsAtRest(bool onRowsTab, db::DataSource& rows, const ui::BoundGrid& grid,
                const QWidget* overRows) {
    // The order matters: isOpen is tested before the recordset is asked for its edit mode. A row
    // being added or edited is not at rest.
    return onRowsTab && rows.isOpen() && rows.recordset().editMode() == db::EditMode::None &&
           !grid.enteringCell() && !(overRows && overRows->isVisible());
}

// ScFisso and PulsMenu are left out, so their state does not follow these commands.
void RowControls::enableRowCommands(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{PulsNewProd, Cancella, ChkListProd, Check2,
                                                      Check3, ChkScFisso})
        w->setEnabled(on);
}

bool RowControls::addOnEnter(int key, bool onRowsTab, db::DataSource& rows,
                             const QWidget* overRows) {
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !PulsNewProd->isEnabled() ||
        !rowsAtRest(onRowsTab, rows, *DBGrid1, overRows))
        return false;
    // The focus moves before the click, so the control being left handles its focus loss before
    // the button's handler runs. That handler has finished when true is returned.
    PulsNewProd->setFocus();
    PulsNewProd->click();
    return true;
}

}  // namespace ordivo::documents
