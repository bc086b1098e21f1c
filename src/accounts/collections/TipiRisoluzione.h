// The resolution types' drop-down list of the collection windows, ordered by description.
#pragma once

#include "accounts/collections/FSaldaPartiteLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <optional>

namespace ordivo::accounts {

// Fills the list from TIPRISOL with its first type chosen; choosing one moves the source too.
void CaricaTipiRisoluzione(db::Database& db, db::DataSource& tipi, QComboBox& lista);
// The chosen type; none when TIPRISOL is empty.
std::optional<TipoRisoluzione> TipoScelto(db::DataSource& tipi, const QComboBox& lista);
// Chooses the type of that code; the list stays as it is when there is none.
void ScegliTipo(db::DataSource& tipi, QComboBox& lista, const QString& codice);

}  // namespace ordivo::accounts
