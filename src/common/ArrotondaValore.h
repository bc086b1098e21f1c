// Money and quantity arithmetic: rounding, old-currency conversion, cascaded discounts,
// currency twins and numbers for report formulas.
#pragma once

#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ordivo::db {
class Recordset;
}

namespace ordivo::common {

// Fixed lire per euro.
inline constexpr double kLirePerEuro = 1936.27;
// At most this many terms in a cascaded discount text.
inline constexpr int kMaxTerminiSconto = 30;

// Rounds to `decimals` places, nearest; a half at the next place goes up (towards +infinity):
// 2.5 -> 3, -2.5 -> -2, 0.125 -> 0.13, -0.125 -> -0.12. Works on the decimal value the number
// prints as. Decimals below 0 raise the run time's error 5.
double ArrotondaValore(double value, int decimals);
// Any value: Null gives Null, a number held as text is read with the Italian comma, text that is
// no number raises the run time's type error (13). The result is a Double.
vb::Variant ArrotondaValore(const vb::Variant& value, int decimals);
namespace detail {
// The same rounding read off the value's text, as first written: slower, kept as the reference
// the number-only reading is checked against, and used where that one cannot tell.
double ArrotondaValoreTesto(double value, int decimals);
}  // namespace detail

// Lire to euro, with 5, 4, 3 or 2 decimals as |lire| is up to 9, 99, 999 or more.
double ConvertiLireInEuro(double lire);

// "10+5" -> 14.5: the terms applied one after another. Terms are read with the Italian comma;
// an empty or non-numeric term counts 0. More than 30 terms raise the run time's error 9.
double CalcolaScontoComposto(const QString& testo);
// Null counts as the empty text.
double CalcolaScontoComposto(const vb::Variant& testo);

// Writes SCONTOTESTO of the current row (in edit or add mode): with `accoda` set and a current
// value that is neither Null nor "0", current + "+" + testo; otherwise testo.
void AccodaScontoTesto(bool accoda, db::Recordset& rs, const QString& testo);

// For each name N: field N = field N_VAL x fattore (Null stays Null). Current row in edit/add.
void ConvertiCampiValuta(db::Recordset& rs, double fattore, const QStringList& campi);

// A number as a report formula reads it: "1" for exactly 1, else ten decimals with a point.
// (The report engine here always reads a point.)
QString FormattaNumeroFormula(float value);
// The same for a factor kept at double precision: "1" for exactly 1, else ten decimals.
QString FormattaNumeroFormula(double value);

}  // namespace ordivo::common
