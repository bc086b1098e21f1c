// The notepad's text, one for the whole agency, kept whole in the agency row's NOTE memo.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace ordivo::shell {

// NOTE of the agency's first row, Null included; nullopt when the table has no row.
// Engine errors are raised.
std::optional<QVariant> LeggiNoteAgenzia(db::Database& db);

// Writes the whole text into NOTE of the first row; an empty text stays empty, not Null.
void SalvaNoteAgenzia(db::Database& db, const QString& testo);

}  // namespace ordivo::shell
