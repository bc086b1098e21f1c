// Steps that change existing columns: a type, and the empty-text permission of whole tables.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::schema {

// ALTER TABLE table ALTER COLUMN field type; the engine converts the stored values. The names
// and the type word come from the catalogue, never from outside.
void ModificaTipoColonna(db::Database& db, const QString& table, const QString& field,
                         const QString& type);

// Every text and memo field of VARIANTI, then VARIANTIBASE (or VENDITE) accepts the empty text.
void ConsentiTestiVuotiVarianti(db::Database& db);
void ConsentiTestiVuotiVendite(db::Database& db);
// The same for every table of the archive.
void ConsentiTestiVuoti(db::Database& db);

}  // namespace ordivo::schema
