// Prepared inserts for the generator, with the Yes/No fields a row leaves out set to False.
#include "TableWriter.h"

#include <cmath>
#include <stdexcept>

namespace ordivo::bench {

namespace {

// Double quotes make SQLite read the name as an identifier, so one with spaces or a keyword still
// works.
std::string quoted(std::string_view name)
{
    return '"' + std::string(name) + '"';
}

// The table's Yes/No fields not among columns, read from the archive's own catalogue.
std::vector<std::string> otherYesNoFields(sqlite3* db, std::string_view table,
                                          std::initializer_list<const char*> columns)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM _ordivo_fields WHERE tbl = ?1 AND type = 1", -1, &st,
                       nullptr);
    // A string_view need not end in a zero byte, so its length is passed along.
    sqlite3_bind_text(st, 1, table.data(), int(table.size()), SQLITE_TRANSIENT);
    std::vector<std::string> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        bool given = false;
        // SQLite column names ignore ASCII case, so the comparison does too; otherwise a caller's
        // "paid" would not match a catalogue "Paid" and the INSERT would list the field twice.
        for (const char* c : columns)
            given = given || sqlite3_stricmp(c, name.c_str()) == 0;
        if (!given)
            out.push_back(name);
    }
    sqlite3_finalize(st);
    return out;
}

}  // namespace

// Days since 1899-12-30, with the time as a fraction: 1900-01-01 at 720 minutes gives 2.5.
double jetDay(const QDate& day, int minutes)
{
    return double(QDate(1899, 12, 30).daysTo(day)) + minutes / 1440.0;
}

// Rounds to float precision and widens again, so 0.1 becomes about 0.100000001.
double single(double v)
{
    return double(float(v));
}

// 1999 becomes 19.99.
double cents(long long c)
{
    return double(c) / 100.0;
}

void execOrThrow(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // The text is copied first because sqlite3_free releases the message before the throw.
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(sql.substr(0, 60) + ": " + text);
    }
}

TableWriter::TableWriter(sqlite3* db, std::string_view table,
                         std::initializer_list<const char*> columns)
    : m_db(db), m_table(table), m_columns(int(columns.size()))
{
    std::string names, values;
    for (const char* c : columns) {
        names += (names.empty() ? "" : ", ") + quoted(c);
        values += values.empty() ? "?" : ", ?";
    }
    // Flags go in as literal zeros after the placeholders, so they take no parameter number.
    // Columns a and b with a leftover flag c give ("a", "b", "c") VALUES (?, ?, 0).
    for (const std::string& flag : otherYesNoFields(db, table, columns)) {
        names += (names.empty() ? "" : ", ") + quoted(flag);
        values += values.empty() ? "0" : ", 0";
    }
    const std::string sql =
        "INSERT INTO " + quoted(table) + " (" + names + ") VALUES (" + values + ")";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_st, nullptr) != SQLITE_OK)
        throw std::runtime_error(m_table + ": " + sqlite3_errmsg(db));
}

TableWriter::~TableWriter()
{
    sqlite3_finalize(m_st);
}

// Values are matched by position to the constructor's columns; the left-out flags are not counted.
void TableWriter::insert(std::initializer_list<Value> values)
{
    if (int(values.size()) != m_columns)
        throw std::logic_error(m_table + ": values do not match the columns");
    // SQLite numbers parameters from 1.
    int at = 1;
    for (const Value& v : values) {
        switch (v.kind) {
        case Value::Kind::Null: sqlite3_bind_null(m_st, at); break;
        case Value::Kind::Int: sqlite3_bind_int64(m_st, at, v.i); break;
        case Value::Kind::Real: sqlite3_bind_double(m_st, at, v.d); break;
        case Value::Kind::Text:
            sqlite3_bind_text(m_st, at, v.s.data(), int(v.s.size()), SQLITE_TRANSIENT);
            break;
        }
        ++at;
    }
    const int rc = sqlite3_step(m_st);
    // Resetting before the check leaves the statement ready for the next row even when this one
    // throws. Bindings survive a reset, but every parameter is bound again on each call.
    sqlite3_reset(m_st);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(m_table + ": " + sqlite3_errmsg(m_db));
}

}  // namespace ordivo::bench
