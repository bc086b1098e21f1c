// One column of a bound grid as windows describe it: what it shows and how it may be edited.
#pragma once

#include <QList>
#include <QString>

#include <initializer_list>
#include <span>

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

// A column the grid only shows, as most lists of records are made.
inline GridColumn lockedColumn(const QString& caption, const QString& field,
                               const QString& numberFormat = {})
{
    GridColumn c;
    c.caption = caption;
    c.field = field;
    c.numberFormat = numberFormat;
    c.locked = true;
    return c;
}

// One row of a window's table of shown-only columns.
struct LockedColumn {
    const char* caption;
    const char* field;
    const char* numberFormat = "";
};

inline QList<GridColumn> lockedColumns(std::span<const LockedColumn> table)
{
    QList<GridColumn> out;
    for (const LockedColumn& c : table)
        out << lockedColumn(QString::fromUtf8(c.caption), QString::fromLatin1(c.field),
                            QString::fromLatin1(c.numberFormat));
    return out;
}

inline QList<GridColumn> lockedColumns(std::initializer_list<LockedColumn> table)
{
    return lockedColumns(std::span<const LockedColumn>(table.begin(), table.size()));
}

}  // namespace ordivo::ui
