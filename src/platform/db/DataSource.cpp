// Moves go through the recordset's own rules (3021 at the ends), then listeners hear of them.
#include "platform/db/DataSource.h"

#include "platform/db/Error.h"

namespace ordivo::db {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

void DataSource::setRecordset(Recordset recordset) {
    m_rs = std::move(recordset);
    m_model.setRecordset(m_rs);
    emit recordsetChanged();
    moved();
}

void DataSource::moved() { emit positionChanged(position()); }

void DataSource::moveFirst() {
    m_rs.moveFirst();
    moved();
}

void DataSource::moveLast() {
    m_rs.moveLast();
    moved();
}

void DataSource::moveNext() {
    m_rs.moveNext();
    moved();
}

void DataSource::movePrevious() {
    m_rs.movePrevious();
    moved();
}

int DataSource::position() const { return m_rs.isOpen() ? m_rs.absolutePosition() : -1; }

void DataSource::setPosition(int position) {
    m_rs.setAbsolutePosition(position);
    moved();
}

void DataSource::refresh() {
    if (!m_rs.isOpen()) return;
    const int before = position();
    m_rs.requery();
    if (before >= 0 && before < m_rs.recordCount()) m_rs.setAbsolutePosition(before);
    m_model.reload(m_rs);
    emit recordsetChanged();
    moved();
}

}  // namespace ordivo::db
