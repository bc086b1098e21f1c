// Grid behaviour the code-table windows share.
#pragma once

#include <QString>

#include <functional>

class QObject;

namespace ordivo::db { class DataSource; }
namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

// An afterInsert hook: once the grid's write has settled, the new row (the dynaset's last) is
// made current.
std::function<void()> lastRowAfterInsert(QObject* context, db::DataSource& source,
                                         ui::BoundGrid& grid);

// The navigation bar's caption: the grid's row counted from 1, "/", the rows; empty without a
// current row.
QString positionCaption(db::DataSource& source, const ui::BoundGrid& grid);

}  // namespace ordivo::masterdata
