// Creating the archive files from the one schema definition: the main archive, the per-user
// scratch database and the saved-query database.
#pragma once

#include "schema/TableSpec.h"

#include "platform/db/Forward.h"
#include "platform/db/Relation.h"
#include "platform/db/TableDef.h"

#include <QString>

namespace ordivo::schema {

// The engine's form of a definition (fields, indexes); properties and relations are set apart.
db::Field toField(const FieldSpec& spec);
db::TableDef toTableDef(const TableSpec& spec);
db::Relation toRelation(const RelationSpec& spec);

// The shape a staged copy of a main table takes in the scratch database: same fields, types,
// sizes and indexes (ascending, with their primary and unique flags), every text accepting the
// empty text, no AutoNumber, and nothing else (defaults, required, ignore-nulls, properties);
// the copy of FATTURE also holds QTA, a due date's collected share.
db::TableDef scratchCopyOf(const db::TableDef& source);

// The shape a table takes in a transfer file: the fields in order with their types, sizes and
// AutoNumber, every text and memo accepting the empty text, and nothing else (no index,
// default, required flag, property or relation), so the rows of any installation go in.
db::TableDef transferCopyOf(const db::TableDef& source);

// Creates the table with its indexes and user-defined properties.
void createTableFromSpec(db::Database& target, const TableSpec& spec);

// A new main archive at path (which must not exist) at the current schema version: every main
// table, the relations, and the rows a current archive holds (the agency row carrying the
// version, the unknown activity type "000").
void createMainArchive(const QString& path);

// A new scratch database: its own work tables (CONFIG with its one row) and the staged copies
// of main tables, shaped as the definition gives them.
void createScratchDatabase(const QString& path);

// A new saved-query database.
void createQueryDatabase(const QString& path);

}  // namespace ordivo::schema
