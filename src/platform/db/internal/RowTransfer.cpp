// A batch stays below both engines' limit on parameters of one statement.
#include "platform/db/internal/RowTransfer.h"

#include "platform/db/Error.h"
#include "platform/db/internal/LenientChange.h"

#include "platform/db/internal/Connection.h"
#include "platform/db/internal/sql/JetTranslator.h"

#include <algorithm>

namespace ordivo::db::internal {

namespace {
// libpq takes a statement's description of its parameters (4 bytes each) as a fault past
// 30,000 bytes and drops the connection.
constexpr int kMaxParameters = 7000;
constexpr int kMaxRows = 500;
}  // namespace

RowInserter::RowInserter(Connection& conn, QString table, QStringList columns, bool lenient)
    : m_conn(conn), m_table(std::move(table)), m_columns(std::move(columns)),
      m_lenient(lenient) {
    m_batch = std::clamp(kMaxParameters / std::max<int>(1, int(m_columns.size())), 1, kMaxRows);
}

RowInserter::~RowInserter() = default;

std::string RowInserter::insertSql(int rows) const {
    QString sql = QString("INSERT INTO %1 (%2) VALUES ").arg(m_table, m_columns.join(", "));
    int n = 0;
    for (int r = 0; r < rows; ++r) {
        sql += r ? ", (" : "(";
        for (int c = 0; c < m_columns.size(); ++c) sql += (c ? ", " : "") + m_conn.mark(++n);
        sql += ')';
    }
    if (!m_lenient) return sql.toStdString();
    sql::Translation t;
    t.kind = sql::StatementKind::Insert;
    t.sql = sql.toStdString();
    return m_conn.lenientForm(t);
}

void RowInserter::add(const QVariantList& row) {
    Q_ASSERT(row.size() == m_columns.size());
    m_values += row;
    if (m_values.size() >= m_batch * m_columns.size()) flush();
}

void RowInserter::add(const Statement& from, int first) {
    QVariantList row;
    row.reserve(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c) row << from.column(first + c);
    add(row);
}

void RowInserter::flush() {
    const int rows = int(m_values.size() / std::max<qsizetype>(1, m_columns.size()));
    if (rows == 0) return;
    // A full batch is the same text every time: prepared once.
    const std::string sql = insertSql(rows);
    Statement& st = m_conn.cached(sql);
    st.bindAll(m_values);
    try {
        st.step();
    } catch (const Error& e) {
        // A server refuses the whole batch for one row breaking a rule (the batch is undone):
        // its rows go one by one, and those that break a rule are left out.
        if (!m_lenient || !breaksARule(e.number())) throw;
        st.reset();
        flushRowByRow();
        return;
    }
    st.reset();
    m_rows += m_conn.changes();
    m_values.clear();
}

void RowInserter::flushRowByRow() {
    Statement& one = m_conn.cached(insertSql(1));
    const qsizetype width = m_columns.size();
    for (qsizetype at = 0; at < m_values.size(); at += width) {
        one.bindAll(m_values.mid(at, width));
        try {
            one.step();
        } catch (const Error& e) {
            one.reset();
            if (!breaksARule(e.number())) throw;
            continue;
        }
        one.reset();
        m_rows += m_conn.changes();
    }
    m_values.clear();
}

void RowInserter::finish() { flush(); }

}  // namespace ordivo::db::internal
