// The comma-separated text mdb-export writes: values in double quotes where they are texts
// (quotes inside doubled, line breaks kept), nothing at all where the value is Null.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <span>
#include <vector>

namespace ordivo::mdb::internal {

struct CsvValue {
    QString text;
    bool quoted = false;  // an empty quoted value is an empty text, an empty bare one Null
};
using CsvRow = std::vector<CsvValue>;

std::vector<CsvRow> parseCsv(const QString& text);

// One value as the program wrote it, its bytes still UTF-8.
struct CsvCell {
    QByteArray bytes;
    bool quoted = false;
};

// Reads the text piece by piece as the program writes it, handing over each row as soon as its
// line ends, so a table of any size is never held whole.
class CsvReader {
public:
    // Told each row, its cells lent in place (the next row reuses their room); returning false
    // stops the reading.
    using RowFn = std::function<bool(std::span<CsvCell> row)>;
    explicit CsvReader(RowFn row) : m_row(std::move(row)) {}

    // False once a row was refused.
    bool feed(QByteArrayView data);
    // Hands over a last row the text left without its line break. True when the text ended
    // where a row ends: no quote left open, nothing after the last break.
    bool finish();

private:
    bool endRow();

    RowFn m_row;
    std::vector<CsvCell> m_cells;
    size_t m_used = 0;  // cells of the current row
    bool m_inQuotes = false;
    bool m_quoteSeen = false;  // a quote inside quotes: doubled, or the value's end
    bool m_rowStarted = false;
    bool m_stopped = false;
};

}  // namespace ordivo::mdb::internal
