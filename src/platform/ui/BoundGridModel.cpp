// The data source's RecordsetModel does the lazy fetching; this model follows its row signals
// and adds what the grid needs on top: its own columns and the new-row line.
#include "platform/ui/BoundGridModel.h"

#include "platform/ui/GridValues.h"

#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/RecordsetModel.h"

namespace ordivo::ui {

namespace {

// The one error number that rowOfBookmark() turns into -1; any other error goes on to its caller.
constexpr int kInvalidBookmark = 3159;

// A null value counts as text under General, so an empty cell aligns left even in a numeric
// column.
Qt::Alignment alignmentOf(GridAlignment a, const QVariant& value) {
    switch (a) {
    case GridAlignment::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case GridAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case GridAlignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case GridAlignment::General: break;
    }
    // General: numbers and dates to the right, text to the left.
    const bool text = value.isNull() || value.typeId() == QMetaType::QString;
    return (text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

}  // namespace

BoundGridModel::BoundGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// The reset begun here is ended by sourceReset(). Both the old source and its row model are
// disconnected first, or their signals would go on driving this model.
void BoundGridModel::setDataSource(db::DataSource* source) {
    beginResetModel();
    if (m_source) {
        m_source->model()->disconnect(this);
        m_source->disconnect(this);
    }
    m_source = source;
    connectSource();
    sourceReset();
}

// Inside a reset: everything that follows the source's rows and fields.
void BoundGridModel::sourceReset() {
    // The typed values go with the old rows: they are keyed by column number, which may mean
    // another field after the reset.
    m_pending.clear();
    // Bookmark lookups move this clone, not the recordset that edits go through.
    m_cursor = m_source && m_source->isOpen() ? m_source->recordset().clone() : db::Recordset();
    // With no column table given, the grid shows one column per field, headed by the field's name.
    if (m_autoColumns) {
        m_columns.clear();
        for (int i = 0; m_cursor.isOpen() && i < m_cursor.fieldCount(); ++i) {
            GridColumn c;
            c.caption = c.field = m_cursor.field(i).name;
            m_columns << c;
        }
    }
    // Must be settled before endResetModel(), since views then ask for rowCount(), which counts
    // this line.
    m_newLine = wantsNewLine();
    endResetModel();
}

void BoundGridModel::connectSource() {
    if (!m_source) return;
    auto* rows = m_source->model();
    // This opens the reset that sourceReset() closes on modelReset, so the two connections only
    // work as a pair.
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this,
            &BoundGridModel::beginResetModel);
    connect(rows, &QAbstractItemModel::modelReset, this, [this] { sourceReset(); });
    // Record rows have the same numbers here as in the source's model, so the range passes through
    // unchanged; the new-row line, if shown, is pushed down.
    connect(rows, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { beginInsertRows({}, first, last); });
    connect(rows, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(rows, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // The source's columns are fields, in an order of their own, so the whole width of
                // the changed rows is announced. With no columns there would be no valid index to
                // send.
                if (!m_columns.isEmpty())
                    emit dataChanged(index(from.row(), 0), index(to.row(), columnCount() - 1));
            });
}

void BoundGridModel::setColumns(const QList<GridColumn>& columns) {
    beginResetModel();
    // An empty list turns automatic columns back on, and sourceReset() then fills them from the
    // fields.
    m_autoColumns = columns.isEmpty();
    m_columns = columns;
    sourceReset();
}

void BoundGridModel::setColumn(int index, const GridColumn& column) {
    if (index < 0 || index >= m_columns.size()) return;
    m_columns[index] = column;
    emit headerDataChanged(Qt::Horizontal, index, index);
    if (rowCount() > 0) emit dataChanged(this->index(0, index), this->index(rowCount() - 1, index));
}

void BoundGridModel::setPermissions(const GridPermissions& permissions) {
    beginResetModel();
    m_permissions = permissions;
    // Typed values survive a change of permissions unless adding is what was withdrawn.
    if (!m_permissions.allowAddNew) m_pending.clear();
    m_newLine = wantsNewLine();
    endResetModel();
}

// Counts the records fetched so far, not those in the recordset, and leaves out the new-row line.
// That makes it the line's row number too: with 40 records all fetched, they are rows 0 to 39 and
// the line is row 40.
int BoundGridModel::recordRows() const {
    return m_source ? m_source->model()->rowCount() : 0;
}

bool BoundGridModel::wantsNewLine() const {
    return m_permissions.allowAddNew && m_source && m_source->isOpen() &&
           !m_source->model()->canFetchMore({});
}

// The new-row line appears only once every record is fetched, so it is always the last row.
void BoundGridModel::updateNewLine() {
    const bool want = wantsNewLine();
    if (want == m_newLine) return;
    // The same row serves both cases because recordRows() doesn't count the line. The flag changes
    // between the begin and end calls, so that rowCount() agrees with what views are told at each
    // moment.
    const int at = recordRows();
    if (want) {
        beginInsertRows({}, at, at);
        m_newLine = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, at, at);
        m_newLine = false;
        endRemoveRows();
    }
}

int BoundGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : recordRows() + (m_newLine ? 1 : 0);
}

int BoundGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant BoundGridModel::storedValue(int row, int column) const {
    // A column not yet filled in gives an empty QVariant.
    if (isNewRow(row)) return m_pending.value(column);
    const int field = m_writer.fieldOf(m_cursor, column);
    // Without a source recordRows() is 0, so rows from 0 up return here before m_source is used. A
    // column tied to no field shows empty.
    if (field < 0 || row >= recordRows()) return {};
    auto* rows = m_source->model();
    return rows->data(rows->index(row, field), Qt::EditRole);
}

QVariant BoundGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= m_columns.size()) return {};
    const GridColumn& column = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(storedValue(index.row(), index.column()), column.numberFormat);
    case Qt::EditRole:
        return editText(storedValue(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            alignmentOf(column.alignment, storedValue(index.row(), index.column())));
    default:
        return {};
    }
}

QVariant BoundGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return isNewRow(section) ? QVariant("*") : QVariant();
    return section >= 0 && section < m_columns.size() ? QVariant(m_columns[section].caption)
                                                      : QVariant();
}

Qt::ItemFlags BoundGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || index.column() >= m_columns.size()) return f;
    const bool allowed = isNewRow(index.row()) ? m_permissions.allowAddNew
                                               : m_permissions.allowUpdate;
    // A column with no field behind it stays read-only whatever the permissions, as there is
    // nowhere to store its value.
    if (allowed && !m_columns[index.column()].locked &&
        m_writer.fieldOf(m_cursor, index.column()) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

bool BoundGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Cleared first, so an early return doesn't leave the outcome of an earlier store behind.
    m_last = {};
    if (!index.isValid() || role != Qt::EditRole || !m_source) return false;
    const int row = index.row();
    // An editor left unchanged stores nothing and raises no update.
    if (value.typeId() == QMetaType::QString &&
        value.toString() == editText(storedValue(row, index.column())))
        return true;
    db::Recordset& rs = m_source->recordset();
    if (isNewRow(row)) {
        // On the new-row line nothing reaches the recordset yet: the value that comes back from
        // the check is kept in m_pending until commitNewRow() adds the whole row. A refusal leaves
        // the cell's previous value in place.
        m_last = m_writer.prepareCell(rs, -1, index.column(), value, m_pending.value(index.column()));
        if (!m_last.written()) return false;
        m_pending[index.column()] = m_last.value;
    } else {
        m_last = m_writer.writeCell(rs, row, index.column(), value);
        if (!m_last.written()) return false;
    }
    // The whole row is announced, not just the edited cell, so its other columns are read again
    // too.
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    return true;
}

GridWrite BoundGridModel::commitNewRow() {
    if (!m_source || m_pending.isEmpty()) return {};
    GridWrite w = m_writer.addRow(m_source->recordset(), m_pending);
    // A refused row keeps its typed values, so the user can correct them and try again.
    if (!w.written()) return w;
    reload();
    // After the reload the new record may lie beyond the rows fetched so far; the grid needs its
    // row to exist before making it current.
    fetchTo(w.position);
    return w;
}

void BoundGridModel::discardNewRow() {
    if (m_pending.isEmpty()) return;
    m_pending.clear();
    // The line itself stays, only emptied; recordRows() is its row number.
    const int row = recordRows();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Stops at the first refusal and returns that outcome. With three bookmarks and the second
// refused, the first record is already deleted, the third is untouched, and the rows are reloaded
// all the same.
GridWrite BoundGridModel::deleteRecords(const QList<db::Bookmark>& bookmarks) {
    if (!m_source || bookmarks.isEmpty()) return {};
    GridWrite w;
    db::Recordset& rs = m_source->recordset();
    for (const db::Bookmark b : bookmarks) {
        // Records are found by bookmark, because each deletion can shift the positions of those
        // after it.
        rs.setBookmark(b);
        w = m_writer.deleteRow(rs, rs.absolutePosition());
        if (!w.written()) break;
    }
    reload();
    return w;
}

// Callers must have checked that there is a source.
void BoundGridModel::reload() {
    db::Recordset& rs = m_source->recordset();
    m_source->model()->reload(rs);
}

void BoundGridModel::fetchTo(int position) {
    // Does nothing when the row is already there or no records are left. A position past the end
    // is not reported, so callers compare it with recordRows() afterwards, as
    // BoundGrid::followSource() does.
    if (!m_source || position < recordRows() || !canFetchMore({})) return;
    m_source->model()->fetchTo(position);
    // This fetch may have brought the last record, which is when the new-row line becomes due.
    updateNewLine();
}

db::Bookmark BoundGridModel::bookmarkAt(int row) const {
    // The new-row line has no record, so it gives 0 like any row out of range.
    if (row < 0 || row >= recordRows()) return 0;
    // Only the model's own cursor moves, so a lookup leaves the source's current record alone and
    // the method can stay const for callers.
    auto& cursor = const_cast<db::Recordset&>(m_cursor);
    cursor.setAbsolutePosition(row);
    return cursor.bookmark();
}

// Returns -1 when the cursor is closed or the bookmark is not valid in it. The row returned may
// not be fetched yet, so BoundGrid::setBookmark() calls fetchTo() before using it.
int BoundGridModel::rowOfBookmark(db::Bookmark bookmark) const {
    if (!m_cursor.isOpen()) return -1;
    auto& cursor = const_cast<db::Recordset&>(m_cursor);
    try {
        cursor.setBookmark(bookmark);
    } catch (const db::Error& e) {
        if (e.number() != kInvalidBookmark) throw;
        return -1;
    }
    return cursor.absolutePosition();
}

bool BoundGridModel::canFetchMore(const QModelIndex& parent) const {
    return m_source && m_source->model()->canFetchMore(parent);
}

void BoundGridModel::fetchMore(const QModelIndex& parent) {
    if (!m_source) return;
    m_source->model()->fetchMore(parent);
    // Views call fetchMore() as the user scrolls, so the new-row line can appear from here as well
    // as from fetchTo().
    updateNewLine();
}

}  // namespace ordivo::ui
