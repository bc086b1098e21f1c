// Writes of a recordset's row into one of its base tables.
#pragma once

#include "platform/db/internal/RowStore.h"

#include <utility>
#include <vector>

namespace ordivo::db::internal {

class DatabaseState;

// A field of the base table (its position in the definition) and the value to store.
using FieldChanges = std::vector<std::pair<int, QVariant>>;

// stored, when given, receives every field of the new row as stored (AutoNumber included).
qint64 insertRow(DatabaseState& db, const BaseTable& base, const FieldChanges& changes,
                 std::vector<QVariant>* stored = nullptr);
void updateRow(DatabaseState& db, const BaseTable& base, qint64 rowid,
               const FieldChanges& changes);
void deleteRow(DatabaseState& db, const BaseTable& base, qint64 rowid);
// The stored values of every field of the table for one row.
std::vector<QVariant> readRow(DatabaseState& db, const BaseTable& base, qint64 rowid);
// The row of base that holds these values; 3167 when it is gone.
qint64 locateRow(DatabaseState& db, const BaseTable& base, const RowStore& store,
                 const Row& row);
// Writes the changes into the row of base that holds row's values (see locateRow).
void editRow(DatabaseState& db, const BaseTable& base, const RowStore& store, const Row& row,
             const FieldChanges& changes);
// The next AutoNumber value a new row of table would take, without taking it.
QVariant peekCounter(DatabaseState& db, const QString& table, const QString& field);

}  // namespace ordivo::db::internal
