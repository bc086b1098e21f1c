// A paged store holds a place for every row it knows of and reads rows a page at a time where
// they are first reached. A list opens reading its first screen and one row more, with no count:
// fewer rows are the whole list, and counting every row of a long join takes longer than reading
// the screen, while most lists are closed before anyone asks. The count grows with
// what is reached (a grid scrolling on), by as much as it knew each time. Once the
// count is asked, a page near the end comes from the reversed order, so standing on the last
// row reads the last screen only. Each page is one short statement, reset at once, so no read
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
    const std::string& rows = !paged.keys.empty() ? paged.keyedSql[backward ? 1 : 0]
                              : pagesWithRowid(paged) ? t.rowidSql
                                                      : t.sql;
    return rows + " LIMIT " + conn.parameter(own + 1) + " OFFSET " + conn.parameter(own + 2);
}

namespace {

// The first key's Nulls stand apart from its values in the order: where its condition would
// take both ("K < v OR K IS NULL"), the engine could not seek the order's index for it. Such a
// page reads the rows on the side of the key first, then the Nulls' (or values') rows.
bool nullsApart(const sql::PageKey& k, bool backward, const QVariant& value) {
    return value.isNull() == (k.nullsFirst != backward);
}

// The rows after a key in an order of keys from first on: past it on the first key, or level
// with it there and past it on the rest. Each key's condition matches the ORDER BY exactly,
// Nulls included, and starts with what bounds the first key (K >= v), so that the engine
// seeks the order's index there rather than walking it. apart: the first key's Nulls (or
// values) are left to a read of their own.
std::string afterKeys(const std::vector<sql::PageKey>& keys, std::size_t first, bool backward,
                      const QVariantList& key, const std::vector<std::string>& marks,
                      bool apart) {
    const sql::PageKey& k = keys[first];
    const bool descending = k.descending != backward;
    const bool nullsFirst = k.nullsFirst != backward;
    const std::string& e = k.sql;
    const std::string nulls = nullsFirst || apart ? std::string() : " OR " + e + " IS NULL";
    std::string past, level;  // empty past: no row is past a Null here; empty level: any is
    if (key[qsizetype(first)].isNull()) {
        if (nullsFirst && !apart) past = e + " IS NOT NULL";
        if (!nullsFirst || apart) level = e + " IS NULL";
    } else {
        const std::string& v = marks[first];
        past = "(" + e + (descending ? " < " : " > ") + v + nulls + ")";
        level = "(" + e + (descending ? " <= " : " >= ") + v + nulls + ")";
    }
    if (first + 1 == keys.size()) return past.empty() ? "1 = 0" : past;
    const std::string rest = afterKeys(keys, first + 1, backward, key, marks, false);
    const std::string after = past.empty() ? rest : "(" + past + " OR " + rest + ")";
    return level.empty() ? after : level + " AND " + after;
}

}  // namespace

std::string RowStore::afterKeyStatement(const sql::PagedTranslation& paged,
                                        const Connection& conn, bool backward,
                                        const QVariantList& key, QVariantList& bound,
                                        std::string* then) {
    Q_ASSERT(key.size() == qsizetype(paged.keys.size()));
    std::vector<std::string> marks(paged.keys.size());
    const int own = paged.forward.parameterCount;
    int next = own;
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (key[i].isNull()) continue;
        bound << key[i];
        marks[size_t(i)] = conn.parameter(++next);
    }
    const std::string& order = paged.keyedOrder[backward ? 1 : 0];
    const sql::PageKey& k = paged.keys.front();
    const bool apart = nullsApart(k, backward, key.front());
    if (then) {
        then->clear();
        if (apart)
            *then = paged.keyedHead + k.sql +
                    (key.front().isNull() ? " IS NOT NULL" : " IS NULL") +
                    paged.keyedCondition + order + " LIMIT " + conn.parameter(own + 1);
    }
    return paged.keyedHead + "(" + afterKeys(paged.keys, 0, backward, key, marks, apart) + ")" +
           paged.keyedCondition + order + " LIMIT " + conn.parameter(next + 1);
}

const QVariantList* RowStore::keyBefore(int from, bool backward) const {
    if (!m_keyed || from <= 0) return nullptr;
    const int n = int(rows.size());
    auto place = [&](int k) { return backward ? n - 1 - k : k; };
    // Places found gone hold no row: the page goes on after the row before them.
    int k = from - 1;
    auto key = m_edgeKeys.find(place(k));
    while (key == m_edgeKeys.end() && k > 0 && rows[size_t(place(k))].deleted &&
           !rows[size_t(place(k))].pending)
        key = m_edgeKeys.find(place(--k));
    return key == m_edgeKeys.end() ? nullptr : &key->second;
}

int RowStore::pageStart(int i, bool backward) const {
    const int n = int(rows.size());
    const int at = backward ? n - 1 - i : i;
    int offset = at / kPage * kPage;
    // The page's rows read already (a screen, a page from a key) are not read again.
    while (offset < at && !rows[size_t(backward ? n - 1 - offset : offset)].pending) ++offset;
    return offset;
}

std::optional<int> RowStore::readAfterKey(int from, int end, int length, bool backward) {
    const QVariantList* before = keyBefore(from, backward);
    if (!before) return std::nullopt;
    const QVariantList own = m_parameters.mid(0, m_pageParameters);
    QVariantList bound = own;
    Connection& conn = m_db->connection();
    std::string then;
    const QVariantList after = *before;  // the map may grow while the rows are read
    const std::string sql = afterKeyStatement(**m_keyed, conn, backward, after, bound, &then);
    m_db->attach(m_heldFiles);
    Statement& st = conn.cached(sql);
    st.bindAll(bound);
    st.bind(int(bound.size()) + 1, length);
    int at = readInto(st, from, end, backward);
    st.reset();
    if (at < end && !then.empty()) {
        Statement& rest = conn.cached(then);
        rest.bindAll(own);
        rest.bind(int(own.size()) + 1, end - at);
        at = readInto(rest, at, end, backward);
        rest.reset();
    }
    return at;
}

void RowStore::keepKey(const Statement& st, int place) {
    QVariantList& key = m_edgeKeys[place];
    key.clear();
    for (int c = 0; c < m_pageFirstColumn; ++c) key << st.column(c);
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
    // A list of this file's tables is translated once, paged. One naming outside files is also
    // translated whole, which refuses their missing tables; they are paged only where the engine
    // attaches them (a server's tables would be copied in for every page).
    const auto kept = m_db->preparePaged(m_source);
    const std::optional<sql::PagedTranslation>& paged = *kept;
    bool pageable = paged && m_parameters.size() >= paged->forward.parameterCount;
    if (pageable && !paged->forward.attachments.empty()) {
        const sql::Translation& t = m_db->translate(m_source);
        for (const sql::Attachment& a : t.attachments)
            pageable = pageable && m_db->attachable(a.file);
    }
    if (!pageable) {
        open();  // reports what is wrong, or reads what cannot be paged
        return;
    }
    m_db->attach(paged->forward.attachments);
    holdFiles(paged->forward.attachments);  // attached for as long as pages are read
    Connection& conn = m_db->connection();
    m_pageParameters = paged->forward.parameterCount;
    m_checkedRollbacks = m_db->rollbacks;
    clearRows();
    const bool withRowid = pagesWithRowid(*paged);
    const bool keyed = !paged->keys.empty();
    m_keyed = keyed ? kept : nullptr;
    m_edgeKeys.clear();
    m_pageFirstColumn = keyed ? int(paged->keys.size()) : withRowid ? 1 : 0;
    m_rowidColumn = keyed ? paged->rowidKey : 0;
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
        // A kept statement shows the columns of when it was prepared, so one kept is prepared
        // afresh; one not kept yet is prepared where the first page then reads with it.
        std::unique_ptr<Statement> fresh;
        if (conn.isCached(m_pageSql[0])) fresh = conn.prepare(m_pageSql[0]);
        Statement& st = fresh ? *fresh : conn.cached(m_pageSql[0]);
        const bool folded = conn.dialect() == SqlDialect::Postgres;
        describeColumns(st, m_pageFirstColumn, folded ? &paged->forward.columns : nullptr);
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
    // pages would give it. A list the caller counted at a few pages is read whole so; a longer
    // one it counted reads no row until one is reached, so a grid that goes to the last row at
    // once reads the last screen only (every read of such a list runs its whole WHERE and ORDER).
    const bool few = knownCount && *knownCount <= 2 * kPage;
    if (knownCount && !few) {
        m_unplaced = *knownCount;
        live = *knownCount;
        rowsChanged();
    } else {
        m_countPending = true;
        readMore(few ? *knownCount + 1 : m_firstRows + 1);
    }
    m_loaded = true;
}

void RowStore::fetchPage(int i) {
    // Until the count is known, the end is not: the rows known are the first ones.
    bool backward = !m_countPending && int(rows.size()) + m_unplaced - 1 - i < i;
    if (backward) placeAll();  // its places are counted from the end
    // A page next to rows read goes on from their key, whichever end is nearer.
    if (m_keyed && !m_countPending) {
        if (backward) {
            backward = !keyBefore(pageStart(i, false), false);
        } else if (pageStart(i, false) > 0 && !keyBefore(pageStart(i, false), false)) {
            // A first page read from its start needs no key (a counted list's first read).
            placeAll();
            backward = keyBefore(pageStart(i, true), true) != nullptr;
        }
    }
    const int n = int(rows.size());  // no row added or removed while rows are pending
    const int at = backward ? n - 1 - i : i;
    const int pageEnd = at / kPage * kPage + kPage;
    const int offset = pageStart(i, backward);
    int end = std::min(n, pageEnd);
    // Standing on the last row shows the last screen only: the end's page reads as many rows
    // as the first read did, the rest of it where reached; so does the first page of a list
    // opened on its count.
    if (offset == 0) end = std::min(end, std::max(at + 1, m_firstRows));
    // After the row before the page where its key is known: rows added or removed elsewhere
    // above it move nothing. Otherwise the page is found by its place.
    std::optional<int> keyed = readAfterKey(offset, end, end - offset, backward);
    int k = keyed.value_or(0);
    if (!keyed) {
        m_db->attach(m_heldFiles);  // another statement may have put another file there
        Statement& st = m_db->connection().cached(m_pageSql[backward ? 1 : 0]);
        st.bindAll(m_parameters.mid(0, m_pageParameters));
        st.bind(m_pageParameters + 1, end - offset);
        st.bind(m_pageParameters + 2, offset - goneBefore(offset, backward));
        k = readInto(st, offset, end, backward);
        st.reset();
    }
    const int fieldCount = int(fields.size());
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
        if (m_rowids) row.rowid = st.columnInt64(m_rowidColumn);
        st.readCells(m_pageFirstColumn, fieldCount, m_cells, m_bytes);
        --m_pending;
        if (untyped) inferTypesFrom(row);
        // The edges of what was read: a page next to them is read from their keys.
        if (m_keyed && (k == from || k == end - 1)) keepKey(st, backward ? n - 1 - k : k);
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
    // The same columns before the fields as the pages give.
    std::string text;
    if (m_keyed) {
        if (from->keys.size() != (*m_keyed)->keys.size()) return false;
        text = from->keyedSql[0];
    } else if (m_pageFirstColumn == 1) {
        if (from->forward.rowidSql.empty()) return false;
        text = from->forward.rowidSql;
    } else {
        text = from->forward.sql;
    }
    Connection& conn = m_db->connection();
    const int own = from->forward.parameterCount;
    Statement& st = conn.cached(text + " LIMIT " + conn.parameter(own + 1));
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
    const std::optional<int> keyed = readAfterKey(offset, end, end - offset, false);
    int read = keyed.value_or(0);
    if (!keyed) {
        m_db->attach(m_heldFiles);
        Statement& st = m_db->connection().cached(m_pageSql[0]);
        st.bindAll(m_parameters.mid(0, m_pageParameters));
        st.bind(m_pageParameters + 1, end - offset);
        st.bind(m_pageParameters + 2, offset - goneBefore(offset, false));
        read = readInto(st, offset, end, false);
        st.reset();
    }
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
    // Each place written once, as it is made: standing on the last row places a long list
    // whole, and a second pass over it costs as much again in memory traffic.
    if (std::size_t(end) > rows.capacity())
        rows.reserve(std::max(std::size_t(end), 2 * rows.capacity()));
    for (std::size_t i = from; i < std::size_t(end); ++i) {
        Row& row = rows.emplace_back();
        row.pending = true;
        row.compact = true;
        row.serial = ++m_lastSerial;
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
