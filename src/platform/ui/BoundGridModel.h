// The rows of a data source as a bound grid shows them: the grid's own columns over the
// recordset's fields, values formatted per column, and a new-row line at the end whose values
// wait until the row is written as a whole.
#pragma once

#include "platform/ui/GridColumn.h"
#include "platform/ui/GridHooks.h"
#include "platform/ui/GridWriter.h"

#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QPointer>

namespace ordivo::ui {

class BoundGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit BoundGridModel(QObject* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return m_source; }

    const QList<GridColumn>& columns() const { return m_columns; }
    // An empty table shows every field of whatever recordset the source holds, captioned with
    // its name, as the legacy grid did when no columns were laid out.
    void setColumns(const QList<GridColumn>& columns);
    void setColumn(int index, const GridColumn& column);
    GridHooks& hooks() { return m_hooks; }
    const GridPermissions& permissions() const { return m_permissions; }
    void setPermissions(const GridPermissions& permissions);

    // Rows that stand for records (the new-row line, when shown, follows them).
    int recordRows() const;
    bool isNewRow(int row) const { return m_newLine && row == recordRows(); }
    bool hasPendingRow() const { return !m_pending.isEmpty(); }
    // Writes the new-row line's values as one record; on success the rows are reloaded and the
    // result's position is the new record's.
    GridWrite commitNewRow();
    void discardNewRow();
    // Deletes the records, in turn, stopping at the first refusal; the rows are then reloaded.
    GridWrite deleteRecords(const QList<db::Bookmark>& bookmarks);
    // Makes the row of a record position present (more rows fetched as needed).
    void fetchTo(int position);
    db::Bookmark bookmarkAt(int row) const;
    int rowOfBookmark(db::Bookmark bookmark) const;  // -1 when it is not among the rows
    // The outcome of the last cell write through setData.
    const GridWrite& lastWrite() const { return m_last; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A typed cell: stored at once on a record, kept for the row on the new-row line.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QVariant storedValue(int row, int column) const;
    bool wantsNewLine() const;
    void updateNewLine();
    void reload();
    void connectSource();
    void sourceReset();

    QPointer<db::DataSource> m_source;
    QList<GridColumn> m_columns;
    GridHooks m_hooks;
    GridPermissions m_permissions;
    GridWriter m_writer{m_columns, m_hooks, m_permissions};
    db::Recordset m_cursor;      // reads bookmarks without moving the data source
    QMap<int, QVariant> m_pending;  // the new-row line's values by column
    bool m_newLine = false;
    bool m_autoColumns = true;
    GridWrite m_last;
};

}  // namespace ordivo::ui
