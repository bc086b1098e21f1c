// Connections use a rollback journal with a busy timeout: several workstations may share the
// data folder, where a write-ahead log is not safe.
#include "platform/db/internal/sqlite/SqliteConnection.h"

#include "platform/db/Error.h"
#include "platform/db/Interrupt.h"
#include "platform/db/internal/sql/JetFunctions.h"
#include "platform/db/internal/sql/JetTranslator.h"
#include "platform/db/internal/sqlite/SqliteError.h"
#include "platform/db/internal/sqlite/SqliteStatement.h"

#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace ordivo::db::internal {

namespace {
constexpr int kBusyTimeoutMs = 5000;

// Sizes a desktop affords for an archive of several hundred megabytes: SQLite's default page
// cache (2 MB) rereads the same pages of a large table through the system on every list.
// The cache is an upper bound per connection, filled only as pages are read; the map only
// reserves addresses.
constexpr const char* kCacheSize = "PRAGMA cache_size = -65536";          // 64 MiB
// The archive's own file only: a file attached from outside may be truncated or taken away
// under a map, and reading the map then kills the program (SIGBUS) instead of failing.
constexpr const char* kMmapSize = "PRAGMA main.mmap_size = 268435456";    // 256 MiB
// ANALYZE and the optimize run at close sample this many rows per index, so gathering
// statistics takes a fraction of a second whatever the archive's size.
constexpr const char* kAnalysisLimit = "PRAGMA analysis_limit = 1000";
}  // namespace

namespace {

// What a file from outside may not hold: code that runs when its tables are read, as a view
// does (one may never end). Triggers run only when the program writes into that file, and the
// engine keeps them to it; the layer makes its own.
void refuseRunningSchema(SqliteConnection& c, const QString& schema, const QString& file) {
    const QString sql = QString("SELECT count(*) FROM %1.sqlite_schema WHERE type = 'view'")
                            .arg(quoteId(schema));
    if (c.scalar(sql.toStdString()).toInt() > 0)
        throw Error(err::UnrecognizedFormat,
                    QString("File corrotto o non valido: '%1' contiene viste.").arg(file));
}

// Every so many steps of the engine, a statement asks whether it is to stop.
constexpr int kStepsBetweenChecks = 1000;

int stopRequested(void* connection) {
    Interrupt* interrupt = static_cast<Connection*>(connection)->interrupt();
    return interrupt && interrupt->poll() ? 1 : 0;
}

}  // namespace

SqliteConnection::SqliteConnection(const QString& path, bool create, bool readOnly,
                                   bool exclusive, bool outsideFile)
    : Connection(path, readOnly, "rowid", '?') {
    if (!create && !QFileInfo::exists(path))
        throw Error(err::FileNotFound, QString("Impossibile trovare il file '%1'.").arg(path));
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create) flags |= SQLITE_OPEN_CREATE;
    const QByteArray file = path.toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw Error(err::CantOpenFile,
                    QString("Impossibile aprire il file '%1' (%2).").arg(path, message));
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    sqlite3_progress_handler(m_db, kStepsBetweenChecks, stopRequested,
                             static_cast<Connection*>(this));
    sqlite3_extended_result_codes(m_db, 1);
    // A quoted name that names no column is an error, as Jet gives one, never a text literal.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    try {
        if (!readOnly) exec("PRAGMA journal_mode = DELETE");
        if (exclusive) exec("PRAGMA locking_mode = EXCLUSIVE");
        exec(kCacheSize);
        if (outsideFile) exec("PRAGMA trusted_schema = OFF");
        else exec(kMmapSize);
        exec(kAnalysisLimit);
        // Fails on a file that is not a database, before anyone relies on it.
        scalar("SELECT count(*) FROM sqlite_schema");
        if (outsideFile) refuseRunningSchema(*this, "main", path);
    } catch (...) {
        clearCache();
        m_schemaVersion.reset();
        dropKept();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    finishOpenReads();
    clearCache();
    m_schemaVersion.reset();
    dropKept();
    sqlite3_close_v2(m_db);
}

void SqliteConnection::dropKept() {
    m_begin.reset();
    m_touchCatalog.reset();
    m_commit.reset();
}

// No stop is asked of transaction control (see control()); a failed step leaves the
// statement reset.
void SqliteConnection::runKept(std::unique_ptr<SqliteStatement>& kept, const char* sql) {
    finishOpenReads();
    if (!kept) kept = std::make_unique<SqliteStatement>(m_db, sql);
    Interrupt* const stop = std::exchange(m_interrupt, nullptr);
    try {
        kept->step();
    } catch (...) {
        m_interrupt = stop;
        throw;
    }
    m_interrupt = stop;
    kept->reset();
}

namespace {

// The first text column of each row sql gives (a Null as the empty text); none when it fails.
std::optional<std::vector<std::string>> texts(sqlite3* db, const std::string& sql,
                                              const std::vector<std::string>& parameters = {}) {
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return std::nullopt;
    }
    for (size_t i = 0; i < parameters.size(); ++i)
        sqlite3_bind_text(st, int(i) + 1, parameters[i].c_str(), -1, SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out.emplace_back(t ? t : "");
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return std::nullopt;
    return out;
}

std::string quoted(const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + '"';
}

// The schema and table of "ANALYZE "schema"."table"", as PRAGMA optimize writes it.
bool analysedTable(const std::string& sql, std::string& schema, std::string& table) {
    size_t at = sql.find('"');
    auto name = [&](std::string& out) {
        if (at == std::string::npos || sql[at] != '"') return false;
        out.clear();
        for (++at; at < sql.size(); ++at) {
            if (sql[at] != '"') out += sql[at];
            else if (at + 1 < sql.size() && sql[at + 1] == '"') out += sql[++at];
            else break;
        }
        ++at;
        return at <= sql.size();
    };
    if (!name(schema) || at >= sql.size() || sql[at] != '.') return false;
    ++at;
    return name(table) && at == sql.size();
}

// Whether ANALYZE of the table would only measure again what its statistics say: every index
// without them holds no row, and the table cannot hold more than 25 times the rows measured
// (past that SQLite's own rule analyses it).
bool measuredAlready(sqlite3* db, const std::string& schema, const std::string& table) {
    const std::string from = quoted(schema) + "." + quoted(table);
    const std::string stats = quoted(schema) + ".sqlite_stat1";
    const auto measured = texts(db, "SELECT stat FROM " + stats + " WHERE tbl = ?1 COLLATE "
                                    "NOCASE AND idx IS NOT NULL", {table});
    const auto unmeasured = texts(
        db, "SELECT ' INDEXED BY \"' || replace(name, '\"', '\"\"') || '\"' || "
            "substr(sql, instr(sql, ') WHERE ') + 1) "
            "FROM " + quoted(schema) + ".sqlite_schema WHERE type = 'index' AND "
            "instr(sql, ') WHERE ') > 0 AND "
            "tbl_name = ?1 COLLATE NOCASE AND name NOT IN (SELECT idx FROM " + stats +
            " WHERE tbl = ?1 COLLATE NOCASE AND idx IS NOT NULL)", {table});
    if (!measured || !unmeasured) return false;
    const auto empty = [&](const std::string& where) {
        const auto one = texts(db, "SELECT 'x' FROM " + from + where + " LIMIT 1");
        return one && one->empty();
    };
    // A partial index holds the rows of its condition, read through it; any other (counted
    // below) holds every row, and none is unmeasured unless the table is empty.
    for (const std::string& through : *unmeasured)
        if (!empty(through)) return false;
    const auto whole = texts(
        db, "SELECT name FROM " + quoted(schema) + ".sqlite_schema WHERE type = 'index' AND "
            "coalesce(instr(sql, ') WHERE '), 0) = 0 AND tbl_name = ?1 COLLATE NOCASE AND name "
            "NOT IN (SELECT idx FROM " + stats + " WHERE tbl = ?1 COLLATE NOCASE AND idx IS NOT "
            "NULL)", {table});
    if (!whole || (!whole->empty() && !empty({}))) return false;
    long long most = 0;
    for (const std::string& stat : *measured) most = std::max(most, std::atoll(stat.c_str()));
    if (most <= 0) return empty({});
    // Each end read through the key alone: one aggregate of both would read every row.
    const auto span = texts(db, "SELECT coalesce((SELECT max(rowid) FROM " + from +
                                    ") - (SELECT min(rowid) FROM " + from + ") + 1, 0)");
    return span && span->size() == 1 && std::atoll(span->front().c_str()) <= 25 * most;
}

}  // namespace

// Statistics are only a guide for the planner: a file another user holds busy, or one opened
// read-only, closes without them, and closing never waits for another workstation.
// PRAGMA optimize analyses each table used whose indexes lack statistics, and ANALYZE gives an
// index that holds no row (one leaving Nulls out, on a field never filled) none: the table was
// analysed again at every close, with its commit and syncs. Those it names are analysed but
// for such a table measured already.
void SqliteConnection::optimize() {
    if (!m_db || readOnly()) return;
    sqlite3_busy_timeout(m_db, 0);
    std::vector<std::string> analyses;
    const auto named = texts(m_db, "PRAGMA optimize(0xffff)");  // named, not run
    if (!named) return;
    for (const std::string& sql : *named) {
        std::string schema, table;
        if (!analysedTable(sql, schema, table) || !measuredAlready(m_db, schema, table))
            analyses.push_back(sql);
    }
    if (analyses.empty()) return;
    // The statistics of every table it analyses in one commit, not one (with its syncs) each.
    const bool together = sqlite3_get_autocommit(m_db) &&
                          sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    int rc = SQLITE_OK;
    for (const std::string& sql : analyses)
        if ((rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) break;
    if (together)
        sqlite3_exec(m_db, rc == SQLITE_OK ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteConnection::exec(const std::string& sql) {
    char* message = nullptr;
    finishOpenReads();
    sql::beginStatementRun();
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) throwSqliteError(m_db, rc, QString::fromStdString(sql));
}

std::unique_ptr<Statement> SqliteConnection::prepare(const std::string& sql) {
    return std::make_unique<SqliteStatement>(m_db, sql, &m_interrupt, this);
}

int SqliteConnection::changes() const { return sqlite3_changes(m_db); }

qint64 SqliteConnection::lastInsertRowid() const { return sqlite3_last_insert_rowid(m_db); }

int SqliteConnection::schemaVersion() {
    if (m_heldVersion >= 0) return m_heldVersion;
    const int version = holdSchemaRead();
    releaseSchemaRead();
    return version;
}

int SqliteConnection::holdSchemaRead() {
    if (m_heldVersion >= 0) return m_heldVersion;
    if (!m_schemaVersion)
        m_schemaVersion = std::make_unique<SqliteStatement>(m_db, "PRAGMA schema_version");
    SqliteStatement& st = *m_schemaVersion;
    const int version = st.step() ? int(sqlite3_column_int64(st.handle(), 0)) : 0;
    m_heldVersion = version;
    return version;
}

void SqliteConnection::releaseSchemaRead() {
    m_heldVersion = -1;
    if (m_schemaVersion) m_schemaVersion->reset();  // no read lock left behind
}

void SqliteConnection::analyze() { exec("ANALYZE"); }

void SqliteConnection::registerFunctions() { sql::registerJetFunctions(m_db); }

QString SqliteConnection::storedTableName(const QString& schema, const QString& name) {
    return scalar(QString("SELECT name FROM %1.sqlite_schema WHERE type IN ('table','view') "
                          "AND name = ?1 COLLATE NOCASE").arg(quoteId(schema)).toStdString(),
                  {name}).toString();
}

QStringList SqliteConnection::storedTableAndViewNames(const QString& schema) {
    QStringList names;
    SqliteStatement st(m_db, QString("SELECT name FROM %1.sqlite_schema WHERE type IN "
                                     "('table','view')").arg(quoteId(schema)).toStdString());
    while (st.step()) names << st.column(0).toString();
    return names;
}

// The engine's catalogue keeps a row per table in the order the tables were made.
QStringList SqliteConnection::tableNamesBy(const QString& schema, TableOrder order) {
    const char* key = order == TableOrder::Name ? "name" : "rowid";
    QStringList names;
    SqliteStatement st(m_db, QString("SELECT name FROM %1.sqlite_schema WHERE type = 'table' "
                                     "ORDER BY %2").arg(quoteId(schema), key).toStdString());
    while (st.step()) names << st.column(0).toString();
    return names;
}

std::vector<StoredColumn> SqliteConnection::storedColumns(const QString& schema,
                                                          const QString& table) {
    std::vector<StoredColumn> columns;
    SqliteStatement st(m_db, QString("PRAGMA %1.table_info(%2)")
                                 .arg(quoteId(schema), quoteId(table)).toStdString());
    while (st.step())
        columns.push_back({st.column(1).toString(), st.column(2).toString(),
                           st.columnInt64(3) != 0});
    return columns;
}

QStringList SqliteConnection::queryPlan(const std::string& sql, const QVariantList& parameters) {
    SqliteStatement st(m_db, "EXPLAIN QUERY PLAN " + sql);
    for (int i = 0; i < parameters.size(); ++i) st.bind(i + 1, parameters[i]);
    QStringList steps;
    while (st.step()) steps << st.column(3).toString();
    return steps;
}

void SqliteConnection::attach(const QString& alias, const QString& file) {
    {
        SqliteStatement st(m_db, "ATTACH DATABASE ?1 AS " + quoteIdUtf8(alias));
        st.bind(1, file);
        st.step();
    }
    try {
        exec("PRAGMA " + quoteIdUtf8(alias) + ".mmap_size = 0");
        // The main file's room: a copy into the file spills no pages (and syncs no journal)
        // before its commit.
        exec("PRAGMA " + quoteIdUtf8(alias) + ".cache_size = -65536");
        refuseRunningSchema(*this, alias, file);
    } catch (const Error&) {
        try {
            detach(alias);
        } catch (const Error&) {
            // A statement still reading holds it: the caller finds it attached and lets it go.
        }
        throw;
    }
}

bool SqliteConnection::suspendRowRules(bool on) {
    exec(on ? "PRAGMA ignore_check_constraints = ON" : "PRAGMA ignore_check_constraints = OFF");
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, on ? 0 : 1, nullptr);
    return true;
}

void SqliteConnection::detach(const QString& alias) {
    exec("DETACH DATABASE " + quoteIdUtf8(alias));
}

// The outermost level takes this file's write lock at once, so two workstations that read
// and then write wait for each other instead of deadlocking. BEGIN IMMEDIATE would take it on
// every attached file too (the scratch file a write-back only reads), making each commit a
// multi-file commit with a super-journal and its syncs; a write that changes nothing takes it
// on this file alone. Attached files are locked when written.
// A write the interrupt stopped inside a transaction may have made the engine roll it all
// back already: there is nothing left to undo then.
void SqliteConnection::rollbackAll() {
    if (!sqlite3_get_autocommit(m_db)) Connection::rollbackAll();
    journalsInMemory(false);
}

void SqliteConnection::rollbackTo(const std::string& name) {
    if (!sqlite3_get_autocommit(m_db)) Connection::rollbackTo(name);
}

// Each one-row write into a table with triggers has a journal of its own, undone if the row is
// refused. It stays in memory while small, but once one statement's journal has gone past the
// engine's limit it is a file for the rest of the transaction, and every later row of a long
// load writes its pages there. With temporary storage in memory each journal stays in memory
// (one statement's pages); the storage is the default again when the transaction ends. A
// change of the setting drops the temporary database, where the layer keeps nothing.
void SqliteConnection::journalsInMemory(bool on) {
    if (m_journalsInMemory == on || !sqlite3_get_autocommit(m_db)) return;
    // Only speed hangs on it: a refusal leaves the setting as it was.
    if (sqlite3_exec(m_db, on ? "PRAGMA temp_store = MEMORY" : "PRAGMA temp_store = DEFAULT",
                     nullptr, nullptr, nullptr) == SQLITE_OK)
        m_journalsInMemory = on;
}

void SqliteConnection::beginTransaction(bool manyRowWrites) {
    if (readOnly()) {
        exec("BEGIN IMMEDIATE");  // refused as ever
        return;
    }
    journalsInMemory(manyRowWrites);
    try {
        if (plainFile()) {
            exec("BEGIN IMMEDIATE");  // the write lock at once, as the catalogue write takes it
            return;
        }
        runKept(m_begin, "BEGIN");
        try {
            runKept(m_touchCatalog, "DELETE FROM main._ordivo_tables WHERE 0");
        } catch (...) {
            exec("ROLLBACK");
            throw;
        }
    } catch (...) {
        // No transaction began: what runs next is no load's.
        journalsInMemory(false);
        throw;
    }
}

void SqliteConnection::commit() {
    runKept(m_commit, "COMMIT");
    journalsInMemory(false);
}

// Lenient execution skips rows that break a rule: SQLite's OR IGNORE does exactly that.
std::string SqliteConnection::lenientForm(const sql::Translation& t) const {
    const bool insert = t.kind == sql::StatementKind::Insert;
    if (!insert && t.kind != sql::StatementKind::Update) return t.sql;
    const std::string head = insert ? "INSERT" : "UPDATE";
    const size_t at = t.sql.find_first_not_of(" \t\r\n");
    auto same = [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); };
    if (at == std::string::npos || t.sql.size() < at + head.size() ||
        !std::equal(head.begin(), head.end(), t.sql.begin() + long(at), same))
        return t.sql;
    std::string text = t.sql;
    text.insert(at + head.size(), " OR IGNORE");
    return text;
}

void SqliteConnection::vacuumInto(const QString& target) {
    SqliteStatement st(m_db, "VACUUM INTO ?1");
    st.bind(1, target);
    st.step();
}

QStringList SqliteConnection::integrityCheck() {
    QStringList problems;
    SqliteStatement st(m_db, "PRAGMA integrity_check");
    while (st.step()) problems << st.column(0).toString();
    return problems;
}

}  // namespace ordivo::db::internal
