// A paged store holds a place for every row it knows of and reads rows a page at a time where
// they are first reached. A long list opens on a bounded count (are there more rows than two
// pages?) and holds places for its first two pages only: counting every row of a long join
// takes longer than reading the screen, and most lists are closed before anyone asks. Once the
// count is asked, a page near the end comes from the reversed order, so standing on the last
// row reads the last page only. Each page is one short statement, reset at once, so no read
// lock is left open between pages.
#include "platform/db/internal/RowStore.h"

#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/Statement.h"
#include "platform/db/internal/sql/JetTranslator.h"

namespace ordivo::db::internal {

namespace {
constexpr int kPage = 256;
// A list opened shows a screen, and is often closed without more: its first read is a screen's
// rows, the rest of that page read when first reached.
constexpr int kScreen = 64;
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
    const auto kept = m_db->preparePaged(m_source);
    const std::optional<sql::PagedTranslation>& paged = *kept;
    if (!paged) {
        open();
        return;
    }
    m_db->attach(paged->forward.attachments);
    holdFiles(paged->forward.attachments);  // attached for as long as pages are read
    Connection& conn = m_db->connection();
    m_pageParameters = paged->forward.parameterCount;
    qint64 count = knownCount.value_or(0);
    if (!knownCount) {
        Statement& st = conn.cached("SELECT count(*) FROM (" + paged->unorderedSql + " LIMIT " +
                                    conn.parameter(m_pageParameters + 1) + ") AS jet_n");
        st.bindAll(m_parameters.mid(0, m_pageParameters));
        st.bind(m_pageParameters + 1, 2 * kPage + 1);
        if (st.step()) count = st.columnInt64(0);
        st.reset();
    }
    if (count <= 2 * kPage) {  // as quick to read at once
        open();
        return;
    }
    m_countPending = !knownCount;  // count holds the bound: there are at least as many rows
    if (m_countPending) m_countSql = paged->countSql;
    m_checkedRollbacks = m_db->rollbacks;
    clearRows();
    const bool withRowid =
        !paged->forward.rowidSql.empty() && !paged->backward.rowidSql.empty();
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
    m_lastSerial = 0;
    m_pending = 0;
    m_unplaced = int(count);
    live = int(count);
    place(std::min(int(count), 2 * kPage + 1));
    m_loaded = true;
}

void RowStore::fetchPage(int i) {
    // Until the count is known, the end is not: the rows known are the first ones.
    const bool backward =
        !m_countPending && int(rows.size()) + m_unplaced - 1 - i < i;
    if (backward) placeAll();  // its places are counted from the end
    const int n = int(rows.size());  // no row added or removed while rows are pending
    const int offset = (backward ? n - 1 - i : i) / kPage * kPage;
    const int size = m_pending == n && !backward && i < kScreen ? kScreen : kPage;
    m_db->attach(m_heldFiles);  // another statement may have put another file under the alias
    Statement& st = m_db->connection().cached(m_pageSql[backward ? 1 : 0]);
    st.bindAll(m_parameters.mid(0, m_pageParameters));
    st.bind(m_pageParameters + 1, size);
    st.bind(m_pageParameters + 2, offset);
    const int rollbacks = m_db->rollbacks;
    const int fieldCount = int(fields.size());
    const int end = std::min(n, offset + size);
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

void RowStore::countRows() {
    m_db->attach(m_heldFiles);  // as for a page: the alias may name another file by now
    Statement& st = m_db->connection().cached(m_countSql);
    st.bindAll(m_parameters.mid(0, st.parameterCount()));
    qint64 count = 0;
    if (st.step()) count = st.columnInt64(0);
    st.reset();
    m_countPending = false;
    // Fewer rows than known: some were removed elsewhere since; their pages show them gone.
    const qint64 known = qint64(rows.size());
    if (count <= known) return;
    m_unplaced = int(count - known);
    live += m_unplaced;
}

void RowStore::place(int upTo) {
    // Whole pages at a time: a walk places rows once a page.
    const int counted = int(rows.size()) + m_unplaced;
    const int end = std::min(counted, (upTo + kPage - 1) / kPage * kPage);
    const std::size_t from = rows.size();
    if (end <= int(from)) return;
    rows.resize(std::size_t(end));
    for (std::size_t i = from; i < rows.size(); ++i) {
        rows[i].pending = true;
        rows[i].compact = true;
        rows[i].serial = ++m_lastSerial;
    }
    m_unplaced -= end - int(from);
    m_pending += end - int(from);
    rowsChanged();
}

void RowStore::readAllRows() {
    placeAll();
    for (int i = 0; m_pending > 0 && i < int(rows.size()); ++i) ensureRow(i);
}

}  // namespace ordivo::db::internal
