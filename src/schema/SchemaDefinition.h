// The one definition of every table the system stores, with lookups by file and by name.
#pragma once

#include "schema/TableSpec.h"

#include <span>
#include <string_view>
#include <vector>

namespace ordivo::schema {

// The schema version an archive built from these definitions carries in AGENZIA.VERSDB.
inline constexpr std::string_view VersioneSchema = "A.A213";

// Every table of every file, grouped as defined.
const std::vector<const TableSpec*>& allTables();

std::vector<const TableSpec*> tablesOf(DatabaseFile file);
std::vector<const TableSpec*> mainTables();
std::vector<const TableSpec*> scratchTables(); // the scratch database's own tables
std::vector<const TableSpec*> queryTables();

// Main tables that the scratch database holds empty copies of (same fields and indexes,
// AutoNumber turned into a plain Long so a staged document keeps its identifier).
std::span<const std::string_view> scratchCopiedTables();

// Relations the engine enforces; every other join is kept by the program itself.
std::span<const RelationSpec> relations();

// Names compare without regard to case, as the engine does; nullptr when absent.
const TableSpec* findTable(std::string_view name, DatabaseFile file = DatabaseFile::Main);
const FieldSpec* findField(const TableSpec& table, std::string_view name);
const IndexSpec* findIndex(const TableSpec& table, std::string_view name);
const IndexSpec* primaryIndex(const TableSpec& table);

bool sameName(std::string_view a, std::string_view b);

} // namespace ordivo::schema
