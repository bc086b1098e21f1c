// The per-user lists of the most recently used values.
#pragma once

#include <QString>

namespace ordivo::settings { class UserStore; }

namespace ordivo::common {

// Puts value at the top ("Pos0") of the list in section listName of the per-user store; a value
// already listed moves up, a new one pushes the others down and the fifth drops off. Any failure
// to read or write the store is ignored: the list is a convenience.
void AggiornaElencoRecenti(const QString& listName, const QString& value);
void AggiornaElencoRecenti(settings::UserStore& store, const QString& listName,
                           const QString& value);

}  // namespace ordivo::common
