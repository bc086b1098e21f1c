// The values as mdbtools 1.0 prints them: texts and dates in double quotes (quotes doubled),
// Yes/No as 1 and 0, Currency with four decimals, Null as nothing.
#include "generator/JetExport.h"

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"

#include <QDate>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace ordivo::bench {

namespace {

// Reads one table through a read-only SQLite connection and writes it as CSV, header line first.
// The database layer supplies only the table's definition; its field types, not SQLite's storage
// classes, decide how value() prints a cell. Texts go through quoted() and dates through moment(),
// while Null cells are skipped before value() is reached.
constexpr qint64 kJulianOfDayZero = 2415019;  // 30/12/1899

void quoted(std::string& out, const char* text, int size) {
    out += '"';
    for (int i = 0; i < size; ++i) {
        if (text[i] == '"') out += '"';
        out += text[i];
    }
    out += '"';
}

void moment(std::string& out, double serial) {
    const double day = std::floor(serial);
    long seconds = std::lround((serial - day) * 86400.0);
    // Rounding can yield a full 86400 seconds: 1.999999 carries into day 2 here, and the remainder
    // below makes it 01/01/1900 00:00:00.
    const QDate date = QDate::fromJulianDay(kJulianOfDayZero + qint64(day) + seconds / 86400);
    seconds %= 86400;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "\"%04d-%02d-%02d %02ld:%02ld:%02ld\"", date.year(),
                  date.month(), date.day(), seconds / 3600, seconds / 60 % 60, seconds % 60);
    out += buffer;
}

void value(std::string& out, sqlite3_stmt* st, int c, db::FieldType type) {
    char buffer[64];
    using T = db::FieldType;
    switch (type) {
    case T::Boolean: out += sqlite3_column_int64(st, c) != 0 ? '1' : '0'; return;
    case T::Byte: case T::Integer: case T::Long:
        std::snprintf(buffer, sizeof buffer, "%lld", sqlite3_column_int64(st, c));
        break;
    case T::Currency:
        std::snprintf(buffer, sizeof buffer, "%.4f", sqlite3_column_double(st, c));
        break;
    case T::Single:
        // Nine significant digits here, and 17 for Double, are enough to read the same binary
        // value back.
        std::snprintf(buffer, sizeof buffer, "%.9g", sqlite3_column_double(st, c));
        break;
    case T::Double:
        std::snprintf(buffer, sizeof buffer, "%.17g", sqlite3_column_double(st, c));
        break;
    case T::Date: moment(out, sqlite3_column_double(st, c)); return;
    default:
        quoted(out, reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
               sqlite3_column_bytes(st, c));
        return;
    }
    out += buffer;
}

}  // namespace

long long writeJetExport(const QString& archivePath, const QString& table,
                         const QString& csvPath) {
    const db::TableDef def = db::Database::open(archivePath).tableDef(table);
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(archivePath.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the archive");
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(raw, sqlite3_close);
    std::string sql = "SELECT ", header;
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const std::string name = def.fields[i].name.toStdString();
        // Columns are selected in the definition's order, so result column c matches def.fields[c]
        // below. The quotes let a reserved word such as DEFAULT serve as a column name.
        sql += (i ? ",\"" : "\"") + name + '"';
        header += (i ? "," : "") + name;
    }
    sql += " FROM \"" + table.toStdString() + '"';
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(raw));
    // Declared after closer, so it is destroyed first: sqlite3_close refuses a connection that
    // still has an unfinalized statement.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(st, sqlite3_finalize);
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(csvPath.toUtf8().constData(), "wb"),
                                               std::fclose);
    if (!file) throw std::runtime_error("cannot write the export");
    std::string line = header + '\n';
    long long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < int(def.fields.size()); ++c) {
            if (c) line += ',';
            // Leaving Null out here keeps it apart from an empty text, which prints as a pair of
            // quotes.
            if (sqlite3_column_type(st, c) != SQLITE_NULL) value(line, st, c, def.fields[c].type);
        }
        line += '\n';
        ++rows;
        // Flushing past 1 MiB bounds the memory a large table takes without a write per row.
        if (line.size() > (1 << 20)) {
            std::fwrite(line.data(), 1, line.size(), file.get());
            line.clear();
        }
    }
    // Writes what the last flush left; for an empty table that is the header alone, and the count
    // returned is 0.
    std::fwrite(line.data(), 1, line.size(), file.get());
    return rows;
}

}  // namespace ordivo::bench
