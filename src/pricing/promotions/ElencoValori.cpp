/*
 * Feeds a combo box from a snapshot recordset whose model passes rows on in chunks. Each load
 * swaps the recordset behind that model, and codes are read from the recordset's first column,
 * whatever column the box shows.
 */
#include "pricing/promotions/ElencoValori.h"

#include "platform/db/Database.h"

#include <QComboBox>

namespace ordivo::pricing {

ElencoValori::ElencoValori(QComboBox* box) : m_box(box)
{
    m_box->setModel(m_fonte.model());
}

void ElencoValori::carica(db::Database& db, const QString& sql, const QVariantList& parametri,
                          int colonnaTesto)
{
    const QSignalBlocker quieto(m_box);
    m_fonte.setRecordset(db.openRecordset(sql, db::RecordsetType::Snapshot, parametri));
    m_box->setModelColumn(colonnaTesto);
    m_box->setCurrentIndex(vuoto() ? -1 : 0);
}

void ElencoValori::svuota()
{
    const QSignalBlocker quieto(m_box);
    m_fonte.setRecordset(db::Recordset());
    m_box->setCurrentIndex(-1);
}

bool ElencoValori::vuoto() const { return m_box->count() == 0; }

QString ElencoValori::codice()
{
    const int riga = m_box->currentIndex();
    db::Recordset& rs = m_fonte.recordset();
    if (riga < 0 || !rs.isOpen() || riga >= rs.recordCount()) return {};
    // Box row and recordset position are mapped by the model, so the cursor moves before the value
    // is read.
    rs.setAbsolutePosition(m_fonte.model()->positionOfRow(riga));
    return rs.value(0).toString();
}

bool ElencoValori::posiziona(const QString& codice)
{
    db::Recordset& rs = m_fonte.recordset();
    if (!rs.isOpen()) return false;
    for (int pos = 0; pos < rs.recordCount(); ++pos) {
        rs.setAbsolutePosition(pos);
        if (rs.value(0).toString() != codice) continue;
        // The box may not hold this row yet, so it is fetched before being selected.
        m_fonte.model()->fetchTo(pos);
        m_box->setCurrentIndex(pos);
        return true;
    }
    return false;
}

}  // namespace ordivo::pricing
