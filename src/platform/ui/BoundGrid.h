// A grid bound to a data source: the legacy data-bound grid's behaviour on a QTableView.
// Columns come from a column table; edits go back through the recordset with the window's hooks
// around them; a refused write shows the engine's message and the edit stays open. Click,
// double-click and key events are the view's own signals and events.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/GridHooks.h"

#include "platform/db/Recordset.h"

#include <QList>
#include <QTableView>

namespace ordivo::ui {

class BoundGridDelegate;
class BoundGridModel;
struct GridWrite;

class BoundGrid : public QTableView {
    Q_OBJECT
public:
    explicit BoundGrid(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;

    // The column table.
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const;
    void setColumn(int index, const GridColumn& column);
    GridHooks& hooks();

    void setAllowUpdate(bool allow);
    void setAllowAddNew(bool allow);
    void setAllowDelete(bool allow);
    bool allowUpdate() const;
    bool allowAddNew() const;
    bool allowDelete() const;

    // The current record's position, -1 on the new-row line or with no current row.
    int row() const;
    int col() const;
    bool onNewRow() const;
    // The current record's bookmark; moving to one makes its record current.
    db::Bookmark bookmark() const;
    void setBookmark(db::Bookmark bookmark);
    // Rows picked with the row selectors, in the order they were picked.
    const QList<db::Bookmark>& selBookmarks() const { return m_selBookmarks; }
    void clearSelBookmarks();
    // Unpicks the i-th picked row (the selection of that row goes too).
    void removeSelBookmark(int i);

    bool isEditing() const { return state() == EditingState; }
    // A cell is being edited, or the Enter that stored its editor is still on its way to the
    // window: a window's own Enter leaves such a key to the cell.
    bool enteringCell() const;
    // Writes the new-row line when it holds values; false when the write was refused.
    bool commitRow();
    // Drops an open edit and the new-row line's values, writing nothing.
    void cancelRow();
    // Deletes the rows picked with the row selectors (the current record when none is picked).
    void deleteSelected();
    // Requeries the data source and shows its rows again, on the same record where it is left.
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void reportRefusal(const GridWrite& write);
    void leaveNewRow(int targetRow, int targetColumn);
    void followSelection();
    void syncPosition(int row);
    void followSource(int position);
    void applyColumnLayout();
    // Pixels a cell needs for the format's widest value in the grid's font; 0 for no format.
    int formatWidth(const QString& numberFormat) const;
    // The next visible, unlocked column after the given one, or -1.
    int nextEditableColumn(int after) const;

    BoundGridModel* m_model = nullptr;
    BoundGridDelegate* m_delegate = nullptr;
    QList<db::Bookmark> m_selBookmarks;
    bool m_storeRefused = false;
    bool m_committing = false;
    bool m_syncing = false;  // the grid and its data source are being put on one record
    bool m_restoring = false;
};

}  // namespace ordivo::ui
