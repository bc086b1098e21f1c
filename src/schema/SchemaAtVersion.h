// The main archive's shape at an older schema version, told by the step catalogue: today's
// definition with the declared rows of every later block undone.
#pragma once

#include "schema/UpgradeStep.h"
#include "schema/UpgradeSteps.h"

#include "platform/db/Forward.h"
#include "platform/db/Relation.h"
#include "platform/db/TableDef.h"

#include <QString>

#include <span>
#include <vector>

namespace ordivo::schema {

// A user-defined property of a table (field empty) or of one of its fields.
struct ShapeProperty {
    QString table;
    QString field;
    db::Property property;
};

struct ArchiveShape {
    std::vector<db::TableDef> tables;  // the main archive's tables, in definition order
    std::vector<db::Relation> relations;
    std::vector<ShapeProperty> properties;

    const db::TableDef* table(const QString& name) const;
};

// Walks the catalogue from its newest block down to the first one above version, undoing each
// declared row: an added field (unless an earlier row adds it too), table, index or relation
// is removed (with the indexes, relations and properties that stand on it), an index made
// unique is plain again, a widened field takes the width the catalogue's previous widening or
// text addition of it gives, else the older width its row states, and a retyped field the type
// its row states it had. Statements, text replacements and procedures without declared effects
// change no shape. Tables the programs make and drop for themselves are not part of it; fields
// old archives held that the definition no longer lists are, below the last version whose
// block reads them.
ArchiveShape schemaAtVersion(const QString& version,
                             std::span<const UpgradeStep> steps = upgradeSteps());

// Creates the shape's tables, relations and properties in an empty main archive.
void createArchiveShape(db::Database& target, const ArchiveShape& shape);

}  // namespace ordivo::schema
