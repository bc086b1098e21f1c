// Definitive codes for the clients created on the device, carried into every returned table
// that refers to them.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::exchange::device {

// The new clients of the return database (state "N"), taken in order of their device code, get
// consecutive codes after the main archive's highest numeric client code (its highest code
// when none is a number, "00000000" when it has none), in one transaction on the return
// database. The empty text when done (or nothing
// to do); else why no code could be given, with nothing changed.
QString RicodificaNuoviClienti(db::Database& rientro, db::Database& principale);

}  // namespace ordivo::exchange::device
