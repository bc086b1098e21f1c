// The size table's rules apart from its window: headings, cut of over-long labels, the code check.
#pragma once

#include <QString>

namespace ordivo::masterdata {

inline constexpr int kNumeroTaglie = 20;
// "Codice" for column 0, then "T01", "T0 2".."T0 9", "T 10".."T 20".
QString IntestazioneTaglia(int colonna);
// The field behind a column: IDTAGLIA, then T01..T20.
QString CampoTaglia(int colonna);
// A value whose trimmed length exceeds the field's size keeps its first characters as typed.
QString TroncaValoreTaglia(const QString& valore, int dimensione);
inline constexpr auto kCodiceTagliaNullo = "Non si può inserire una taglia con codice nullo";

}  // namespace ordivo::masterdata
