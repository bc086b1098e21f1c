// Rows are read by the recordset (at once, or a page at a time for a paged dynaset, where a row
// is read when shown); fetching in chunks only keeps views from laying out a hundred thousand
// rows at once. The chunks ask no more of the count than they show: a paged dynaset counts its
// rows only when the view scrolls past the ones it read first.
#include "platform/db/RecordsetModel.h"

#include "platform/db/Error.h"

namespace ordivo::db {

namespace {
// Step in which rows are handed to views. fetchTo rounds up to a multiple of it, so the shown
// count stays a multiple until the rows run out.
constexpr int kChunk = 256;
}  // namespace

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

// Works on a clone, a second cursor over the same rows, so the moves setData makes leave the
// caller's current row alone while its edits show in both. A closed recordset gives an empty
// model.
void RecordsetModel::setRecordset(const Recordset& recordset) {
    beginResetModel();
    m_rs = recordset.isOpen() ? recordset.clone() : Recordset();
    m_shown = m_rs.isOpen() ? m_rs.recordCountUpTo(kChunk) : 0;
    m_captions.clear();
    for (int i = 0; m_rs.isOpen() && i < m_rs.fieldCount(); ++i) m_captions << m_rs.field(i).name;
    endResetModel();
}

void RecordsetModel::clear() { setRecordset(Recordset()); }

// Captions are copied first because setRecordset puts the field names back. They are restored by
// position, and only when the field count is unchanged.
void RecordsetModel::reload(const Recordset& recordset) {
    const QStringList captions = m_captions;
    setRecordset(recordset);
    if (captions.size() == m_captions.size()) m_captions = captions;
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shown;
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_rs.isOpen() ? 0 : m_rs.fieldCount();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    // valueShownAt is not const, while data() has to be.
    auto& rs = const_cast<Recordset&>(m_rs);
    // Counting only up to this row keeps painting from forcing a paged dynaset's full count.
    if (index.row() >= rs.recordCountUpTo(index.row() + 1)) return {};
    return rs.valueShownAt(index.row(), index.column());
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return section < m_captions.size() ? QVariant(m_captions[section]) : QVariant();
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const bool writable = m_rs.isOpen() && (m_rs.type() == RecordsetType::Dynaset ||
                                            m_rs.type() == RecordsetType::Table);
    // A field with no source table stays read-only even in a writable recordset.
    if (index.isValid() && writable && !m_rs.field(index.column()).sourceTable.isEmpty())
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    try {
        m_rs.setAbsolutePosition(index.row());
        m_rs.edit();
        m_rs.setValue(index.column(), value);
        m_rs.update();
    } catch (const Error& e) {
        // A failure after edit() leaves the edit open; it is dropped here so that it does not
        // linger on the row. If the move or edit() itself failed, there may be nothing to cancel.
        if (m_rs.editMode() != EditMode::None) m_rs.cancelUpdate();
        emit writeFailed(e.number(), QString::fromStdString(e.what()));
        return false;
    }
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
    return true;
}

bool RecordsetModel::canFetchMore(const QModelIndex& parent) const {
    // Asks about just one row beyond those shown.
    return !parent.isValid() && m_rs.isOpen() && m_shown < m_rs.recordCountUpTo(m_shown + 1);
}

void RecordsetModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // At least 1 after the check above. With 300 rows and 256 shown, it is min(300, 512) - 256 =
    // 44, inserting rows 256 to 299.
    const int more = m_rs.recordCountUpTo(m_shown + kChunk) - m_shown;
    beginInsertRows({}, m_shown, m_shown + more - 1);
    m_shown += more;
    endInsertRows();
}

void RecordsetModel::fetchTo(int row) {
    if (!canFetchMore({}) || row < m_shown) return;
    // Row 600 gives a limit of (600 / 256 + 1) * 256 = 768, so last is 767, or the final row if
    // there are fewer.
    const int last = m_rs.recordCountUpTo((row / kChunk + 1) * kChunk) - 1;
    beginInsertRows({}, m_shown, last);
    m_shown = last + 1;
    endInsertRows();
}

void RecordsetModel::setFieldCaption(int field, const QString& caption) {
    if (field < 0 || field >= m_captions.size()) return;
    m_captions[field] = caption;
    emit headerDataChanged(Qt::Horizontal, field, field);
}

}  // namespace ordivo::db
