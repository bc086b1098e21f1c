// The general import: the chosen tables of a transfer file merged or replaced in one
// transaction, the backup taken before it and the reference its restore finds.
#pragma once

#include "exchange/transfer/ImportLog.h"

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ordivo::exchange {

// Runs one table's import work; the window shows its progress around it.
using LavoroTabella = std::function<bool(const Avanzamento& av)>;
using EsecutoreTabella = std::function<bool(const LavoroTabella& lavoro)>;

// Every chosen table of the file (names compared exactly), headers before their rows; one
// transaction for the whole run. False with pMsg when the file holds none of them or a table
// was refused (then nothing of the run is kept).
bool ImportaDati(db::Database& db, const QString& path, const QStringList& scelte, int pFlag,
                 const QString& codAgente, ImportLog& log, QString& pMsg,
                 const EsecutoreTabella& esegui = {});

// The run's closing block of the log after a transfer file.
void ChiusuraLogOvy(ImportLog& log, const QString& path, const QDateTime& quando);

inline constexpr const char* kNomeBackUp = "BackUpDb.tbk";
inline constexpr const char* kBackUpPath = "BackUpPath";

// The backup file of the archive at location: beside the file, or in the data folder for a
// server archive.
QString PercorsoBackUp(const QString& location);

// The message when free bytes cannot hold the archive's size; nothing when they can.
std::optional<QString> ControllaSpazio(double libero, qint64 dimensione);

// The main archive's reference to its backup; nothing when it has none.
std::optional<QString> LeggiBackUpPath(db::Database& db);
void ScriviBackUpPath(db::Database& db, const QString& path);

// A consistent copy of the open archive at location into target, replacing it only once whole;
// empty text when done, else what went wrong.
QString CopiaBackUp(const QString& location, const QString& target);

}  // namespace ordivo::exchange
