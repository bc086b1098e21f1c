// A data source as bound controls use it: it owns a recordset, moves through it and tells its
// binders when the current record or the whole set changes.
#pragma once

#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"

#include <QObject>

namespace ordivo::db {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);

    void setRecordset(Recordset recordset);
    Recordset& recordset() { return m_rs; }
    bool isOpen() const { return m_rs.isOpen(); }
    // The rows as a table model for a grid; it follows setRecordset and refresh.
    RecordsetModel* model() { return &m_model; }

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // AbsolutePosition, -1 when there is no current record.
    int position() const;
    void setPosition(int position);
    // Requeries and returns to the same record where it still exists.
    void refresh();

signals:
    void recordsetChanged();
    void positionChanged(int position);

private:
    void moved();

    Recordset m_rs;
    RecordsetModel m_model;
};

}  // namespace ordivo::db
