// Moving an archive into another, empty database (a file archive onto a server): every table
// with its catalogue, rows and AutoNumber counters, then a check row for row.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <functional>

namespace ordivo::maintenance {

// A catalogue name as a bracketed Jet name ([CLIENTI]); a db::Error for one holding a
// bracket.
QString bracketed(const QString& name);

// Told once per table as it starts (index from 1 of total) and once per step of its rows.
struct MoveProgress {
    std::function<void(const QString& table, int index, int total)> table;
    std::function<void(qint64 rows)> rows;
};

// Copies every table of source into target, which must hold no table: definitions with their
// fields, indexes and properties, the rows (one transaction per table, parameterised inserts),
// the AutoNumber counters, then the relations. Throws ordivo::Error when target is not empty
// or a write fails; a table that failed is left out whole.
void moveArchive(db::Database& source, db::Database& target,
                    const MoveProgress& progress = {});

// The first difference between the two archives' tables, counters and rows (rows compared
// value by value in key order); empty when they agree.
QString compareMovedArchive(db::Database& source, db::Database& target,
                                 const MoveProgress& progress = {});

}  // namespace ordivo::maintenance
