// Rows moved between two connections in bulk: many rows go in one INSERT, so a server is
// asked once per batch rather than once per row.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <string>

namespace ordivo::db::internal {

class Connection;
class Statement;

class RowInserter {
public:
    // table and columns as SQL names them (quoted, the table with its schema). lenient: rows
    // that break a rule are passed over, as the engine's lenient INSERT does.
    RowInserter(Connection& conn, QString table, QStringList columns, bool lenient = false);
    ~RowInserter();
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    void add(const QVariantList& row);
    // The columns first … first + count - 1 of the row from stands on.
    void add(const Statement& from, int first);
    // Writes what is still held; throws as the engine refuses a row.
    void finish();
    // The rows written so far.
    int rows() const { return m_rows; }

private:
    std::string insertSql(int rows) const;
    void flush();
    void flushRowByRow();

    Connection& m_conn;
    QString m_table;
    QStringList m_columns;
    bool m_lenient = false;
    int m_batch = 1;  // rows per full INSERT
    QVariantList m_values;
    int m_rows = 0;
};

}  // namespace ordivo::db::internal
