// A paged store holds a place for every row it knows of and reads rows a page at a time where
// they are first reached. A list opens reading its first screen and one row more, with no count:
// fewer rows are the whole list, and counting every row of a long join takes longer than reading
// the screen, while most lists are closed before anyone asks. The count grows with
// what is reached (a grid scrolling on), by as much as it knew each time. Once the
// count is asked, a page near the end comes from the reversed order, so standing on the last
// row reads the last page only. Each page is one short statement, reset at once, so no read
// lock is left open between pages.
#include "platform/db/internal/RowStore.h"

#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/Statement.h"
#include "platform/db/internal/sql/JetTranslator.h"

#include <algorithm>

namespace ordivo::db::internal {

namespace {
constexpr int kPage = RowStore::kPageRows;
// A list opened shows a screen, and is often closed without more: its first read is a screen's
// rows (as the caller says, or these), the rest of that page read when first reached.
constexpr int kScreen = 64;
}  // namespace

bool RowStore::pagesWithRowid(const sql::PagedTranslation& paged) {
    return !paged.forward.rowidSql.empty() && !paged.backward.rowidSql.empty();
}

std::string RowStore::pageStatement(const sql::PagedTranslation& paged, const Connection& conn,
                                    bool backward) {
    const sql::Translation& t = backward ? paged.backward : paged.forward;
    const int own = paged.forward.parameterCount;  // the two orders take the same ones
    return (pagesWithRowid(paged) ? t.rowidSql : t.sql) + " LIMIT " + conn.parameter(own + 1) +
           " OFFSET " + conn.parameter(own + 2);
}

void RowStore::openPaged(std::optional<int> knownCount, int firstRows) {
    m_paged = true;  // requery pages again (and counts: the rows may have changed)
    m_countPending = false;
    m_unplaced = 0;
    m_firstRows = firstRows > 0 ? std::min(firstRows, 2 * kPage) : kScreen;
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
    m_checkedRollbacks = m_db->rollbacks;
    clearRows();
    const bool withRowid = pagesWithRowid(*paged);
    m_pageFirstColumn = withRowid ? 1 : 0;
    m_pageSql[0] = pageStatement(*paged, conn, false);
    m_pageSql[1] = pageStatement(*paged, conn, true);
    m_sql = paged->forward.sql;  // what filtered and sorted recordsets derive from
    // A list opened again is described once, as other queries are; an outside file's columns
    // may differ from one attachment to the next.
    const bool keep = paged->forward.attachments.empty();
    // A table changed by hand (ALTER TABLE) keeps the text of "SELECT *": the file's schema
    // version tells.
    const std::string layoutKey = m_pageSql[0] + '\x01' + std::to_string(conn.schemaVersion());
    if (auto kept = keep ? m_db->storeLayout(layoutKey) : nullptr) {
        useLayout(kept);
    } else {
        // Prepared afresh: a kept statement shows the columns of when it was prepared.
        const auto st = conn.prepare(m_pageSql[0]);
        const bool folded = conn.dialect() == SqlDialect::Postgres;
        describeColumns(*st, m_pageFirstColumn, folded ? &paged->forward.columns : nullptr);
        m_rowids = withRowid && m_bases->size() == 1;
        typeFromTranslation(paged->forward);
        if (keep) keepLayout(layoutKey);
    }
    m_raw.assign(fields.size(), false);
    for (size_t c = 0; c < fields.size(); ++c)  // untyped expressions keep what SQLite gives
        m_raw[c] = fields[c].sourceTable.isEmpty() && !m_typed[c];
    m_lastSerial = 0;
    m_pending = 0;
    live = 0;
    m_countSql = paged->countSql;
    m_countMoreSql = "SELECT count(*) FROM (" + paged->unorderedSql + " LIMIT " +
                     conn.parameter(m_pageParameters + 1) + " OFFSET " +
                     conn.parameter(m_pageParameters + 2) + ") AS jet_n";
    // No count first: the first rows and one more are read, and fewer are the whole list. Every
    // read goes through the page order (ties by rowid), so a short list comes in the order its
    // pages would give it. A list the caller counted at a few pages is read whole so.
    const bool few = knownCount && *knownCount <= 2 * kPage;
    m_countPending = true;
    readMore(few ? *knownCount + 1 : m_firstRows + 1);
    if (m_countPending && knownCount && !few) {
        m_countPending = false;
        const int more = *knownCount - int(rows.size());
        m_unplaced = std::max(more, 0);
        live += m_unplaced;
    }
    m_loaded = true;
}

void RowStore::fetchPage(int i) {
    // Until the count is known, the end is not: the rows known are the first ones.
    const bool backward =
        !m_countPending && int(rows.size()) + m_unplaced - 1 - i < i;
    if (backward) placeAll();  // its places are counted from the end
    const int n = int(rows.size());  // no row added or removed while rows are pending
    const int at = backward ? n - 1 - i : i;
    int offset = at / kPage * kPage;
    const int pageEnd = offset + kPage;
    // The page's rows read already (a screen, a page from a key) are not read again.
    while (offset < at && !rows[size_t(backward ? n - 1 - offset : offset)].pending) ++offset;
    m_db->attach(m_heldFiles);  // another statement may have put another file under the alias
    Statement& st = m_db->connection().cached(m_pageSql[backward ? 1 : 0]);
    st.bindAll(m_parameters.mid(0, m_pageParameters));
    st.bind(m_pageParameters + 1, pageEnd - offset);
    st.bind(m_pageParameters + 2, offset - goneBefore(offset, backward));
    const int fieldCount = int(fields.size());
    const int end = std::min(n, pageEnd);
    int k = readInto(st, offset, end, backward);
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

int RowStore::readInto(Statement& st, int from, int end, bool backward) {
    const int n = int(rows.size());
    const int rollbacks = m_db->rollbacks;
    const int fieldCount = int(fields.size());
    // Room for the page at once, growing as push_back would: a walk reads page after page.
    const size_t wanted = m_cells.size() + size_t(end - from) * size_t(fieldCount);
    if (wanted > m_cells.capacity()) m_cells.reserve(std::max(wanted, 2 * m_cells.capacity()));
    bool untyped = false;  // an expression whose type its first value tells
    for (size_t c = 0; c < fields.size(); ++c)
        untyped = untyped || (fields[c].sourceTable.isEmpty() && !m_typed[c]);
    int k = from;
    for (; k < end; ++k) {
        Row& row = rows[size_t(backward ? n - 1 - k : k)];
        if (!row.pending && row.deleted) continue;  // gone from the archive: no row of the page
        if (!st.step()) break;
        if (!row.pending) continue;  // read with a page from the other end: kept
        row.pending = false;
        row.firstCell = m_cells.size();
        row.rollbacks = rollbacks;
        if (m_rowids) row.rowid = st.columnInt64(0);
        st.readCells(m_pageFirstColumn, fieldCount, m_cells, m_bytes);
        --m_pending;
        if (untyped) inferTypesFrom(row);
    }
    return k;
}

int RowStore::goneBefore(int offset, bool backward) const {
    const int n = int(rows.size());
    if (live == n + m_unplaced) return 0;
    // While rows are pending nothing was written here (a write reads every row first): a row
    // marked deleted was found gone from the archive.
    int gone = 0;
    for (int k = 0; k < offset; ++k) gone += rows[size_t(backward ? n - 1 - k : k)].deleted;
    return gone;
}

bool RowStore::readPageFrom(int position, const QString& rowsFrom,
                            const QVariantList& parameters) {
    if (m_pageSql[0].empty() || position < 0 || !reaches(position) ||
        !rows[size_t(position)].pending)
        return false;
    const auto kept = m_db->preparePaged(rowsFrom);
    const std::optional<sql::PagedTranslation>& from = *kept;
    if (!from || int(parameters.size()) < from->forward.parameterCount) return false;
    const bool withRowid = m_pageFirstColumn == 1;
    if (withRowid && from->forward.rowidSql.empty()) return false;
    Connection& conn = m_db->connection();
    const int own = from->forward.parameterCount;
    Statement& st = conn.cached((withRowid ? from->forward.rowidSql : from->forward.sql) +
                                " LIMIT " + conn.parameter(own + 1));
    if (st.columnCount() != m_pageFirstColumn + int(fields.size())) return false;
    place(std::min(position + kPage, int(rows.size()) + m_unplaced));
    m_db->attach(m_heldFiles);
    st.bindAll(parameters.mid(0, own));
    st.bind(own + 1, kPage);
    // Rows fewer than asked (removed elsewhere since the position was counted) stay pending:
    // their own page tells.
    readInto(st, position, std::min(int(rows.size()), position + kPage), false);
    st.reset();
    return true;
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
    // The rows found gone already are not in the count.
    const qint64 known = live;
    if (count <= known) return;
    m_unplaced += int(count - known);
    live += int(count - known);
}

void RowStore::growTo(int i) {
    const int known = int(rows.size()) + m_unplaced;
    // Up to the page's end, so that pages read later by offset start where this one ends.
    const int pageEnd = (known / kPage + 1) * kPage;
    if (m_unplaced == 0 && i < pageEnd) readMore(pageEnd);
    else countMore(i + 1);
}

void RowStore::readMore(int end) {
    const int offset = int(rows.size());
    m_unplaced = end - offset;  // places held for them, given back below where the list ends
    place(end);
    m_db->attach(m_heldFiles);
    Statement& st = m_db->connection().cached(m_pageSql[0]);
    st.bindAll(m_parameters.mid(0, m_pageParameters));
    st.bind(m_pageParameters + 1, end - offset);
    st.bind(m_pageParameters + 2, offset - goneBefore(offset, false));
    const int read = readInto(st, offset, end, false);
    st.reset();
    // The places the list has no rows for: it ends before them, and now its count is known.
    m_pending -= end - read;
    m_lastSerial -= end - read;
    rows.resize(std::size_t(read));
    live += read - offset;
    if (read < end) m_countPending = false;
    rowsChanged();
}

void RowStore::countMore(int want) {
    m_db->attach(m_heldFiles);
    const int known = int(rows.size()) + m_unplaced;
    const int more = std::max(want - known, known);
    Statement& st = m_db->connection().cached(m_countMoreSql);
    st.bindAll(m_parameters.mid(0, m_pageParameters));
    st.bind(m_pageParameters + 1, more);
    st.bind(m_pageParameters + 2, live);  // the archive holds no row for those found gone
    int found = 0;
    if (st.step()) found = int(st.columnInt64(0));
    st.reset();
    m_unplaced += found;
    live += found;
    if (found < more) m_countPending = false;  // the end was among them: the count is known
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
