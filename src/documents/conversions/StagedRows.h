// Rows of a document staged in the user's scratch database, written through the archive's
// connection so that one transaction covers both files.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace ordivo::documents {

// A staged table as the archive's connection names it: "DETT_ORD IN '<scratch file>'".
QString stagedTable(const db::Database& scratch, const QString& table);

// Attaches the file of a staged table; run it before the transaction begins, since a file
// cannot be attached inside one.
void attachStaged(db::Database& main, const QString& table);

// One row added to a table (staged or not), the fields by name.
void insertRow(db::Database& db, const QString& table, const QVariantMap& fields);

// The fields set on the rows the condition picks; returns how many.
int updateRows(db::Database& db, const QString& table, const QVariantMap& fields,
               const QString& condition, const QVariantList& keys);

}  // namespace ordivo::documents
