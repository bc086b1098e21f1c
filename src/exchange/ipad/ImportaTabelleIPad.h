// The master data of the app's data file merged into the archive: code tables, products,
// contacts and firms, then clients with their destinations and terms.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace ordivo::exchange::ipad {

class StrutturaIPad;

// What the reading steps work through: the archive, the app's file open read-only, the map.
struct LetturaIPad {
    db::Database& principale;
    db::Database& archivio;
    const StrutturaIPad& struttura;
    std::function<void()> tick;  // between rows
};

// The app's tables the code-table step needs; a file without one of them is not the app's.
QStringList TabelleNecessarieIPad();

// Tables CATEGORIE to MANDANTI. Each admitted row updates the archive row of its key or adds
// one; nothing is deleted. The caller holds the transaction: a row the archive refuses
// throws ordivo::Error naming the table, the row and the archive's reason.
void ImportaTabelleIPad(const LetturaIPad& lettura);
// Tables CLIENTE, DESTINAZIONI and RELAZIONI, by the same rules; a table the file lacks is
// skipped.
void ImportaClientiIPad(const LetturaIPad& lettura);

}  // namespace ordivo::exchange::ipad
