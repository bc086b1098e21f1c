// The client and the destination of a catalogue order: found in the archive by the catalogue's
// data, or created from it.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <optional>

namespace ordivo::exchange::catalogue {

// The client whose VAT number is field 4 of the client record (the database compares, without
// regard to case); the first by code when several share it. Nothing is written.
std::optional<QString> ClientePerPartitaIva(db::Database& db, const QString& recordCliente);

// The client of the VAT number, or a new one from the record's fields under the first free
// code after the highest (numbers compared by value). Throws db::Error when no code is left.
QString TrovaOCreaCliente(db::Database& db, const QString& recordCliente);

// The client's destination with the record's name, address and town (exactly, case counting,
// each as it would be stored), or a new one numbered after the highest (1 for the first).
int TrovaOCreaDestinazione(db::Database& db, const QString& recordDestinazione,
                           const QString& codCli);

}  // namespace ordivo::exchange::catalogue
