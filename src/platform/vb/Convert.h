// Conversions between sub-types with the run time's rounding, range checks and Italian text rules.
#pragma once

#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string_view>

namespace ordivo::vb {

// Conversions raise 94 for Null, 13 for text that does not read as the type, 6 out of range.
// Whole-number conversions round half to even; text is read with the Italian decimal comma and
// thousands dot ("1.234,5"), True is -1 and Empty is 0 or "".
std::uint8_t CByte(const Variant& value);
std::int16_t CInt(const Variant& value);
std::int32_t CLng(const Variant& value);
float CSng(const Variant& value);
double CDbl(const Variant& value);
Currency CCur(const Variant& value);
QString CStr(const Variant& value);
double CDate(const Variant& value);  // the date serial
bool CBool(const Variant& value);

// Int rounds down, Fix towards zero; both keep the sub-type (text becomes Double), Null stays
// Null.
Variant Int(const Variant& value);
Variant Fix(const Variant& value);
double Int(double value);
double Fix(double value);

// Half to even on the decimal value the number prints as (15 significant digits), so
// Round(2.675, 2) is 2.68 and Round(2.665, 2) is 2.66. Decimals below 0 are error 5.
Variant Round(const Variant& value, int decimals = 0);
double Round(double value, int decimals = 0);

Variant Abs(const Variant& value);
Variant Sgn(const Variant& value);  // Integer -1, 0, 1

// Reads a leading number with a decimal point only, skipping blanks, tabs and line feeds, and
// stops at the first character it cannot read: "12,5" gives 12. Also &H and &O prefixes.
double Val(const QString& text);
double ValUtf8(std::string_view text);  // the same rule over UTF-8 text
double Val(const Variant& value);  // Null: 94
// The number as text with a decimal point and a leading blank for non-negative values.
QString Str(const Variant& value);

bool IsNumeric(const Variant& value);
bool IsDate(const Variant& value);
inline bool IsNull(const Variant& value) { return value.isNull(); }
inline bool IsEmpty(const Variant& value) { return value.isEmpty(); }
// Nz: the value, or the replacement when it is Null.
Variant Nz(const Variant& value, const Variant& ifNull = Variant());

// Text to number as CDbl reads it: optional blanks and sign, Italian comma, thousands dots in the
// whole part, exponent, &H/&O; nothing when the text does not read as a number.
std::optional<double> parseNumber(QStringView text);
// A number as typed into a grid cell or written into a formula text: a sign, digits with one
// point or comma as the decimal sign, an exponent; blanks around. Nothing else reads, "inf" and
// "nan" included, as the language raises type mismatch for them.
std::optional<double> parseTypedNumber(QStringView text);
// Text to date serial as CDate reads it: day/month/year (month/day when the day order cannot be
// a date), two-digit years 30-99 as 19xx, month names, an optional time; nothing otherwise.
std::optional<double> parseDate(QStringView text);

// A number as CStr writes it: at most 15 (Single: 7) significant digits, Italian comma,
// scientific for large and tiny values ("1E+15").
QString numberText(double value);
QString singleText(float value);
// A date serial as CStr writes it: "dd/mm/yyyy", "hh:mm:ss" or both.
QString dateText(double serial);

}  // namespace ordivo::vb
