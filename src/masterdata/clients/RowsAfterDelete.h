// A list window's grid after its current row was deleted.
#pragma once

#include "platform/db/Forward.h"

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

// The rows shown again after the current one went and the recordset moved to the previous row:
// the grid stands on that row, or on none when the first row went, so no command falls on a
// row the user did not choose.
void showRowsAfterDelete(ui::BoundGrid& grid, db::DataSource& rows);

}  // namespace ordivo::masterdata
