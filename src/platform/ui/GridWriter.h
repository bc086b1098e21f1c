// The writes of a bound grid: each cell, new row or deletion goes through the recordset with the
// grid's hooks around it, and a refused write leaves the recordset as it was.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/GridHooks.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace ordivo::ui {

struct GridPermissions {
    bool allowUpdate = true;
    bool allowAddNew = false;
    bool allowDelete = false;
};

struct GridWrite {
    enum class Outcome { Written, Cancelled, Refused, NotAllowed };
    Outcome outcome = Outcome::Written;
    int number = 0;        // the engine's error number when refused
    QString description;   // and its message
    QVariant value;        // the value a prepared cell will store
    int position = -1;     // where an added row stands

    bool written() const { return outcome == Outcome::Written; }
};

class GridWriter {
public:
    GridWriter(const QList<GridColumn>& columns, const GridHooks& hooks,
               const GridPermissions& permissions);

    // The field index of a grid column in rs; -1 when the column is unbound.
    int fieldOf(const db::Recordset& rs, int column) const;
    // Runs the before-update hook for a typed cell and converts it for its field (position -1:
    // the new-row line, whose old value is oldValue).
    GridWrite prepareCell(const db::Recordset& rs, int position, int column, const QVariant& typed,
                          const QVariant& oldValue = {}) const;
    // Stores one typed cell of the record at position (Edit, the value, Update).
    GridWrite writeCell(db::Recordset& rs, int position, int column, const QVariant& typed) const;
    // Adds one record from prepared values by grid column (AddNew, the values, Update).
    GridWrite addRow(db::Recordset& rs, const QMap<int, QVariant>& values) const;
    GridWrite deleteRow(db::Recordset& rs, int position) const;

private:
    template <class Fill>
    GridWrite write(db::Recordset& rs, Fill fill) const;

    const QList<GridColumn>& m_columns;
    const GridHooks& m_hooks;
    const GridPermissions& m_permissions;
};

}  // namespace ordivo::ui
