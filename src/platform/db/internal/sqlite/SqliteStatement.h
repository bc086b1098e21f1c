// One prepared SQLite statement.
#pragma once

#include "platform/db/internal/Statement.h"

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ordivo::db { class Interrupt; }

namespace ordivo::db::internal {

class Connection;

class SqliteStatement final : public Statement {
public:
    // interrupt, when given, is the connection's: a statement stopped before it is stepped
    // again. owner, when given, has its open walks read to their end before this one writes.
    SqliteStatement(sqlite3* db, const std::string& sql, Interrupt* const* interrupt = nullptr,
                    Connection* owner = nullptr);
    ~SqliteStatement() override;

    sqlite3_stmt* handle() const { return m_stmt; }
    // Binds the value the current row of row (a statement of any connection) holds in column,
    // as stored there: nothing converted on the way, as INSERT … SELECT moves it.
    void bindColumnOf(int position, const SqliteStatement& row, int column);

    ORDIVO_STATEMENT_ENGINE_MEMBERS;
    void bindStoredAll(const std::vector<std::pair<int, QVariant>>& values,
                       const std::vector<Field>& fields) override;

private:
    int bindText(int position, const QString& text);
    void noteBound(int position);  // bound since the last reset

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    Interrupt* const* m_interrupt = nullptr;
    Connection* m_owner = nullptr;
    bool m_used = false;  // bound or stepped since the last reset
    // A byte per parameter, not a bit: a new row reads and sets both for each of its fields.
    std::vector<char> m_bound;  // per parameter: bound since the last reset
    int m_boundCount = 0;
    // Per parameter: the UTF-8 bytes of the text last bound there, which SQLite reads in place.
    std::vector<std::string> m_texts;
    std::vector<char> m_holdsNull;  // per parameter: SQLite holds Null there
};

}  // namespace ordivo::db::internal
