// The copy of a row of the app's data file into a row of the archive through the field map.
#pragma once

#include "platform/db/FieldType.h"
#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace ordivo::exchange::ipad {

class StrutturaIPad;

// What a value of the app's file stores into a field of the type and size (the Text width):
// nothing when the field keeps what it holds.
std::optional<QVariant> ValoreDaIPad(const QVariant& valore, db::FieldType tipo, int dimensione);

// What a number the field cannot hold does: the field keeps what it holds, or the row is
// refused (error 6 naming the field and the value).
enum class FuoriLimiti { Lascia, Rifiuta };

// The same, refused as above when the value is a number out of the field's range.
std::optional<QVariant> ValoreDaIPad(const QVariant& valore, db::FieldType tipo, int dimensione,
                                     const QString& campo, FuoriLimiti fuori);

// Copies every column of the app's current row that the map's table maps onto a field of the
// main row (new or being edited); the caller saves the row. Key, counter and product price
// fields are never taken from the file, and a column the field refuses leaves it as it was,
// unless a number out of range is to refuse the row.
void CopiaCampiIPad(const db::Recordset& ipad, db::Recordset& principale, const QString& tabella,
                    const StrutturaIPad& struttura, FuoriLimiti fuori = FuoriLimiti::Lascia);

// The calendar date a value of the file holds: a date, or a text that reads as one
// ("2021-03-25"); nothing otherwise.
std::optional<QDate> DataDaIPad(const QVariant& valore);

}  // namespace ordivo::exchange::ipad
