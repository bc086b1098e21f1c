// Connections use a rollback journal with a busy timeout: several workstations may share the
// data folder, where a write-ahead log is not safe.
#include "platform/db/internal/Connection.h"

#include "platform/db/Error.h"
#include "platform/db/internal/SqliteError.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace ordivo::db::internal {

namespace {
constexpr int kBusyTimeoutMs = 5000;
constexpr size_t kMaxCachedStatements = 200;

// Sizes a desktop affords for an archive of several hundred megabytes: SQLite's default page
// cache (2 MB) rereads the same pages of a large table through the system on every list.
// The cache is an upper bound per connection, filled only as pages are read; the map only
// reserves addresses.
constexpr const char* kCacheSize = "PRAGMA cache_size = -65536";          // 64 MiB
constexpr const char* kMmapSize = "PRAGMA mmap_size = 268435456";         // 256 MiB
// ANALYZE and the optimize run at close sample this many rows per index, so gathering
// statistics takes a fraction of a second whatever the archive's size.
constexpr const char* kAnalysisLimit = "PRAGMA analysis_limit = 1000";
}  // namespace

Connection::Connection(const QString& path, bool create, bool readOnly, bool exclusive)
    : m_path(path), m_readOnly(readOnly) {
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
    sqlite3_extended_result_codes(m_db, 1);
    try {
        if (!readOnly) exec("PRAGMA journal_mode = DELETE");
        if (exclusive) exec("PRAGMA locking_mode = EXCLUSIVE");
        exec(kCacheSize);
        exec(kMmapSize);
        exec(kAnalysisLimit);
        // Fails on a file that is not a database, before anyone relies on it.
        scalar("SELECT count(*) FROM sqlite_schema");
    } catch (...) {
        m_cache.clear();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

Connection::~Connection() {
    m_cache.clear();
    sqlite3_close_v2(m_db);
}

// Statistics are only a guide for the planner: a file another user holds busy, or one opened
// read-only, closes without them, and closing never waits for another workstation.
void Connection::optimize() {
    if (!m_db || m_readOnly) return;
    sqlite3_busy_timeout(m_db, 0);
    sqlite3_exec(m_db, "PRAGMA optimize", nullptr, nullptr, nullptr);
}

void Connection::exec(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) throwSqliteError(m_db, rc, QString::fromStdString(sql));
}

Statement& Connection::cached(const std::string& sql) {
    auto it = m_cache.find(sql);
    if (it == m_cache.end()) {
        if (m_cache.size() >= kMaxCachedStatements) m_cache.clear();
        it = m_cache.emplace(sql, std::make_unique<Statement>(m_db, sql)).first;
    } else {
        it->second->reset();
    }
    return *it->second;
}

QVariant Connection::scalar(const std::string& sql, const QVariantList& values) {
    Statement& st = cached(sql);
    st.bindAll(values);
    QVariant result;
    if (st.step()) result = st.column(0);
    st.reset();
    return result;
}

int Connection::changes() const { return sqlite3_changes(m_db); }

qint64 Connection::lastInsertRowid() const { return sqlite3_last_insert_rowid(m_db); }

int Connection::schemaVersion() { return scalar("PRAGMA schema_version").toInt(); }

void Connection::dropCachedStatements() { m_cache.clear(); }

QString quoteId(const QString& name) {
    QString escaped = name;
    escaped.replace('"', "\"\"");
    return '"' + escaped + '"';
}

std::string quoteIdUtf8(const QString& name) { return quoteId(name).toStdString(); }

QString quoteText(const QString& text) {
    QString escaped = text;
    escaped.replace('\'', "''");
    return '\'' + escaped + '\'';
}

}  // namespace ordivo::db::internal
