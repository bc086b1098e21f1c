// The fixture's tables: a few clients, price lists, stock and movements, as the layer stores them.
#include "JetFixture.h"

#include "platform/db/internal/sql/JetFunctions.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace ordivo::db::internal::sql::test {

namespace {

ColumnInfo col(const char* name, FieldType type, int size = 0, bool autoInc = false) {
    return ColumnInfo{QString::fromUtf8(name), type, size, autoInc};
}

// The rows hold the awkward cases on purpose: codes that differ only in case ('A1' and 'a1'),
// Nulls, names that need quoting ("C/C", "DEFAULT") and True stored as -1. ARCHIVIO has the
// columns of MAG in another order. DATETIME gives a column numeric affinity in SQLite, so the
// whole day 45657.0 is stored as the integer 45657.
const char* kSchema = R"(
CREATE TABLE CLIENTI (ID INTEGER, CODICE TEXT COLLATE NOCASE, NOME TEXT COLLATE NOCASE,
  CITTA TEXT COLLATE NOCASE, "C/C" TEXT COLLATE NOCASE, "DEFAULT" INTEGER, DATA DATETIME,
  FIDO REAL);
INSERT INTO CLIENTI VALUES (1, 'A1', 'Rossi', 'Roma', 'IT01', -1, 45657.0, 100.5);
INSERT INTO CLIENTI VALUES (2, 'a2', 'bianchi', 'Milano', NULL, 0, 45292.0, NULL);
INSERT INTO CLIENTI VALUES (3, 'B1', 'Verdi', NULL, 'IT03', 0, NULL, 0.0);
CREATE TABLE LISTINI (ID_INTERNO TEXT COLLATE NOCASE, DESCR TEXT COLLATE NOCASE);
INSERT INTO LISTINI VALUES ('ALTRO', 'Zeta'), ('PRINCIPALE', 'Listino base'), ('EXTRA', 'Alfa');
CREATE TABLE MOV (CODICE TEXT COLLATE NOCASE, QTA INTEGER, LIB2 INTEGER);
INSERT INTO MOV VALUES ('A1', 5, 2), ('a1', 7, 3), ('B1', 4, NULL);
CREATE TABLE MAG (CODICE TEXT COLLATE NOCASE, GIAC INTEGER, NOTE TEXT COLLATE NOCASE);
INSERT INTO MAG VALUES ('A1', 0, NULL), ('B1', 1, 'x'), ('C9', 10, NULL);
CREATE TABLE ARCHIVIO (NOTE TEXT COLLATE NOCASE, GIAC INTEGER, CODICE TEXT COLLATE NOCASE);
)";

// The storage class of the value, not the declared type of the column, decides the text, so a test
// can tell the integer 30 from the real 30.0.
std::string cell(sqlite3_stmt* st, int i) {
    char buf[64];
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return "Null";
    case SQLITE_INTEGER:
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(sqlite3_column_int64(st, i)));
        return buf;
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, i);
        // A whole real keeps one decimal, so 12 prints as "12.0". Other reals print with 15
        // significant digits, which hides the last binary noise of a sum or a division.
        std::snprintf(buf, sizeof buf, d == std::floor(d) ? "%.1f" : "%.15g", d);
        return buf;
    }
    default: return reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    }
}

}  // namespace

// The key is built as in add, in lower case with a dot between: "main.clienti". Lookups therefore
// ignore case, but the schema name has to be given, since a table is found only under the schema
// it was added with.
std::optional<TableInfo> FixtureSchema::table(const QString& schema, const QString& name) const {
    const auto it = m_tables.find(schema.toLower() + '.' + name.toLower());
    if (it == m_tables.end()) return std::nullopt;
    return it->second;
}

JetFixture::JetFixture() {
    sqlite3_open(":memory:", &m_db);
    // The functions belong to this connection and SQLite resolves them when a statement is
    // prepared, so they must be registered before translated text that calls them is run.
    registerJetFunctions(m_db);
    sqlite(kSchema);
    using F = FieldType;
    // The catalogue the translator sees. It restates kSchema by hand, so a column added, moved or
    // renamed there has to change here as well. It also holds what SQLite does not: DEFAULT is an
    // INTEGER column in the table and a Boolean here.
    m_schema.add("main",
                 {"CLIENTI",
                  {col("ID", F::Long), col("CODICE", F::Text, 10), col("NOME", F::Text, 50),
                   col("CITTA", F::Text, 30), col("C/C", F::Text, 20), col("DEFAULT", F::Boolean),
                   col("DATA", F::Date), col("FIDO", F::Currency)}});
    m_schema.add("main", {"LISTINI", {col("ID_INTERNO", F::Text, 20), col("DESCR", F::Text, 50)}});
    m_schema.add("main",
                 {"MOV", {col("CODICE", F::Text, 10), col("QTA", F::Long), col("LIB2", F::Long)}});
    m_schema.add("main",
                 {"MAG", {col("CODICE", F::Text, 10), col("GIAC", F::Long), col("NOTE", F::Memo)}});
    m_schema.add(
        "main",
        {"ARCHIVIO", {col("NOTE", F::Memo), col("GIAC", F::Long), col("CODICE", F::Text, 10)}});
}

// sqlite3_close refuses to close while a prepared statement is still open, so tests that prepare
// their own statements must finalize them first.
JetFixture::~JetFixture() { sqlite3_close(m_db); }

std::vector<std::string> JetFixture::sqlite(const std::string& sql,
                                            const std::vector<std::string>& params) {
    std::vector<std::string> out;
    const char* tail = sql.c_str();
    // sqlite3_prepare_v2 compiles one statement and moves tail past it, so a text with several
    // statements, such as kSchema, runs piece by piece. The rows of all of them are collected in
    // one list.
    while (*tail) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, tail, -1, &st, &tail) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in: " + sql);
        // Blanks or a comment after the last semicolon prepare successfully but give no statement;
        // the newline that ends kSchema is such a case.
        if (!st) break;
        // Each statement takes its values from the start of params again. Surplus values are
        // ignored and a parameter without a value stays Null. All are bound as text, which SQLite
        // copies because of SQLITE_TRANSIENT.
        for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i)
            if (static_cast<std::size_t>(i) <= params.size())
                sqlite3_bind_text(st, i, params[static_cast<std::size_t>(i) - 1].c_str(), -1,
                                  SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                if (i) row += '|';
                row += cell(st, i);
            }
            out.push_back(row);
        }
        // Finalized before the check, so a failing step leaves no open statement behind when the
        // exception is thrown. The error text is kept by the connection and can still be read
        // afterwards.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in: " + sql);
    }
    return out;
}

std::vector<std::string> JetFixture::rows(std::string_view jet,
                                          const std::vector<std::string>& params) {
    return sqlite(translate(jet, m_schema).sql, params);
}

// Preparing is enough to know the columns, so the statement is never stepped. The names belong to
// the statement and are copied before it is finalized.
std::vector<std::string> JetFixture::columnNames(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in: " + sql);
    std::vector<std::string> names;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        names.emplace_back(sqlite3_column_name(st, i));
    sqlite3_finalize(st);
    return names;
}

int JetFixture::run(std::string_view jet) {
    sqlite(translate(jet, m_schema).sql);
    // Counts the rows of the last INSERT, UPDATE or DELETE that completed. Another kind of
    // statement leaves the earlier count in place, so the result means something only for those
    // three.
    return sqlite3_changes(m_db);
}

}  // namespace ordivo::db::internal::sql::test
