// Grid behaviour and layout the code-table windows share.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QString>

#include <functional>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

// An afterInsert hook: once the grid's write has settled, the new row (the dynaset's last) is
// made current.
std::function<void()> lastRowAfterInsert(QObject* context, db::DataSource& source,
                                         ui::BoundGrid& grid);

// The navigation bar's caption: the grid's row counted from 1, "/", the rows; empty without a
// current row.
QString positionCaption(db::DataSource& source, const ui::BoundGrid& grid);

struct TableGridParts {
    ui::BoundGrid* grid;
    QLabel* position;
};

// A table window's layout: a top row of hint (when given) and "Chiudi" ("Command1", never the
// default button) accepting the dialog, the grid "DBGrid1" adding and deleting rows, and the
// position "Data1Caption" below it.
TableGridParts layOutTableGrid(QDialog& dialog, QLabel* hint);

}  // namespace ordivo::masterdata
