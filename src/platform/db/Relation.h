// A relation between a primary table and a foreign table, with its cascade flags.
#pragma once

#include <QString>

#include <vector>

namespace ordivo::db {

struct RelationField {
    QString name;          // in the primary table
    QString foreignName;   // in the foreign table
};

struct Relation {
    QString name;
    QString table;         // primary (one) side
    QString foreignTable;  // many side
    std::vector<RelationField> fields;
    bool cascadeUpdate = false;
    bool cascadeDelete = false;

    // Whether the field of table is one of the relation's keys, on either side (case ignored).
    bool names(const QString& fieldTable, const QString& field) const {
        const auto same = [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) == 0;
        };
        for (const RelationField& f : fields)
            if ((same(table, fieldTable) && same(f.name, field)) ||
                (same(foreignTable, fieldTable) && same(f.foreignName, field)))
                return true;
        return false;
    }
};

}  // namespace ordivo::db
