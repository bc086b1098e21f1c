// The comma-separated text mdb-export writes: values in double quotes where they are texts
// (quotes inside doubled, line breaks kept), nothing at all where the value is Null.
#pragma once

#include <QString>

#include <vector>

namespace ordivo::mdb::internal {

struct CsvValue {
    QString text;
    bool quoted = false;  // an empty quoted value is an empty text, an empty bare one Null
};
using CsvRow = std::vector<CsvValue>;

std::vector<CsvRow> parseCsv(const QString& text);

}  // namespace ordivo::mdb::internal
