// The recount of an invoice entered by totals lives above the engine that recounts the other
// documents: the program sets it; until it is set, such an invoice is left as it is.
#pragma once

#include <QtGlobal>

#include <functional>

namespace ordivo::db {
class Database;
}

namespace ordivo::common {

// Recounts the stored invoice by totals with key idFattura in the given archive.
inline std::function<void(db::Database& db, qint32 idFattura)> ContaFatturaPerTotali;

}  // namespace ordivo::common
