// Document recounts live above the subsystems that change what documents hold: the program sets
// these; the recount of an invoice by totals left unset leaves such an invoice as it is.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace ordivo::db {
class Database;
class Recordset;
}

namespace ordivo::common {

// Recounts the stored invoice by totals with key idFattura in the given archive.
inline std::function<void(db::Database& db, qint32 idFattura)> ContaFatturaPerTotali;

// Recounts a stored document of kind "O" (VENDITE) or "F" (FATTURE), header positioned on its
// row, from the rows it holds now. A firm's deletion needs it: unset, that deletion throws and
// rolls back rather than leave documents of several firms with stale totals.
inline std::function<void(db::Database& db, const QString& kind, db::Recordset& header)>
    RicalcolaDocumentoMemorizzato;

}  // namespace ordivo::common
