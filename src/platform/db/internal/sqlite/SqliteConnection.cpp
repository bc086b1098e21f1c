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

// Statistics are only a guide for the planner: a file another user holds busy, or one opened
// read-only, closes without them, and closing never waits for another workstation.
void SqliteConnection::optimize() {
    if (!m_db || readOnly()) return;
    sqlite3_busy_timeout(m_db, 0);
    // The statistics of every table it analyses in one commit, not one (with its syncs) each.
    const bool together = sqlite3_get_autocommit(m_db) &&
                          sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    const int rc = sqlite3_exec(m_db, "PRAGMA optimize", nullptr, nullptr, nullptr);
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
}

void SqliteConnection::rollbackTo(const std::string& name) {
    if (!sqlite3_get_autocommit(m_db)) Connection::rollbackTo(name);
}

void SqliteConnection::beginTransaction() {
    if (readOnly()) {
        exec("BEGIN IMMEDIATE");  // refused as ever
        return;
    }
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
}

void SqliteConnection::commit() { runKept(m_commit, "COMMIT"); }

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
