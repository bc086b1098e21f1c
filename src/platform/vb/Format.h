// Format: numbers, dates and texts written through a pattern, with Italian separators and names.
#pragma once

#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

namespace ordivo::vb {

// Patterns as the run time reads them: named formats ("General Number", "Standard", "Fixed",
// "Percent", "Scientific", "Short Date", "Medium Date", "Long Date", "Long Time", "Short Time",
// "Yes/No", "True/False", "On/Off"), number sections "positive;negative;zero;null" with 0 # . , %
// E+ and escapes, and date patterns (d dd ddd dddd m mm mmm mmmm yy yyyy q w ww y h hh n nn s ss
// AM/PM, / and :). Number rounding is half away from zero on the printed decimal value. A pattern
// uses "." and "," as placeholders; the output has the Italian "," and ".". Null gives "" (or the
// fourth section); text that reads as a number or date is formatted as one.
QString Format(const Variant& value, const QString& pattern = QString());

// The texts a pattern writes for its widest values, for sizing what shows them: a number
// pattern's with every digit placeholder of its first section a 9, positive and negative; a date
// pattern's on every month and weekday, at a two-digit day and hour. None for a text pattern or
// the empty one, whose width is the value's own.
QStringList widestFormatted(const QString& pattern);

}  // namespace ordivo::vb
