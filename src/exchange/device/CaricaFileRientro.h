// The return file brought from the device and loaded into the return database.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::ui { class Prompter; }

namespace ordivo::exchange::device {

// Recreates the return database at percorsoDb from the template and loads the text file into it
// in one transaction, then gives each order row its header's client, date and number. A
// missing text file leaves the database empty; a refused line leaves it empty too and gives
// the message naming the line. The empty text when all went in (or there was nothing to load).
QString CaricaFileRientro(const QString& percorsoDb, const QString& percorsoModello,
                          const QString& percorsoTesto);

// Copies Rientro.txt from the device into the program folder, loads it into RientroPPC.db
// there and opens that as rientro (closed first when open). A refused file is told through
// prompter; rientro stays closed only when the return database cannot be made.
bool RiceviDatiDispositivo(db::Database& rientro, ui::Prompter& prompter);

}  // namespace ordivo::exchange::device
