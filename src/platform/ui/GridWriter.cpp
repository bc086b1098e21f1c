// Only engine errors are turned into a refused write; anything else is a fault of the caller and
// goes on to the window's error edge.
#include "platform/ui/GridWriter.h"

#include "platform/ui/GridValues.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace ordivo::ui {

namespace {

GridWrite outcome(GridWrite::Outcome o) {
    GridWrite w;
    w.outcome = o;
    return w;
}

GridWrite refused(const db::Error& e) {
    GridWrite w = outcome(GridWrite::Outcome::Refused);
    w.number = e.number();
    w.description = QString::fromStdString(e.what());
    return w;
}

}  // namespace

GridWriter::GridWriter(const QList<GridColumn>& columns, const GridHooks& hooks,
                       const GridPermissions& permissions)
    : m_columns(columns), m_hooks(hooks), m_permissions(permissions) {}

int GridWriter::fieldOf(const db::Recordset& rs, int column) const {
    if (column < 0 || column >= m_columns.size() || !rs.isOpen()) return -1;
    return rs.fieldIndex(m_columns[column].field);
}

// Runs the checks and the beforeColUpdate hook for one cell and returns the converted value
// without storing it. A negative position means the new-row line: it needs allowAddNew instead of
// allowUpdate, and its old value is the oldValue passed in, which is ignored for a record.
GridWrite GridWriter::prepareCell(const db::Recordset& rs, int position, int column,
                                  const QVariant& typed, const QVariant& oldValue) const {
    const int field = fieldOf(rs, column);
    const bool allowed = position < 0 ? m_permissions.allowAddNew : m_permissions.allowUpdate;
    // The field test comes first: a column outside the table gives -1, which keeps
    // m_columns[column] from being indexed out of range.
    if (field < 0 || !allowed || m_columns[column].locked)
        return outcome(GridWrite::Outcome::NotAllowed);
    CellUpdate cell;
    cell.row = position;
    cell.column = column;
    if (position < 0) {
        cell.oldValue = oldValue;
    } else {
        // Reading the old value makes this record current, so rs is moved although it is taken as
        // const.
        auto& cursor = const_cast<db::Recordset&>(rs);
        cursor.setAbsolutePosition(position);
        cell.oldValue = cursor.value(field);
    }
    cell.newValue = typed;
    if (m_hooks.beforeColUpdate) m_hooks.beforeColUpdate(cell);
    if (cell.cancel) return outcome(GridWrite::Outcome::Cancelled);
    GridWrite w;
    // Conversion follows the hook, so a newValue the hook replaced is the one converted.
    w.value = typedValue(cell.newValue, rs.field(field));
    return w;
}

// Shared by edits and additions: fill opens the edit or the new record and sets its fields, the
// hook may set more, then update writes the row. All three run inside the try, so an engine error
// from any of them becomes a refusal.
template <class Fill>
GridWrite GridWriter::write(db::Recordset& rs, Fill fill) const {
    try {
        fill();
        if (m_hooks.beforeUpdate) m_hooks.beforeUpdate(rs);
        rs.update();
    } catch (const db::Error& e) {
        // fill can fail before edit or addNew has begun, for instance while moving to the record;
        // then there is nothing to cancel.
        if (rs.editMode() != db::EditMode::None) rs.cancelUpdate();
        return refused(e);
    }
    return {};
}

GridWrite GridWriter::writeCell(db::Recordset& rs, int position, int column,
                                const QVariant& typed) const {
    GridWrite w = prepareCell(rs, position, column, typed);
    if (!w.written()) return w;
    const int field = fieldOf(rs, column);
    GridWrite done = write(rs, [&] {
        // Set again because the beforeColUpdate hook has run since prepareCell and may have moved
        // the cursor.
        rs.setAbsolutePosition(position);
        rs.edit();
        rs.setValue(field, w.value);
    });
    if (!done.written()) return done;
    done.position = position;
    if (m_hooks.afterColUpdate) m_hooks.afterColUpdate(column);
    if (m_hooks.afterUpdate) m_hooks.afterUpdate();
    return done;
}

// Values are keyed by grid column and stored as given, so typed text has to be converted before
// the call. Columns bound to no field are skipped.
GridWrite GridWriter::addRow(db::Recordset& rs, const QMap<int, QVariant>& values) const {
    if (!m_permissions.allowAddNew) return outcome(GridWrite::Outcome::NotAllowed);
    bool cancel = false;
    if (m_hooks.beforeInsert) m_hooks.beforeInsert(cancel);
    if (cancel) return outcome(GridWrite::Outcome::Cancelled);
    GridWrite done = write(rs, [&] {
        rs.addNew();
        for (auto it = values.begin(); it != values.end(); ++it)
            if (const int field = fieldOf(rs, it.key()); field >= 0) rs.setValue(field, it.value());
    });
    if (!done.written()) return done;
    // Makes the new record current before its position is read and the after hooks run.
    rs.setBookmark(rs.lastModified());
    done.position = rs.absolutePosition();
    if (m_hooks.afterUpdate) m_hooks.afterUpdate();
    if (m_hooks.afterInsert) m_hooks.afterInsert();
    return done;
}

GridWrite GridWriter::deleteRow(db::Recordset& rs, int position) const {
    if (!m_permissions.allowDelete) return outcome(GridWrite::Outcome::NotAllowed);
    bool cancel = false;
    if (m_hooks.beforeDelete) m_hooks.beforeDelete(cancel);
    if (cancel) return outcome(GridWrite::Outcome::Cancelled);
    try {
        // Positioned after the hook, so a hook that moves the cursor does not change which record
        // is deleted.
        rs.setAbsolutePosition(position);
        rs.deleteRecord();
    } catch (const db::Error& e) {
        return refused(e);
    }
    if (m_hooks.afterDelete) m_hooks.afterDelete();
    return {};
}

}  // namespace ordivo::ui
