// The search by field of the record cards: the criterion built from what the user typed, and
// the move through the card's record set that searches the whole list once.
#pragma once

#include <QString>

#include <optional>

namespace ordivo::db {
class Recordset;
}

namespace ordivo::common {

// A field whose name begins with "DATA" takes a date: on or after it when esatta, exactly it
// otherwise; nullopt when valore is no date. Other fields: equal to valore when esatta, else
// beginning with it. Values become literals, never SQL.
std::optional<QString> CriterioRicerca(const QString& campo, const QString& valore, bool esatta);
// esatta: the first row of the order; otherwise the next row (previous with indietro) meeting
// the criterion, continuing from the other end so the current row comes last. False: no move.
bool TrovaNelGiro(db::Recordset& rs, const QString& criterio, bool indietro, bool esatta);

}  // namespace ordivo::common
