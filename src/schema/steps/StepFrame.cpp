// Existence tests of the upgrade steps.
#include "schema/steps/StepFrame.h"

#include "platform/db/Database.h"
#include "platform/vb/Error.h"

namespace ordivo::schema {

bool tableFound(db::Database& db, const QString& table)
{
    // Only ordivo::Error counts as absence; any other exception reaches the caller.
    try {
        return db.hasTable(table);
    } catch (const ordivo::Error&) {
        return false;
    }
}

// False does not tell a missing field from a table that is missing or cannot be read.
bool fieldFound(db::Database& db, const QString& table, const QString& field)
{
    try {
        return db.hasField(table, field);
    } catch (const ordivo::Error&) {
        return false;
    }
}

bool indexFound(db::Database& db, const QString& table, const QString& index)
{
    try {
        // Only the presence of the index matters here; its definition is discarded.
        return db.findIndex(table, index).has_value();
    } catch (const ordivo::Error&) {
        return false;
    }
}

}  // namespace ordivo::schema
