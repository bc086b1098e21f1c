// Editing follows the legacy grid: a cell is stored when its editor is committed (Enter, or
// leaving the cell), a new record when the new-row line is left; Esc cancels the cell, and on the
// new-row line a second Esc drops the row.
#include "platform/ui/BoundGrid.h"

#include "platform/ui/BoundGridDelegate.h"
#include "platform/ui/BoundGridModel.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Twips.h"

#include "platform/db/DataSource.h"
#include "platform/vb/Format.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>
#include <QStyle>

#include <algorithm>

namespace ordivo::ui {

BoundGrid::BoundGrid(QWidget* parent) : QTableView(parent) {
    m_model = new BoundGridModel(this);
    setModel(m_model);
    m_delegate = new BoundGridDelegate(*m_model, this);
    m_delegate->setStoreListener([this](bool stored) { m_storeRefused = !stored; });
    setItemDelegate(m_delegate);
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectItems);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed | SelectedClicked);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (m_model->hooks().headClick) m_model->hooks().headClick(column);
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { followSelection(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_selBookmarks.clear();
        applyColumnLayout();
    });
}

void BoundGrid::setDataSource(db::DataSource* source) {
    if (db::DataSource* old = m_model->dataSource()) old->disconnect(this);
    m_model->setDataSource(source);
    if (!source) return;
    connect(source, &db::DataSource::positionChanged, this,
            [this](int position) { followSource(position); });
    followSource(source->position());
}

// The current row is the data source's current record, however either of them moved.
void BoundGrid::followSource(int position) {
    if (m_syncing || position < 0) return;
    m_model->fetchTo(position);
    if (position >= m_model->recordRows()) return;
    const QModelIndex at = m_model->index(position, std::max(col(), 0));
    if (at == currentIndex()) return;
    m_syncing = true;
    setCurrentIndex(at);
    m_syncing = false;
}

db::DataSource* BoundGrid::dataSource() const { return m_model->dataSource(); }

void BoundGrid::setColumns(const QList<GridColumn>& columns) {
    m_model->setColumns(columns);
}

const QList<GridColumn>& BoundGrid::columns() const { return m_model->columns(); }

void BoundGrid::setColumn(int index, const GridColumn& column) {
    m_model->setColumn(index, column);
    applyColumnLayout();
}

void BoundGrid::applyColumnLayout() {
    const auto& columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        setColumnHidden(i, !columns[i].visible);
        if (columns[i].width <= 0) continue;
        // Twips widths were set for the old program's font: a caption or a formatted value
        // wider than its column in ours would be cut, so such a column grows to it.
        setColumnWidth(i, std::max({twipsToPixels(columns[i].width),
                                    horizontalHeader()->sectionSizeHint(i),
                                    formatWidth(columns[i].numberFormat)}));
    }
}

int BoundGrid::formatWidth(const QString& numberFormat) const {
    const QStringList widest = vb::widestFormatted(numberFormat);
    if (widest.isEmpty()) return 0;
    const QFontMetrics metrics(font());
    // Digits may differ in width: each stands as the widest one.
    QChar digit = QLatin1Char('0');
    for (char d = '1'; d <= '9'; ++d)
        if (metrics.horizontalAdvance(QLatin1Char(d)) > metrics.horizontalAdvance(digit))
            digit = QLatin1Char(d);
    int text = 0;
    for (QString shown : widest) {
        for (QChar& c : shown)
            if (c.isDigit()) c = digit;
        text = std::max(text, metrics.horizontalAdvance(shown));
    }
    // The style's text margin on either side, and the grid line.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return text + 2 * margin + (showGrid() ? 1 : 0);
}

GridHooks& BoundGrid::hooks() { return m_model->hooks(); }

void BoundGrid::setAllowUpdate(bool allow) {
    GridPermissions p = m_model->permissions();
    p.allowUpdate = allow;
    m_model->setPermissions(p);
}

void BoundGrid::setAllowAddNew(bool allow) {
    GridPermissions p = m_model->permissions();
    p.allowAddNew = allow;
    m_model->setPermissions(p);
}

void BoundGrid::setAllowDelete(bool allow) {
    GridPermissions p = m_model->permissions();
    p.allowDelete = allow;
    m_model->setPermissions(p);
}

bool BoundGrid::allowUpdate() const { return m_model->permissions().allowUpdate; }
bool BoundGrid::allowAddNew() const { return m_model->permissions().allowAddNew; }
bool BoundGrid::allowDelete() const { return m_model->permissions().allowDelete; }

int BoundGrid::row() const {
    const QModelIndex current = currentIndex();
    return current.isValid() && !m_model->isNewRow(current.row()) ? current.row() : -1;
}

int BoundGrid::col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

bool BoundGrid::onNewRow() const {
    return currentIndex().isValid() && m_model->isNewRow(currentIndex().row());
}

db::Bookmark BoundGrid::bookmark() const { return m_model->bookmarkAt(row()); }

void BoundGrid::setBookmark(db::Bookmark bookmark) {
    const int r = m_model->rowOfBookmark(bookmark);
    if (r < 0) return;
    m_model->fetchTo(r);
    setCurrentIndex(m_model->index(r, std::max(col(), 0)));
}

void BoundGrid::clearSelBookmarks() {
    clearSelection();
    m_selBookmarks.clear();
}

void BoundGrid::removeSelBookmark(int i) {
    if (i < 0 || i >= m_selBookmarks.size()) return;
    const int r = m_model->rowOfBookmark(m_selBookmarks.takeAt(i));
    if (r >= 0)
        selectionModel()->select(m_model->index(r, 0),
                                 QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

// Rows are whole-row selections (row selectors); a row keeps its place in the list from the
// moment it was picked.
void BoundGrid::followSelection() {
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        if (!m_model->isNewRow(i.row())) rows << i.row();
    std::sort(rows.begin(), rows.end());
    QSet<db::Bookmark> now;
    QList<db::Bookmark> inOrder;
    for (const int r : rows) {
        const db::Bookmark b = m_model->bookmarkAt(r);
        now.insert(b);
        inOrder << b;
    }
    m_selBookmarks.removeIf([&](db::Bookmark b) { return !now.contains(b); });
    for (const db::Bookmark b : inOrder)
        if (!m_selBookmarks.contains(b)) m_selBookmarks << b;
}

void BoundGrid::reportRefusal(const GridWrite& w) {
    if (w.outcome != GridWrite::Outcome::Refused) return;
    const auto& onError = m_model->hooks().error;
    if (onError && onError(w.number, w.description)) return;
    prompter().msgBox(w.description, vbExclamation);
}

// A box shown while a cell is stored takes the focus from the editor, and the editor losing
// its focus asks for another store and a close: those requests are ignored until the first
// store is over, or each box would bring the next.
void BoundGrid::commitData(QWidget* editor) {
    if (m_committing) return;
    m_committing = true;
    m_storeRefused = false;
    QTableView::commitData(editor);
    if (m_storeRefused) reportRefusal(m_model->lastWrite());
    m_committing = false;
}

void BoundGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (m_committing) return;
    if (m_storeRefused && hint != QAbstractItemDelegate::RevertModelCache) {
        editor->setFocus();
        return;  // the refused text stays in its editor
    }
    m_storeRefused = false;
    // Enter on the new-row line goes on to the next cell to fill, and at the last one writes
    // the row, so a typed row is never left waiting to be overwritten by the next one.
    const bool enterOnNewRow = hint == QAbstractItemDelegate::SubmitModelCache && onNewRow();
    QTableView::closeEditor(editor, hint);
    if (!enterOnNewRow || !m_model->hasPendingRow()) return;
    // After the closing editor is gone, so the next one can open.
    QMetaObject::invokeMethod(this, [this, from = currentIndex().column()] {
        if (!onNewRow() || !m_model->hasPendingRow()) return;
        if (const int next = nextEditableColumn(from); next >= 0) {
            const QModelIndex cell = m_model->index(currentIndex().row(), next);
            setCurrentIndex(cell);
            edit(cell);
        } else {
            commitRow();
        }
    }, Qt::QueuedConnection);
}

int BoundGrid::nextEditableColumn(int after) const {
    const auto& columns = m_model->columns();
    for (int c = after + 1; c < int(columns.size()); ++c)
        if (columns[c].visible && !columns[c].locked && !isColumnHidden(c)) return c;
    return -1;
}

void BoundGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (m_restoring) return;
    if (m_storeRefused) {
        m_restoring = true;
        selectionModel()->setCurrentIndex(previous, QItemSelectionModel::NoUpdate);
        m_restoring = false;
        if (QWidget* editor = m_delegate->openEditor()) editor->setFocus();
        return;
    }
    if (previous.isValid() && m_model->isNewRow(previous.row()) &&
        current.row() != previous.row() && m_model->hasPendingRow()) {
        // Written after this change has settled: the write reloads the rows.
        const int row = current.row();
        const int column = current.column();
        QMetaObject::invokeMethod(
            this, [this, row, column] { leaveNewRow(row, column); }, Qt::QueuedConnection);
    }
    syncPosition(current.isValid() ? current.row() : -1);
    if (m_model->hooks().rowColChange)
        m_model->hooks().rowColChange(previous.isValid() ? previous.row() : -1,
                                      previous.isValid() ? previous.column() : -1);
}

void BoundGrid::syncPosition(int row) {
    db::DataSource* source = m_model->dataSource();
    if (m_syncing || !source || !source->isOpen() || row < 0 || row >= m_model->recordRows())
        return;
    m_syncing = true;
    source->setPosition(row);
    m_syncing = false;
}

void BoundGrid::leaveNewRow(int targetRow, int targetColumn) {
    if (!m_model->hasPendingRow()) return;
    const GridWrite w = m_model->commitNewRow();
    if (!w.written()) {
        reportRefusal(w);
        setCurrentIndex(m_model->index(m_model->recordRows(), std::max(targetColumn, 0)));
        return;
    }
    const int row = std::min(targetRow, m_model->rowCount() - 1);
    setCurrentIndex(m_model->index(row, std::max(targetColumn, 0)));
}

bool BoundGrid::enteringCell() const { return isEditing() || m_delegate->enterUnderWay(); }

bool BoundGrid::commitRow() {
    if (isEditing()) {
        if (QWidget* editor = m_delegate->openEditor()) {
            commitData(editor);
            if (m_storeRefused) return false;
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    // Also when the line was just left and its write is still queued.
    if (!m_model->hasPendingRow()) return true;
    const int column = std::max(col(), 0);
    const GridWrite w = m_model->commitNewRow();
    if (!w.written()) {
        reportRefusal(w);
        return false;
    }
    setCurrentIndex(m_model->index(w.position, column));
    return true;
}

void BoundGrid::cancelRow() {
    if (isEditing())
        if (QWidget* editor = m_delegate->openEditor())
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    m_storeRefused = false;
    m_model->discardNewRow();
}

void BoundGrid::deleteSelected() {
    if (!allowDelete()) return;
    QList<db::Bookmark> doomed = m_selBookmarks;
    if (doomed.isEmpty() && row() >= 0) doomed << bookmark();
    if (doomed.isEmpty()) return;
    const int at = std::max(row(), 0);
    const int column = std::max(col(), 0);
    const GridWrite w = m_model->deleteRecords(doomed);
    reportRefusal(w);
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(std::min(at, m_model->rowCount() - 1), column));
}

void BoundGrid::refresh() {
    if (db::DataSource* source = m_model->dataSource()) source->refresh();
}

void BoundGrid::keyPressEvent(QKeyEvent* event) {
    if (!isEditing()) {
        switch (event->key()) {
        case Qt::Key_Delete:
            if (allowDelete() && !m_selBookmarks.isEmpty()) {
                deleteSelected();
                return;
            }
            break;
        case Qt::Key_Escape:
            if (onNewRow() && m_model->hasPendingRow()) {
                m_model->discardNewRow();
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (onNewRow() && m_model->hasPendingRow()) {
                commitRow();
                return;
            }
            break;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void BoundGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    const auto& columns = m_model->columns();
    if (at.isValid() && at == currentIndex() && at.column() < columns.size() &&
        columns[at.column()].button &&
        BoundGridDelegate::buttonRect(visualRect(at)).contains(event->position().toPoint())) {
        if (m_model->hooks().buttonClick) m_model->hooks().buttonClick(at.column());
        return;
    }
    QTableView::mousePressEvent(event);
}

}  // namespace ordivo::ui
