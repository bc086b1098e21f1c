// Loosely typed values (fields, cells, run-time variants) read as numbers with a fallback.
#pragma once

#include "platform/vb/Variant.h"

#include <QVariant>

namespace ordivo::common {

// The value as a single-precision number, or `predefinito` when it is Null or not numeric (empty
// text, a word, a date). Empty counts 0, True -1, text is read with the Italian comma. Every
// result is rounded to the nearest single: 0.1 gives 0.100000001490116. A magnitude beyond the
// single range raises the run time's overflow (6).
float LeggiValoreNumerico(const vb::Variant& value, float predefinito);
// A field's value as a recordset hands it over (an invalid QVariant is Null).
float LeggiValoreNumerico(const QVariant& value, float predefinito);

// The same reading at double precision, for values that must not lose digits through a single:
// record keys, counters and amounts from 131,072 upward.
double readNumberExact(const vb::Variant& value, double fallback);
double readNumberExact(const QVariant& value, double fallback);

// A Single field holds about seven digits (200,000.01 is kept as 200,000.015625): a figure also
// kept whole in a Double field beside it counts, while the Single still holds it as a Single.
// The Single's value when the whole one is Null or another figure.
double wholeFigure(double single, const QVariant& whole);

}  // namespace ordivo::common
