// Rows written straight through SQLite prepared statements, shaped as the schema's checks and
// triggers accept them: every Yes/No field the filler leaves out goes in as False, as the
// layer's default would put it.
#pragma once

#include <sqlite3.h>

#include <QDate>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ordivo::bench {

// One value to bind: Null, a whole number, a real or a text.
struct Value {
    enum class Kind { Null, Int, Real, Text };
    Kind kind = Kind::Null;
    long long i = 0;
    double d = 0;
    std::string s;

    Value() = default;
    Value(int v) : kind(Kind::Int), i(v) {}
    Value(long long v) : kind(Kind::Int), i(v) {}
    Value(double v) : kind(Kind::Real), d(v) {}
    Value(const char* v) : kind(Kind::Text), s(v) {}
    Value(std::string v) : kind(Kind::Text), s(std::move(v)) {}
};

// A date (and time of day) as the archive stores it: days since 30/12/1899.
double jetDay(const QDate& day, int minutes = 0);
// A Single field's value as it is stored: rounded to float.
double single(double v);
// A Currency (and money) value: whole cents.
double cents(long long c);

class TableWriter {
public:
    TableWriter(sqlite3* db, std::string_view table, std::initializer_list<const char*> columns);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    // Values in the order of the columns given; throws when SQLite refuses the row.
    void insert(std::initializer_list<Value> values);

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
    std::string m_table;
    int m_columns = 0;
};

// Runs sql, throwing std::runtime_error with SQLite's message when it fails.
void execOrThrow(sqlite3* db, const std::string& sql);

}  // namespace ordivo::bench
