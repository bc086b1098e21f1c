// Data fixes of the first series that rewrite texts and dates in place.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::schema {

// Every occurrence of oldText in table.field replaced by newText (exact, case-sensitive).
void SostituisciTestoCampo(db::Database& db, const QString& table, const QString& field,
                           const QString& oldText, const QString& newText);
// The invoice's date onto its rows where they differ.
void AllineaDataDettFat(db::Database& db);
// Product codes upper-cased in the eleven tables that hold them.
void ConvertiCodiciProdottoMaiuscolo(db::Database& db);

}  // namespace ordivo::schema
