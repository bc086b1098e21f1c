// One column of a bound grid as windows describe it: what it shows and how it may be edited.
#pragma once

#include <QString>

namespace ordivo::ui {

// The legacy grid's alignment values, which callers pass as numbers.
enum class GridAlignment : int { Left = 0, Right = 1, Center = 2, General = 3 };

struct GridColumn {
    QString caption;
    QString field;          // the recordset field bound to the column
    QString numberFormat;   // a Format pattern for numbers and dates; empty shows the value as is
    bool locked = false;    // no editing in this column
    bool button = false;    // a cell button that raises the grid's button hook
    int width = 0;          // twips; 0 leaves the view's width
    GridAlignment alignment = GridAlignment::General;
    bool wrap = false;
    bool visible = true;
};

}  // namespace ordivo::ui
