// A recordset as a Qt table model for bound grids: one row per record, one column per field,
// rows handed to the view in chunks as it scrolls.
#pragma once

#include "platform/db/Recordset.h"

#include <QAbstractTableModel>
#include <QString>

namespace ordivo::db {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject* parent = nullptr);

    // Shows the rows of recordset (a clone is kept, so the caller's cursor does not move).
    void setRecordset(const Recordset& recordset);
    void clear();
    // After the rows changed underneath (requery, rows added or deleted through the recordset).
    void reload(const Recordset& recordset);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes through the recordset at once. A refused write returns false and reports the
    // engine error through writeFailed (Qt models cannot throw into views).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Hands the view every row up to row at once (the grid standing on the last record).
    void fetchTo(int row);

    // The record position (AbsolutePosition) shown on a model row, and back.
    int positionOfRow(int row) const { return row; }
    void setFieldCaption(int field, const QString& caption);

signals:
    void writeFailed(int number, const QString& description);

private:
    Recordset m_rs;
    int m_shown = 0;  // rows handed to the view so far
    QStringList m_captions;
};

}  // namespace ordivo::db
