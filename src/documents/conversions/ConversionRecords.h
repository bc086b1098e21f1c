// Records copied field by field between documents: values read by name in upper case, written
// to a new row with the fields a conversion sets itself and the ones that start empty.
#pragma once

#include "platform/db/Forward.h"

#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace ordivo::documents {

// The current record's values keyed by upper-case field name.
QVariantMap valoriRecord(const db::Recordset& rs);

// Visits every field of the row being added: propri (upper-case names) first, then the names in
// vuoti stay at their defaults, every other field takes the source's value of the same name.
// AutoNumber fields are left to the table.
void copiaCampi(const QVariantMap& sorgente, db::Recordset& nuova, const QVariantMap& propri,
                const QSet<QString>& vuoti);

QString testo(const QVariant& v);    // Null: ""
float numero0(const QVariant& v);    // Null or not numeric: 0

}  // namespace ordivo::documents
