// The return database's template: the device's tables, shaped from the main archive's
// definitions, each with the row state the device sets.
#pragma once

#include <QString>
#include <QStringList>

namespace ordivo::exchange::device {

inline constexpr const char* kFileVuotoPPC = "FileVuotoPPC.db";
inline constexpr const char* kRientroPPC = "RientroPPC.db";
inline constexpr const char* kRientroTxt = "Rientro.txt";

// The tables the device returns, in the order of the wizard's entries.
const QStringList& tabelleRientro();

// Writes the template at path (which must not exist): every table of tabelleRientro() with the
// main table's fields, no index, no counter, plus the text STATO_ESPORTAZIONE.
void creaFileVuotoPPC(const QString& path);

}  // namespace ordivo::exchange::device
