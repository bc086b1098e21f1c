// A level of the handle's transaction is a savepoint on each outside database that joined it,
// named as the handle names its own, so both sides nest alike.
#include "platform/db/internal/OutsideDatabases.h"

#include "platform/db/Error.h"
#include "platform/db/internal/ForeignTriggers.h"

#include <QFileInfo>

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string>

namespace ordivo::db::internal {

namespace {
// The first level is the transaction itself and has no name. Names start at 1, so a database
// standing in 3 levels has a transaction, ordivo_trans1 and ordivo_trans2.
std::string levelName(int level) { return "ordivo_trans" + std::to_string(level); }

}  // namespace

// The pair {0, 0} stands for "no identity", and the functions that take an identity test for it
// first. Otherwise servers and missing files would all pass for one and the same file.
std::pair<quint64, quint64> fileIdentity(const QString& location) {
    struct stat st {};
    if (isServerLocation(location) || ::stat(QFile::encodeName(location).constData(), &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

namespace {

struct OwnFiles {
    std::mutex lock;
    std::map<std::pair<quint64, quint64>, int> held;
};

OwnFiles& ownFiles() {
    static OwnFiles files;
    return files;
}

}  // namespace

void holdOwnFile(const std::pair<quint64, quint64>& identity) {
    if (identity == std::pair<quint64, quint64>{}) return;
    OwnFiles& f = ownFiles();
    const std::lock_guard guard(f.lock);
    ++f.held[identity];
}

// A file held twice stays held after one release; the second brings the count to 0 and erases the
// entry. An identity that was not held is ignored.
void releaseOwnFile(const std::pair<quint64, quint64>& identity) {
    if (identity == std::pair<quint64, quint64>{}) return;
    OwnFiles& f = ownFiles();
    const std::lock_guard guard(f.lock);
    const auto it = f.held.find(identity);
    if (it != f.held.end() && --it->second <= 0) f.held.erase(it);
}

bool ownFileHeld(const std::pair<quint64, quint64>& identity) {
    if (identity == std::pair<quint64, quint64>{}) return false;
    OwnFiles& f = ownFiles();
    const std::lock_guard guard(f.lock);
    return f.held.contains(identity);
}

OutsideDatabases::Outside* OutsideDatabases::find(const QString& location) {
    // Asked before the map, so a file deleted since it was connected gives null although its entry
    // remains.
    if (!isServerLocation(location) && !QFileInfo::exists(location)) return nullptr;
    if (auto it = m_open.find(location); it != m_open.end()) {
        Outside& o = it->second;
        // A file replaced under its name is connected again only outside a transaction: a new
        // connection in the middle of one would lose the changes waiting on the old.
        if (o.joinedLevels == 0 && fileIdentity(location) != o.file) connect(o, location);
        else o.catalog->refresh();  // another connection may have changed it since
        return &o;
    }
    // Stored only once connected, so a failure leaves no half-made entry. Later insertions into
    // the map do not move the entry, so the pointer stays good.
    Outside o;
    connect(o, location);
    return &m_open.emplace(location, std::move(o)).first->second;
}

// The old connection stays until the new one stands.
void OutsideDatabases::connect(Outside& o, const QString& location) {
    auto conn = openConnection(location, false, m_readOnly, false, true);
    conn->registerFunctions();  // the rows' own SELECT may run there
    auto catalog = std::make_unique<Catalog>(*conn);
    catalog->refresh();
    int checked = -1;
    if (conn->dialect() == SqlDialect::Sqlite) {
        // Read before the check: if the schema changes meanwhile, the stored version is already
        // out of date and triggersChecked answers false.
        checked = conn->schemaVersion();
        refuseForeignTriggers(*conn, *catalog, "main", location);
    }
    // The old catalogue goes first, while the connection it was made on still exists.
    o.catalog = std::move(catalog);
    o.conn = std::move(conn);
    o.file = fileIdentity(location);
    o.checkedVersion = checked;
}

bool OutsideDatabases::triggersChecked(const QString& location,
                                       const std::pair<quint64, quint64>& identity) {
    const auto it = m_open.find(location);
    if (it == m_open.end() || identity == std::pair<quint64, quint64>{}) return false;
    const Outside& o = it->second;
    return o.conn && o.checkedVersion >= 0 && o.file == identity &&
           o.conn->schemaVersion() == o.checkedVersion;
}

OutsideDatabases::Outside& OutsideDatabases::at(const QString& location) {
    if (Outside* o = find(location)) return *o;
    throw Error(err::FileNotFound, QString("Impossibile trovare il file '%1'.").arg(location));
}

// At level 3 a database not yet joined gets beginTransaction, ordivo_trans1 and ordivo_trans2.
// Calling again at the same level adds nothing, and level 0 opens nothing.
void OutsideDatabases::join(Outside& o, int level) {
    if (o.joinedLevels == 0 && level > 0) {
        o.conn->beginTransaction(false);
        o.joinedLevels = 1;
    }
    for (; o.joinedLevels < level; ++o.joinedLevels)
        o.conn->savepoint(levelName(o.joinedLevels));
}

void OutsideDatabases::committed(int level) { endLevels(level, true); }

void OutsideDatabases::rolledBack(int level) { endLevels(level, false); }

// Unwinds innermost first. From 3 joined levels down to 1, it ends ordivo_trans2, then
// ordivo_trans1, and keeps the transaction; down to 0, it ends that too.
void OutsideDatabases::endLevels(int level, bool commit) {
    for (auto& [location, o] : m_open) {
        for (; o.joinedLevels > level && o.joinedLevels > 1; --o.joinedLevels) {
            const std::string name = levelName(o.joinedLevels - 1);
            commit ? o.conn->release(name) : o.conn->rollbackTo(name);
        }
        // A database that joined no deeper than the level still open has nothing to end yet.
        if (o.joinedLevels <= level) continue;
        o.joinedLevels = 0;
        commit ? o.conn->commit() : o.conn->rollbackAll();
    }
}

}  // namespace ordivo::db::internal
