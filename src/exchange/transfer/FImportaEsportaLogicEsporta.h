// The export into a transfer file: chosen tables whole and filtered, or a period's orders or
// invoices with their rows. The file appears at its path only when it is complete.
#pragma once

#include "exchange/transfer/FImportaEsportaLogic.h"

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::exchange {

inline constexpr const char* kNoteProperty = "Annotazioni";

// Writes the file at percorso (which must not exist). False with messaggio set when anything
// fails; nothing is then left at percorso, nor beside it.
bool EsportaDati(db::Database& main, const QString& percorso, const SceltaEsportazione& scelta,
                 QString& messaggio);

// The period's headers of main into the file's empty VENDITE (FATTURE), then their rows,
// then the agency's commissions blanked when asked; raises what fails.
void EsportaOrdini(db::Database& main, const QString& file, const SceltaEsportazione& scelta);
void EsportaFatture(db::Database& main, const QString& file, const SceltaEsportazione& scelta);

}  // namespace ordivo::exchange
