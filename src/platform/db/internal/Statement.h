// One prepared SQLite statement: binding QVariant values, stepping, reading columns.
#pragma once

#include <QString>
#include <QVariant>

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace ordivo::db::internal {

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return m_stmt != nullptr; }
    sqlite3_stmt* handle() const { return m_stmt; }
    const std::string& sql() const { return m_sql; }

    // Position is 1-based as in SQLite. Null QVariant binds NULL; dates bind day numbers.
    void bind(int position, const QVariant& value);
    void bindAll(const QVariantList& values);
    // True while a row is available; throws db::Error on failure.
    bool step();
    void reset();
    int columnCount() const;
    QString columnName(int column) const;
    QVariant column(int column) const;
    qint64 columnInt64(int column) const;
    bool columnIsNull(int column) const;
    // Table and column a result column comes from; empty for expressions.
    QString originTable(int column) const;
    QString originColumn(int column) const;
    QString originDatabase(int column) const;  // "main" or an attached alias
    int parameterCount() const;

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    std::string m_sql;
    bool m_used = false;  // bound or stepped since the last reset
};

}  // namespace ordivo::db::internal
