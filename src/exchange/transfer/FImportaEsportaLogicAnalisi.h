// The description of a transfer file the information mode shows before an import.
#pragma once

#include <QString>

namespace ordivo::exchange {

// The report of the file at percorso (creation moment, tables with their row counts, notes)
// into testo; false with messaggio set, and testo untouched, when the file cannot be read.
bool AnalizzaFile(const QString& percorso, QString& testo, QString& messaggio);

}  // namespace ordivo::exchange
