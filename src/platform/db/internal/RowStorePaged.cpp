// A paged store holds a place for every row from its count and reads rows a page at a time
// where they are first reached: a page near the end comes from the reversed order, so standing
// on the last row reads the last page only. Each page is one short statement, reset at once, so
// no read lock is left open between pages.
#include "platform/db/internal/RowStore.h"

#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/Statement.h"
#include "platform/db/internal/sql/JetTranslator.h"

namespace ordivo::db::internal {

namespace {
constexpr int kPage = 256;
}  // namespace

void RowStore::openPaged(std::optional<int> knownCount) {
    m_paged = true;  // requery pages again (and counts: the rows may have changed)
    if (m_isTable) {
        open();
        return;
    }
    const sql::Translation& t = m_db->translate(m_source);
    // Outside files are paged only where the engine attaches them; a server's tables would be
    // copied in for every page.
    bool attaches = true;
    for (const sql::Attachment& a : t.attachments) attaches = attaches && m_db->attachable(a.file);
    if (t.kind != sql::StatementKind::Select || t.remote || !attaches ||
        m_parameters.size() < t.parameterCount) {
        open();  // reports what is wrong, or reads what cannot be paged
        return;
    }
    auto paged = sql::translatePaged(m_source.toStdString(), m_db->lookup(), m_db->dialect());
    if (!paged) {
        open();
        return;
    }
    m_db->attach(paged->forward.attachments);
    holdFiles(paged->forward.attachments);  // attached for as long as pages are read
    Connection& conn = m_db->connection();
    qint64 count = knownCount.value_or(0);
    if (!knownCount) {
        Statement& st = conn.cached(paged->countSql);
        st.bindAll(m_parameters.mid(0, st.parameterCount()));
        if (st.step()) count = st.columnInt64(0);
        st.reset();
    }
    if (count <= 2 * kPage) {  // as quick to read at once
        open();
        return;
    }
    m_checkedRollbacks = m_db->rollbacks;
    clearRows();
    const bool withRowid =
        !paged->forward.rowidSql.empty() && !paged->backward.rowidSql.empty();
    m_pageParameters = paged->forward.parameterCount;
    m_pageFirstColumn = withRowid ? 1 : 0;
    const std::string limit = " LIMIT " + conn.parameter(m_pageParameters + 1) + " OFFSET " +
                              conn.parameter(m_pageParameters + 2);
    m_pageSql[0] = (withRowid ? paged->forward.rowidSql : paged->forward.sql) + limit;
    m_pageSql[1] = (withRowid ? paged->backward.rowidSql : paged->backward.sql) + limit;
    m_sql = paged->forward.sql;  // what filtered and sorted recordsets derive from
    {
        const auto st = conn.prepare(m_pageSql[0]);
        const bool folded = conn.dialect() == SqlDialect::Postgres;
        describeColumns(*st, m_pageFirstColumn, folded ? &paged->forward.columns : nullptr);
    }
    m_rowids = withRowid && m_bases->size() == 1;
    typeFromTranslation(paged->forward);
    m_raw.assign(fields.size(), false);
    for (size_t c = 0; c < fields.size(); ++c)  // untyped expressions keep what SQLite gives
        m_raw[c] = fields[c].sourceTable.isEmpty() && !m_typed[c];
    rows.resize(size_t(count));
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].pending = true;
        rows[i].compact = true;
        rows[i].serial = qint64(i) + 1;
    }
    m_lastSerial = count;
    m_pending = int(count);
    live = int(count);
    m_loaded = true;
}

void RowStore::fetchPage(int i) {
    const int n = int(rows.size());  // no row added or removed while rows are pending
    const bool backward = n - 1 - i < i;
    const int offset = (backward ? n - 1 - i : i) / kPage * kPage;
    m_db->attach(m_heldFiles);  // another statement may have put another file under the alias
    Statement& st = m_db->connection().cached(m_pageSql[backward ? 1 : 0]);
    st.bindAll(m_parameters.mid(0, m_pageParameters));
    st.bind(m_pageParameters + 1, kPage);
    st.bind(m_pageParameters + 2, offset);
    const int rollbacks = m_db->rollbacks;
    const int fieldCount = int(fields.size());
    const int end = std::min(n, offset + kPage);
    int k = offset;
    for (; k < end && st.step(); ++k) {
        Row& row = rows[size_t(backward ? n - 1 - k : k)];
        if (!row.pending) continue;  // read with a page from the other end: kept
        row.pending = false;
        row.firstCell = m_cells.size();
        row.rollbacks = rollbacks;
        if (m_rowids) row.rowid = st.columnInt64(0);
        st.readCells(m_pageFirstColumn, fieldCount, m_cells, m_bytes);
        --m_pending;
        inferTypesFrom(row);
    }
    st.reset();
    // Rows gone since the count (deleted elsewhere) show as deleted.
    bool gone = false;
    for (; k < end; ++k) {
        Row& row = rows[size_t(backward ? n - 1 - k : k)];
        if (!row.pending) continue;
        row.pending = false;
        row.deleted = true;
        row.firstCell = m_cells.size();
        m_cells.resize(m_cells.size() + size_t(fieldCount));
        --m_pending;
        --live;
        gone = true;
    }
    if (gone) rowsChanged();
}

void RowStore::readAllRows() {
    for (int i = 0; m_pending > 0 && i < int(rows.size()); ++i) ensureRow(i);
}

}  // namespace ordivo::db::internal
