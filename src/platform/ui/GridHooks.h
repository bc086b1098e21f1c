// The events a bound grid raises to its window, as plain callbacks so logic can set them too.
#pragma once

#include "platform/db/Forward.h"

#include <QVariant>

#include <functional>

namespace ordivo::ui {

// A cell about to be stored: the hook may cancel it; the edit then stays open.
struct CellUpdate {
    int row = -1;        // record position; -1 on the new-row line
    int column = -1;     // grid column
    QVariant oldValue;   // as stored (Null on the new-row line)
    QVariant newValue;   // as typed
    bool cancel = false;
};

struct GridHooks {
    std::function<void(CellUpdate&)> beforeColUpdate;
    std::function<void(int column)> afterColUpdate;
    // The recordset is in edit or add mode just before its row is written: last fields to set.
    std::function<void(db::Recordset&)> beforeUpdate;
    std::function<void()> afterUpdate;
    std::function<void(bool& cancel)> beforeInsert;
    std::function<void()> afterInsert;
    std::function<void(bool& cancel)> beforeDelete;
    std::function<void()> afterDelete;
    // The previous row and column; the grid's current ones are read from the grid.
    std::function<void(int lastRow, int lastColumn)> rowColChange;
    std::function<void(int column)> headClick;
    std::function<void(int column)> buttonClick;
    // A refused write: return true when the window showed its own message instead.
    std::function<bool(int number, const QString& description)> error;
};

}  // namespace ordivo::ui
