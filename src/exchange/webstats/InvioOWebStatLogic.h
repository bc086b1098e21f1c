// The web-statistics copy apart from its window: the customer code kept in the settings file,
// its checks, the period and the build of the copy from the template.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace ordivo::exchange::webstats {

inline constexpr int kMaxCodice = 8;

// [OWebStat] Codcli of the settings file as stored (no escapes), at most 8 characters, trimmed,
// a trailing NUL dropped.
QString LeggiCodiceCliente(const QString& fileIni);
// Stores the code as typed when it is one the build accepts; false when it was not stored.
bool ScriviCodiceCliente(const QString& fileIni, const QString& codice);

// "Manca il codice cliente" for a code shorter than 4 characters once trimmed, or one that
// would take the copy's name out of its folder; nothing for a good one.
std::optional<QString> ControllaCodice(const QString& codice);

// 1 January of the third year before oggi.
QDate InizioPeriodo(const QDate& oggi);

// "OWebStat" + the code as typed + ".mdb" in cartella.
QString PercorsoOWebStat(const QString& cartella, const QString& codice);

// Step i of n done (before the first table, i is 0).
using AvanzamentoWebStat = std::function<void(int i, int n)>;

// Builds the copy for the code from the template: an earlier copy of that code is replaced,
// the nineteen tables are filled from archivio with the rows from inizio on, stamped with the
// code as typed. The copy is written under a working name and takes its own when whole, so on
// a failure (or a build cut short) no half-built copy stands under that name; the error passes
// on. Gives the copy's path. The code must have passed ControllaCodice.
QString GeneraOWebStat(db::Database& archivio, const QString& modello, const QString& cartella,
                       const QString& codice, const QDate& inizio,
                       const AvanzamentoWebStat& avanzamento = {});

}  // namespace ordivo::exchange::webstats
