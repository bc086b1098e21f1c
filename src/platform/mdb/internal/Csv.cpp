// One pass over the bytes; a quote opens a value only at its start, as mdb-export writes them.
// The separators are ASCII, so UTF-8 text passes through byte by byte.
#include "platform/mdb/internal/Csv.h"

namespace ordivo::mdb::internal {

namespace {

CsvCell& cellAt(std::vector<CsvCell>& cells, size_t i) {
    if (cells.size() <= i) cells.resize(i + 1);
    return cells[i];
}

}  // namespace

bool CsvReader::endRow() {
    const std::span<CsvCell> row(m_cells.data(), m_used);
    m_used = 0;
    m_rowStarted = false;
    if (!m_row(row)) m_stopped = true;
    return !m_stopped;
}

bool CsvReader::feed(QByteArrayView data) {
    if (m_stopped) return false;
    const char* p = data.data();
    const char* const end = p + data.size();
    while (p < end) {
        if (!m_rowStarted) {
            m_rowStarted = true;
            m_used = 1;
            CsvCell& first = cellAt(m_cells, 0);
            first.bytes.resize(0);
            first.quoted = false;
        }
        CsvCell& cell = m_cells[m_used - 1];
        if (m_inQuotes) {
            if (m_quoteSeen) {
                m_quoteSeen = false;
                if (*p == '"') {
                    cell.bytes += '"';
                    ++p;
                    continue;
                }
                m_inQuotes = false;  // the quote closed the value: this byte is read below
            } else {
                const char* q = p;
                while (q < end && *q != '"') ++q;
                cell.bytes.append(p, q - p);
                p = q;
                if (p < end) {
                    m_quoteSeen = true;
                    ++p;
                }
                continue;
            }
        }
        const char c = *p++;
        if (c == '"' && cell.bytes.isEmpty() && !cell.quoted) {
            m_inQuotes = cell.quoted = true;
        } else if (c == ',') {
            CsvCell& next = cellAt(m_cells, m_used++);
            next.bytes.resize(0);
            next.quoted = false;
        } else if (c == '\n') {
            CsvCell& last = m_cells[m_used - 1];
            if (!last.quoted && last.bytes.endsWith('\r')) last.bytes.chop(1);
            // An empty line is a row too: a one-field table's Null.
            if (!endRow()) return false;
        } else {
            const char* q = p;
            while (q < end && *q != ',' && *q != '\n') ++q;
            cell.bytes.append(p - 1, q - p + 1);  // c with the bytes after it
            p = q;
        }
    }
    return true;
}

bool CsvReader::finish() {
    if (m_inQuotes && m_quoteSeen) m_inQuotes = m_quoteSeen = false;  // closed at the very end
    const bool open = m_inQuotes;
    const bool pending = m_rowStarted;
    if (pending && !m_stopped) endRow();
    m_inQuotes = m_quoteSeen = false;
    return !open && !pending;
}

std::vector<CsvRow> parseCsv(const QString& text) {
    std::vector<CsvRow> rows;
    CsvReader reader([&rows](std::span<CsvCell> cells) {
        CsvRow row;
        row.reserve(cells.size());
        for (const CsvCell& c : cells) row.push_back({QString::fromUtf8(c.bytes), c.quoted});
        rows.push_back(std::move(row));
        return true;
    });
    reader.feed(text.toUtf8());
    reader.finish();
    return rows;
}

}  // namespace ordivo::mdb::internal
