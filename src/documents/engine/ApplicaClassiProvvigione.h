// Commission rates of a document row from its firm's commission classes.
#pragma once

namespace ordivo::db {
class Database;
class Recordset;
}

namespace ordivo::documents {

class RowRecord;

// Finds the class of the row (product, else line, else firm; CLASSIPROV of `principale`), the band
// of its net price or of its discount off PREZZO_VAL, and writes the band's rates into the row:
// PROVV unless `mantieniProvvAgenzia`, and PROVSUBP (0 for a client the firm serves directly).
// No class: the row keeps its rates. The row is in edit mode and the caller stores it. A step that
// fails is skipped, as the rest still gives a usable row.
void ApplicaClassiProvvigione(db::Database& principale, db::Recordset& riga, float prezzoNetto,
                              bool mantieniProvvAgenzia);
// The same on a row the recalculation holds as plain values.
void ApplicaClassiProvvigione(db::Database& principale, RowRecord& riga, float prezzoNetto,
                              bool mantieniProvvAgenzia);

}  // namespace ordivo::documents
