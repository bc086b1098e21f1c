// Values between a field's storage and what callers read and write.
#pragma once

#include "platform/db/Field.h"

#include <QVariant>

namespace ordivo::db::internal {

// What a recordset returns for a stored value of this field type.
QVariant fromStorage(QVariant stored, FieldType type);
// What is stored for a value written into this field: Single through float, Currency to four
// decimals, whole numbers rounded half to even, Yes/No as -1/0 (Null as 0), dates as day numbers.
// Throws 3421 when the value cannot become the field's type.
QVariant toStorage(const QVariant& value, const Field& field);
// A literal default ("N", 0, True) as the value a new row starts with; Null when none.
QVariant defaultValue(const Field& field);
// Ordering as the engine sorts: Null first, numbers by value, text without regard to ASCII case.
int compareValues(const QVariant& a, const QVariant& b);

}  // namespace ordivo::db::internal
