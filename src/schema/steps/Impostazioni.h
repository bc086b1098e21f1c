// Small steps of the middle versions: saved layouts dropped, interests given their product's
// firm, the report work table rebuilt.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::schema {

// Removes a section of the user's settings; a missing one is no error.
void CancellaSezioneRegistro(const QString& section);
// Interest rows naming a product but no firm take the firm of the product's first row in
// PROCOD order, as product rules ("P").
void AssegnaDittaProdInt(db::Database& db);
// APPO1 of the user's report database made anew, empty, in the shape of that version.
void RicreaAppo1Stampe();

}  // namespace ordivo::schema
