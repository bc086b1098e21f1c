// Which table of the archive fills which table of the iPad app's data file.
#pragma once

#include <QString>

#include <span>

namespace ordivo::exchange::ipad {

struct RigaMappaTabelle {
    const char* principale;  // the archive's table, as the field map names it
    const char* ipad;        // the app's table it fills
    char tipo;               // 'T' base table, 'C' clients, 'P' products and firms, 'F' orders
};

// The thirteen rows, in their fixed order.
std::span<const RigaMappaTabelle> CaricaMappaTabelle();

// The app's table filled from the archive's table; empty for a table the map does not hold.
QString TabellaIPad(const QString& principale);

}  // namespace ordivo::exchange::ipad
