// Adding a missing table or field to an archive, leaving what exists untouched, so an upgrade
// step can run again safely.
#pragma once

#include "platform/db/FieldType.h"
#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::schema {

// Runs createStatement and then indexStatement (when not empty) in one transaction, only when
// the main archive lacks the table. An error rolls both back and reaches the caller.
bool CreaTabellaSeManca(const QString& table, const QString& createStatement,
                        const QString& indexStatement);
// The same on a connection the caller holds, inside the caller's transaction when one is open.
bool CreaTabellaSeManca(db::Database& db, const QString& table, const QString& createStatement,
                        const QString& indexStatement);

// Adds the field when the table lacks one of that name (whatever type or size the existing
// one has). databaseFile: empty for the main archive, the scratch database's name in any case
// for the per-user scratch database, any other name for that file in the data folder. Text
// size 0 means 1. With fill, every existing row gets fillValue, read for the field's type
// (dates day first, Yes/No as the run time reads a truth value).
bool AggiungiCampoSeManca(const QString& table, const QString& field, db::FieldType type,
                          int size, bool allowEmpty, bool fill, const QString& fillValue,
                          const QString& databaseFile = {});
// The same on a connection the caller holds (the file it is open on).
bool AggiungiCampoSeManca(db::Database& db, const QString& table, const QString& field,
                          db::FieldType type, int size, bool allowEmpty, bool fill,
                          const QString& fillValue);

// Creates the indexes the definition gained after archives were already in use (those the
// dashboard's lists read a period through) where the archive lacks them. True when it created
// any: the planner's statistics are then worth gathering again.
bool addLaterIndexes(db::Database& main);

// Makes unique the indexes the definition made unique later (a campaign's code), where the
// archive's rows do not already repeat a key. True when it changed any.
bool makeLaterIndexesUnique(db::Database& main);

// Adds the fields the definition gained after archives were already in use (the agent list's
// commissions, limits and zone, the agency's province) where the archive lacks them; the rows
// stay as they are, the new fields empty. True when it added any.
bool addLaterFields(db::Database& main);

}  // namespace ordivo::schema
