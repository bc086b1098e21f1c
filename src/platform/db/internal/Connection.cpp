// What every back end shares: the statement cache, the scalar shortcut and quoting.
#include "platform/db/internal/Connection.h"

#include "platform/db/internal/pg/PgConnection.h"
#include "platform/db/internal/sqlite/SqliteConnection.h"

#include <atomic>

namespace ordivo::db::internal {

namespace {
// When a new text comes while 200 are kept, the whole cache is emptied rather than one entry
// dropped.
constexpr size_t kMaxCachedStatements = 200;
// Shared by all connections and counted up before use, so no two caches get the same number and 0
// is never given out.
std::atomic<std::uint64_t> g_cacheGenerations{0};
}  // namespace

std::uint64_t Connection::nextCacheGeneration() { return ++g_cacheGenerations; }

// List positions start at 0 and parameter marks at 1: values[0] goes to mark 1.
void Statement::bindAll(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
}

Connection::~Connection() = default;

Statement& Connection::cached(const std::string& sql) {
    auto it = m_cache.find(sql);
    if (it == m_cache.end()) {
        // Emptying destroys statements that callers may still refer to, so the generation moves on
        // to tell them.
        if (m_cache.size() >= kMaxCachedStatements) {
            m_cache.clear();
            m_cacheGeneration = nextCacheGeneration();
        }
        it = m_cache.emplace(sql, prepare(sql)).first;
    } else {
        // An earlier walk may have stopped midway; the reset lets the caller bind afresh.
        it->second->reset();
    }
    return *it->second;
}

// The text must be in the cache. The caller owns the statement from here on, and the next cached()
// of this text prepares another.
std::unique_ptr<Statement> Connection::takeCached(const std::string& sql) {
    auto it = m_cache.find(sql);
    Q_ASSERT(it != m_cache.end());
    std::unique_ptr<Statement> st = std::move(it->second);
    m_cache.erase(it);
    m_cacheGeneration = nextCacheGeneration();
    return st;
}

QVariant Connection::scalar(const std::string& sql, const QVariantList& values) {
    Statement& st = cached(sql);
    st.bindAll(values);
    QVariant result;
    // No row and a Null in the first column give the same Null result. The value is read before
    // the reset ends the row.
    if (st.step()) result = st.column(0);
    st.reset();
    return result;
}

// Asked of every attached file at every statement: a path is told apart by its first letter.
bool isServerLocation(const QString& location) {
    // "C:/a.db" ends here; "plans.db" goes on to the prefix comparisons and fails there. The empty
    // test comes first because front() needs a character.
    if (location.isEmpty() || (location.front() != u'p' && location.front() != u'P'))
        return false;
    return location.startsWith("postgresql://", Qt::CaseInsensitive) ||
           location.startsWith("postgres://", Qt::CaseInsensitive);
}

std::unique_ptr<Connection> openConnection(const QString& location, bool create, bool readOnly,
                                           bool exclusive, bool outsideFile) {
    if (isServerLocation(location))
        return std::make_unique<PgConnection>(location, create, readOnly, exclusive);
    return std::make_unique<SqliteConnection>(location, create, readOnly, exclusive, outsideFile);
}

// Inner quotes are doubled: a"b becomes "a""b".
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
