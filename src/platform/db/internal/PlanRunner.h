// Carries out the statements the catalogue must see: DDL and SELECT … INTO.
#pragma once

#include "platform/db/TableDef.h"
#include "platform/db/internal/sql/JetTranslator.h"

#include <QVariant>

namespace ordivo::db::internal {

class DatabaseState;
class TableMirror;

// Returns the rows affected (SELECT … INTO: rows written; DDL: 0). outside: the tables of
// other databases copied in for the statement, where a SELECT … INTO may write.
int runPlan(DatabaseState& state, const sql::Translation& translation,
            const QVariantList& parameters, TableMirror* outside = nullptr);

class Statement;

// The table SELECT … INTO makes; firstRow stands on the first row selected, null if none.
TableDef selectIntoTable(const sql::SelectIntoPlan& plan, const Statement* firstRow);

}  // namespace ordivo::db::internal
