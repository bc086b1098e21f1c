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
};

}  // namespace ordivo::db
