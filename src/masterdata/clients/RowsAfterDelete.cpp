// A list window's grid after its current row was deleted.
#include "masterdata/clients/RowsAfterDelete.h"

#include "platform/db/DataSource.h"
#include "platform/ui/BoundGrid.h"

namespace ordivo::masterdata {

void showRowsAfterDelete(ui::BoundGrid& grid, db::DataSource& rows) {
    db::Recordset& rs = rows.recordset();
    const int posizione = rs.absolutePosition();
    rows.model()->reload(rs);
    grid.clearSelection();
    grid.setCurrentIndex({});
    if (posizione >= 0) grid.setBookmark(rs.bookmark());
}

}  // namespace ordivo::masterdata
