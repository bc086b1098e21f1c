// The rows of a recordset with the description needed to write them back: fields, the base
// tables they come from and how each row is found again in its tables.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/PlainValue.h"
#include "platform/db/TableDef.h"
#include "platform/db/internal/Cell.h"
#include "platform/db/internal/Connection.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ordivo::db::internal {

class DatabaseState;
namespace sql {
struct Attachment;
struct PagedTranslation;
struct ResultColumn;
struct TransformPlan;
struct Translation;
}  // namespace sql

// A store's fields, shared with the layout kept for its source: a source opened again copies
// no definitions, and a store that changes one (a type learnt from the values) gets its own.
class StoreFields {
public:
    std::size_t size() const { return m_fields->size(); }
    bool empty() const { return m_fields->empty(); }
    const Field& operator[](std::size_t i) const { return (*m_fields)[i]; }
    const Field& back() const { return m_fields->back(); }
    std::vector<Field>::const_iterator begin() const { return m_fields->cbegin(); }
    std::vector<Field>::const_iterator end() const { return m_fields->cend(); }
    operator const std::vector<Field>&() const { return *m_fields; }
    void clear() { m_fields = std::make_shared<std::vector<Field>>(); }
    void push_back(Field f) { own().push_back(std::move(f)); }
    Field& edit(std::size_t i) { return own()[i]; }

private:
    std::vector<Field>& own() {
        if (m_fields.use_count() > 1) m_fields = std::make_shared<std::vector<Field>>(*m_fields);
        return *m_fields;
    }
    std::shared_ptr<std::vector<Field>> m_fields = std::make_shared<std::vector<Field>>();
};

// A compact row's values as they stand, kept apart from the store (an edit buffer).
struct CellCopy {
    std::vector<Cell> cells;
    std::string bytes;
};

struct Row {
    // As callers read them once the row was written or read again; empty while the row is
    // still as fetched (compact), its values in the store's cells from firstCell on.
    std::vector<QVariant> values;
    bool compact = false;
    bool pending = false;           // a row of a paged store not read yet
    std::size_t firstCell = 0;
    // A compact row found by a lookup, apart from the rows read: its cells are its own, a row
    // of many fields read for a few being converted field by field as they are asked for.
    std::shared_ptr<CellCopy> own;
    qint64 rowid = 0;               // in the single base table, when the store keeps rowids
    qint64 serial = 0;              // the bookmark
    int rollbacks = 0;              // the database's rollback count when the row was read
    bool deleted = false;
    qint64 deletedIn = 0;           // the innermost transaction level open when deleted; 0 none
};

// A new row's values before any is set, per result column.
struct NewRowDefaults {
    std::vector<QVariant> values;
    // The same as the file stores them; none where the field refuses its own default.
    std::vector<std::optional<QVariant>> stored;
};

// A table whose columns appear in the result: which result column holds each of its fields.
struct BaseTable {
    TableDef def;
    std::vector<int> columnOf;      // per def field: result column or -1
    // The reverse, per result column: the def field whose value it writes, or -1 (a twin
    // column, a field of another table). An edit finds its changed fields from the few set.
    std::vector<int> positionOf;
    std::vector<int> keyColumns;    // result columns that find a row again
    // Texts of the writes made to this table, by kind and fields: built once, as def stands.
    std::shared_ptr<std::unordered_map<std::string, std::string>> writeSql =
        std::make_shared<std::unordered_map<std::string, std::string>>();
    // A field the select lists twice ("SELECT *, PAGAM.VALUTA"): only then must a value set in
    // one column reach the other, so a base without one skips that search at every set.
    bool twinColumns = false;
};

// What a store learns of its source before reading rows: fields, base tables and, for a table,
// its select texts and index order. Kept by the database, so that opening the same source again
// (a document's rows, a lookup table) needs no description of its columns.
struct StoreLayout {
    StoreFields fields;
    std::shared_ptr<const std::vector<BaseTable>> bases;
    std::vector<bool> typed;
    QHash<QString, int> fieldByName;
    bool rowids = false;
    int uniqueNames = -1;
    // A table only.
    std::string plainSql, sql;
    QString columns, order;
    std::vector<int> indexColumns;
    std::vector<bool> indexDescending;
    // The select of a one-row lookup around its condition, in index order; the condition of a
    // seek on the index's first seekKeys fields, made when first asked.
    std::string lookupHead, lookupTail;
    mutable std::string seekCondition;
    mutable std::string seekSql;  // the whole select around seekCondition
    mutable int seekKeys = -1;
    // How much the source gave when last read: a source read again mostly gives as much, and
    // room made beforehand spares copying the rows as they grow.
    mutable std::size_t rowsRead = 0;
    mutable std::size_t bytesRead = 0;
};

class RowStore final : public OpenRead {
public:
    // source: a table name or a Jet SELECT; indexName orders a table-type recordset.
    RowStore(std::shared_ptr<DatabaseState> db, QString source, QVariantList parameters,
             bool tableOnly);
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    // Rows of a SQLite SELECT the layer built itself (a filtered or sorted recordset).
    static std::shared_ptr<RowStore> fromSqlite(std::shared_ptr<DatabaseState> db,
                                                std::string sqliteSql, QVariantList parameters);

    // Reads the rows now.
    void load();
    // Ready to use: a table's rows wait until ensureLoaded(), other sources are read at once.
    void open();
    // A forward-only walk: the rows are read a page at a time as the caller moves, each page
    // in place of the one before, where the engine keeps the statement open between pages;
    // otherwise as open().
    void openForwardOnly();
    // The walk holds a page and more rows may follow it, or it let pages go before this one.
    bool walks() const { return m_walk != nullptr && (m_walking || m_dropped > 0); }
    // The walk's next page in place of the rows; false when none was left to read.
    bool readNextPage();
    // Rows of the walk let go before the page held.
    int dropped() const { return m_dropped; }
    // The rows of the walk in all, as recordCount gives them.
    int walkCount();
    // The walk from its first row again (moveFirst past the first page).
    void restartWalk();
    void readToEnd() override;
    void ensureLoaded() {
        if (!m_loaded) readRows();
    }
    bool loaded() const { return m_loaded; }
    // An ordered query read a page at a time, each row with its page when first reached. A
    // long list opens knowing only its first rows: the whole count is asked when a caller
    // needs it or moves past them (settleCount), and from then on the pages near the end come
    // through the reversed order. A query that cannot be paged is read at once as open()
    // does. knownCount: the caller's count, which spares the asking. firstRows: how many rows
    // the caller shows first (0: a default screen); they and one more are read at the opening.
    void openPaged(std::optional<int> knownCount = std::nullopt, int firstRows = 0);
    // Rows a page holds.
    static constexpr int kPageRows = 256;
    // The statement a paged store reads a page with (from the end when backward): the
    // query's own parameters, then the page's length and offset.
    static std::string pageStatement(const sql::PagedTranslation& paged, const Connection& conn,
                                     bool backward);
    // The statement that reads the rows after the row whose keys are key (before it when
    // backward), in the page's order, Nulls placed as that order places them: the query's own
    // parameters, then key's values that are not Null (appended to bound), then the length.
    // A paged translation with keys only. then: where the first key's Nulls are read apart
    // (so that the rows on the key's side seek the index), the statement of those read next
    // (the query's parameters, then the length); empty where none.
    static std::string afterKeyStatement(const sql::PagedTranslation& paged,
                                         const Connection& conn, bool backward,
                                         const QVariantList& key, QVariantList& bound,
                                         std::string* then = nullptr);
    int firstRows() const { return m_firstRows; }
    bool paged() const { return m_paged; }
    // The rows holds the first rows only: how many there are in all is not asked yet.
    bool countPending() const { return m_countPending; }
    // Asks the count of a store whose count is pending and gives the rows after the first
    // ones their places.
    void settleCount() {
        if (m_countPending) countRows();
    }
    // Row i exists: past the rows known so far, the count is asked first. A counted row has
    // a place in rows only once reached (see unplaced()).
    bool reaches(int i) {
        if (i < int(rows.size())) return true;
        if (m_countPending && i >= int(rows.size()) + m_unplaced) growTo(i);
        if (i < int(rows.size()) + m_unplaced) place(i + 1);
        return i < int(rows.size());
    }
    // A pending count knows at least want rows, or all of them where there are fewer: it grows
    // with what is reached, by at least what it knew, so a grid scrolling on counts each row
    // about twice and a list read to its end once more.
    void countTo(int want) {
        if (m_countPending && int(rows.size()) + m_unplaced < want) countMore(want);
    }
    // The rows of a paged store counted but not reached yet, after those in rows: live counts
    // them; a list of 300,000 rows opened on its first screen needs no place for each.
    int unplaced() const { return m_unplaced; }
    // Every row counted has its place (the last rows, a walk from the end, a write).
    void placeAll() {
        settleCount();
        if (m_unplaced > 0) place(int(rows.size()) + m_unplaced);
    }
    // Row i with its values read.
    void ensureRow(int i) {
        if (rows[size_t(i)].pending) fetchPage(i);
    }
    // Every row read: before a write, which would move the rows not read yet in the order.
    void readAllRows();
    // A paged store's rows from position on are rowsFrom's (the store's own query with a
    // condition keeping the rows from there, same fields and order): a page of them read
    // through it, with no offset. False where nothing was read.
    bool readPageFrom(int position, const QString& rowsFrom, const QVariantList& parameters);
    void setIndex(const QString& indexName);
    // The first row in index order whose key equals keys, straight from the table (a table
    // store with an index); rows are not loaded.
    std::optional<Row> seekEqual(const QVariantList& keys);
    // What seekEqual gives for each of keyList (each every field of the index), asked in one
    // statement of a server archive.
    std::vector<std::optional<Row>> seekEach(const std::vector<QVariantList>& keyList);
    // The first row in this store's order that meets a SQLite condition over the table's
    // columns (?1 … bound to values), straight from the table; rows are not loaded.
    std::optional<Row> firstWhere(const std::string& condition, const QVariantList& values);
    // The same, sql the whole select of a one-row lookup.
    std::optional<Row> firstOf(const std::string& sql, const QVariantList& values);

    DatabaseState& db() const { return *m_db; }
    std::shared_ptr<DatabaseState> dbHandle() const { return m_db; }
    bool isTable() const { return m_isTable; }
    // Rows carry their rowid in the one base table (a table, or a query over one table's rows).
    bool hasRowids() const { return m_isTable || m_rowids; }
    const QString& source() const { return m_source; }
    const QString& indexName() const { return m_index; }
    const QVariantList& parameters() const { return m_parameters; }
    // The SQLite text the rows came from.
    const std::string& sql() const { return m_sql; }
    // A SELECT of the same rows and fields, to derive filtered and sorted recordsets from.
    // Rows read in another database have their tables copied in first, for the text to run here.
    const std::string& derivableSql();

    StoreFields fields;
    // Shared with the layout the database keeps: a source opened again copies no definitions.
    const std::vector<BaseTable>& bases() const { return *m_bases; }
    std::vector<Row> rows;
    // The value of field c in row, and all of them, as callers read them.
    QVariant valueAt(const Row& row, std::size_t c) const {
        return row.compact ? cellValue(row, c) : row.values[c];
    }
    // valueAt's value as a PlainValue; Other puts it in other.
    PlainValue plainValueAt(const Row& row, std::size_t c, QVariant& other) const;
    PlainValue copiedPlainValue(const CellCopy& copy, std::size_t c, QVariant& other) const;
    // The UTF-8 bytes valueAt decodes field c's text from, with no QString made; nothing
    // where the value is not such a text or the row holds values already.
    std::optional<QByteArrayView> storedTextAt(const Row& row, std::size_t c) const;
    std::optional<QByteArrayView> copiedStoredText(const CellCopy& copy, std::size_t c) const {
        return storedText(copy.cells[c], copy.bytes, c);
    }
    std::vector<QVariant> valuesOf(const Row& row) const;
    // Gives row its values in the values form, to be changed there.
    void materialize(Row& row) const;
    void copyCells(const Row& row, CellCopy& copy) const;
    QVariant copiedValue(const CellCopy& copy, std::size_t c) const {
        return cellValue(copy.cells[c], copy.bytes, c);
    }
    // Stores values (as the file stores them) into a compact row's fields listed in written.
    void writeCells(const Row& row, const std::vector<int>& written,
                    const std::vector<QVariant>& values);
    QHash<QString, int> fieldByName;  // name as declared, lower-case name, "table.field"
    // No two fields share a name (ignoring case): a name equal to a field's is that field.
    bool uniqueNames() const { return m_uniqueNames < 0 ? findUniqueNames() : m_uniqueNames == 1; }

    int indexOfSerial(qint64 serial) const;
    int indexOfRowid(qint64 rowid) const;
    qint64 nextSerial() { return ++m_lastSerial; }
    void rowsChanged() { m_serialIndex.clear(); m_rowidIndex.clear(); }
    // Where a row with these index key values belongs in a table-type recordset's order.
    int insertPosition(const std::vector<QVariant>& values) const;
    // First row (lower) or one past the last row (!lower) whose index key compares to keys.
    int boundary(const QVariantList& keys, bool lower) const;
    const Index* currentIndex() const;
    int compareKey(const Row& row, const QVariantList& keys) const;
    int live = 0;  // rows not deleted
    // The values a new row starts with (field defaults), computed once and shared by the new
    // rows: a row adding a few fields to many copies none of the rest.
    const std::shared_ptr<const NewRowDefaults>& defaults();
    // The table a criterion is resolved against.
    QString mainTable() const;
    // Reads row again from its tables when a rollback came after it was read: values a rolled
    // back edit wrote are restored, a row whose insert was rolled back is deleted.
    void rereadAfterRollback(Row& row) {
        if (row.rollbacks != *m_rollbacks) reread(row);
    }
    // Shows again the rows whose deletion a rollback since the last call undid.
    void reviveAfterRollback() {
        if (m_checkedRollbacks != *m_rollbacks) reviveRows();
    }
    // The SQLite condition of a find criterion (its literals lifted), translated once.
    const std::string& criterionSql(const std::string& criterionShape);

private:
    QVariant cellValue(const Row& row, std::size_t c) const {
        return row.own ? cellValue(row.own->cells[c], row.own->bytes, c)
                       : cellValue(m_cells[row.firstCell + c], m_bytes, c);
    }
    QVariant cellValue(const Cell& cell, const std::string& bytes, std::size_t c) const;
    PlainValue cellPlainValue(const Cell& cell, const std::string& bytes, std::size_t c,
                              QVariant& other) const;
    std::optional<QByteArrayView> storedText(const Cell& cell, const std::string& bytes,
                                             std::size_t c) const;
    void readRows();
    Row lookedUp(const class Statement& st, int first);
    void clearRows();
    void fetchPage(int i);
    // Gives the pending rows from..end the rows st steps to; where it stopped.
    int readInto(class Statement& st, int from, int end, bool backward);
    void keepKey(const class Statement& st, int place);
    // Reads the rows of places from..end (counted from the end when backward), at most length,
    // after the key of the row before them; where it stopped, none where that key is unknown.
    std::optional<int> readAfterKey(int from, int end, int length, bool backward);
    // The key of the row before place from (counted from the end when backward), where known.
    const QVariantList* keyBefore(int from, bool backward) const;
    // Where the page of row i starts (from the end when backward), past its rows read already.
    int pageStart(int i, bool backward) const;
    void countRows();
    void countMore(int want);
    // Past the rows known, while the count is pending: the next ones read rather than
    // counted where i is among them (a walk reads them next), counted where it is further.
    void growTo(int i);
    // The rows after those read, up to end (pending places held for them); fewer are the end.
    void readMore(int end);
    void place(int upTo);
    static bool pagesWithRowid(const sql::PagedTranslation& paged);
    // Of the first offset places from the start (or from the end), the rows found deleted
    // elsewhere: the archive's offsets of the rows after them are that much lower.
    int goneBefore(int offset, bool backward) const;
    void inferTypesFrom(const Row& row);
    bool findUniqueNames() const;
    void reread(Row& row);
    void reviveRows();
    void loadTable();
    void describeTable();
    void describeTableColumns();
    StoreLayout layout() const;
    void useLayout(std::shared_ptr<const StoreLayout> kept);
    void loadQuery();
    void loadRemote(const sql::Translation& t);
    void typeFromTranslation(const sql::Translation& t);
    void inferExpressionTypes();
    // Result columns from first on are the fields (an earlier one holds the rowid).
    // names: the result columns as Jet names them, where the engine's own names are folded.
    // count: how many columns from first are fields (all by default).
    void describeColumns(class Statement& st, int first,
                         const std::vector<sql::ResultColumn>* names = nullptr, int count = -1);
    void addField(Field f);
    void markRawColumns();
    void loadCrosstab(const sql::TransformPlan& plan);
    // Reads the statement's rows, at most limit of them when limit >= 0; true when it stopped
    // at the limit.
    bool fetch(Statement& st, int firstValueColumn, bool keepRowid, int limit = -1);
    // Reads a whole source, or its first page where it is walked forward only. owned: st itself,
    // or null where st is the connection's cached one, taken from the cache if the walk goes on.
    void fetchOrWalk(Statement& st, std::unique_ptr<Statement> owned, int firstValueColumn,
                     bool keepRowid);
    bool walkable() const;
    void endWalk();
    void keepLayout(const std::string& key);
    void reserveAsLastRead(const StoreLayout& layout);

    void holdFiles(const std::vector<sql::Attachment>& files);

    std::shared_ptr<DatabaseState> m_db;
    // A forward-only walk: its statement, kept once it began, and where its rows start.
    bool m_forwardOnly = false;
    std::unique_ptr<Statement> m_walk;
    bool m_walking = false;  // the statement stands on a row, more may follow
    int m_walkFirst = 0;
    bool m_walkRowid = false;
    int m_dropped = 0;
    int m_walkCount = -1;
    std::vector<sql::Attachment> m_heldFiles;  // outside files this store's rows come from
    QString m_source;
    QVariantList m_parameters;
    bool m_isTable = false;
    bool m_native = false;
    bool m_remote = false;  // the rows are read in another database
    bool m_rowids = false;
    bool m_loaded = false;
    bool m_paged = false;
    bool m_countPending = false;
    int m_unplaced = 0;
    int m_firstRows = 0;         // a paged store's first read, less the row after it
    std::string m_countSql;      // a paged store's whole count
    std::string m_countMoreSql;  // how many of the rows after the known ones, up to a bound
    int m_pending = 0;           // rows of a paged store not read yet
    int m_pageParameters = 0;    // the query's own parameters, before LIMIT and OFFSET
    int m_pageFirstColumn = 0;   // the columns the page queries give before the fields
    int m_rowidColumn = 0;       // of them, the rowid, where rows carry it
    std::string m_pageSql[2];    // forward and backward, LIMIT and OFFSET bound last
    // Pages read from a key: the order's keys of the rows at the edges of what was read (by
    // place), while rows are pending; the first m_pageFirstColumn columns give them.
    std::shared_ptr<const std::optional<sql::PagedTranslation>> m_keyed;
    std::unordered_map<int, QVariantList> m_edgeKeys;
    QString m_columns;  // a table store's select list and order
    QString m_order;
    QString m_index;
    std::string m_sql;
    std::string m_plainSql;
    qint64 m_lastSerial = 0;
    std::shared_ptr<const std::vector<BaseTable>> m_bases;
    std::vector<bool> m_typed;  // per field: its type is known (not guessed from values)
    std::shared_ptr<const StoreLayout> m_layout;  // as kept by the database, when it is
    std::vector<char> m_raw;    // per field: read as SQLite gives it (an untyped expression)
    std::vector<Cell> m_cells;  // the fetched rows' values, row after row
    std::string m_bytes;        // their text and binary bytes
    std::shared_ptr<const NewRowDefaults> m_defaults;  // none until asked
    std::vector<int> m_indexColumns;  // result columns of the current index's fields
    std::vector<bool> m_indexDescending;
    mutable QHash<qint64, int> m_serialIndex;
    mutable QHash<qint64, int> m_rowidIndex;
    std::unordered_map<std::string, std::string> m_criteria;
    mutable int m_uniqueNames = -1;  // unknown until asked
    int m_checkedRollbacks = 0;  // rollbacks reviveAfterRollback has looked at
    const int* m_rollbacks;      // the database's count, read on every row shown
};

}  // namespace ordivo::db::internal
