// One pass over the text; a quote opens a value only at its start, as mdb-export writes them.
#include "platform/mdb/internal/Csv.h"

namespace ordivo::mdb::internal {

std::vector<CsvRow> parseCsv(const QString& text) {
    std::vector<CsvRow> rows;
    CsvRow row;
    CsvValue value;
    bool inQuotes = false;
    bool rowStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c != '"') value.text += c;
            else if (i + 1 < text.size() && text[i + 1] == '"') value.text += text[++i];
            else inQuotes = false;
            continue;
        }
        if (c == '"' && value.text.isEmpty() && !value.quoted) {
            inQuotes = value.quoted = rowStarted = true;
        } else if (c == ',') {
            row.push_back(std::move(value));
            value = {};
            rowStarted = true;
        } else if (c == '\n') {
            if (rowStarted || !value.text.isEmpty()) {
                if (value.text.endsWith('\r') && !value.quoted) value.text.chop(1);
                row.push_back(std::move(value));
                rows.push_back(std::move(row));
            }
            row = {};
            value = {};
            rowStarted = false;
        } else {
            value.text += c;
            rowStarted = true;
        }
    }
    if (rowStarted || !value.text.isEmpty()) {
        row.push_back(std::move(value));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace ordivo::mdb::internal
