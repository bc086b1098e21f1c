// Cell values of a bound grid: stored values as shown and edited, typed text as stored.
#pragma once

#include <QString>
#include <QVariant>

namespace ordivo::db { struct Field; }

namespace ordivo::ui {

// The text a cell shows: the column's Format pattern when it has one, else the value as CStr
// writes it (Italian comma, dd/mm/yyyy dates); Null shows nothing.
QString cellText(const QVariant& value, const QString& numberFormat);
// The text an editor starts from: the value as CStr writes it, whatever the column's format.
QString editText(const QVariant& value);
// What a typed text stores in the field: a blank text Null; other text unchanged; for numbers,
// dates and Yes/No the Italian reading; a text that does not read is handed on as typed, so
// the engine refuses it with its own conversion error.
QVariant typedValue(const QVariant& typed, const db::Field& field);

}  // namespace ordivo::ui
