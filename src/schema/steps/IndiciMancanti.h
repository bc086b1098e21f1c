// Plain search indexes given to existing tables when no index of that name is there.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace ordivo::schema {

// An empty field list does nothing. A missing table is the engine's error; after that every
// failure (a field the table lacks, an index the engine refuses) leaves the table without the
// index and the step goes on. The index ignores nulls and is neither unique nor primary.
void CreaIndiceSeManca(db::Database& db, const QString& table, const QString& index,
                       const QStringList& fields);

// One call the catalogue makes, under its block.
struct IndiceMancante {
    const char* block;
    const char* table;
    const char* index;
    QStringList fields;
};

// The calls in the order the blocks make them.
const std::vector<IndiceMancante>& indiciMancanti();

}  // namespace ordivo::schema
