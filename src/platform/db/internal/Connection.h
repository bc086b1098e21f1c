// One connection to the engine behind the layer, with its cache of prepared statements, and the
// questions only the engine's own SQL answers (its schema tables, plans, attached files).
#pragma once

#include "platform/db/internal/Statement.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ordivo::db {
class Interrupt;
struct TableDef;
}  // namespace ordivo::db

namespace ordivo::db::internal {

class Ddl;
namespace sql { struct Translation; }

// A column as the engine's own schema declares it.
// The SQL a connection's engine speaks, for the translator to write.
enum class SqlDialect { Sqlite, Postgres };

struct StoredColumn {
    QString name;
    QString declaredType;
    bool notNull = false;
};

// A forward-only walk that keeps its statement open between pages: read to its end before the
// connection writes, so that no walk meets the writes made while it goes on.
class OpenRead {
public:
    virtual void readToEnd() = 0;

protected:
    ~OpenRead() = default;
};

class Connection {
public:
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& path() const { return m_path; }
    bool readOnly() const { return m_readOnly; }
    // A plain file holds none of the layer's catalogue tables, so nothing may touch them.
    void setPlainFile(bool plain) { m_plainFile = plain; }
    bool plainFile() const { return m_plainFile; }

    // The stop statements obey; transaction control (commit, rollback, savepoints) never
    // does, so a stopped transaction still ends.
    void setInterrupt(Interrupt* interrupt) { m_interrupt = interrupt; }
    Interrupt* interrupt() const { return m_interrupt; }

    // Runs one or more statements without results or parameters.
    virtual void exec(const std::string& sql) = 0;
    // A statement of its own, not cached: for texts run once.
    virtual std::unique_ptr<Statement> prepare(const std::string& sql) = 0;
    // A cached statement, reset and ready to bind. Valid until the next cached() of the same text.
    Statement& cached(const std::string& sql);
    // Whether cached(sql) would find a statement prepared before, rather than prepare one.
    bool isCached(const std::string& sql) const { return m_cache.find(sql) != m_cache.end(); }
    // The cached statement of sql taken out of the cache as it stands: a walk goes on with it.
    std::unique_ptr<Statement> takeCached(const std::string& sql);
    // Changes whenever a statement may have left the cache, and differs between connections:
    // one kept from cached() stands while this number is the one read with it.
    std::uint64_t cacheGeneration() const { return m_cacheGeneration; }
    // Runs sql with values bound and returns the first column of the first row (Null if none).
    QVariant scalar(const std::string& sql, const QVariantList& values = {});
    // Rows changed by the last INSERT, UPDATE or DELETE.
    virtual int changes() const = 0;
    // The row identity of the row the last INSERT added.
    virtual qint64 lastInsertRowid() const = 0;
    virtual int schemaVersion() = 0;
    // The schema version, its read kept until releaseSchemaRead(): statements run in between
    // read the same state of the archive, and schemaVersion() gives this reading. Nothing may
    // change the schema in between.
    virtual int holdSchemaRead() = 0;
    virtual void releaseSchemaRead() = 0;
    bool schemaReadHeld() const { return m_heldVersion >= 0; }
    // Refreshes the planner's statistics of what changed much while this connection was open;
    // failures are passed over.
    virtual void optimize() = 0;
    // Gathers the planner's statistics afresh.
    virtual void analyze() = 0;

    // The hidden row identity every table has, as SQL names it.
    const std::string& rowid() const { return m_rowid; }
    QString rowidName() const { return QString::fromStdString(m_rowid); }
    // The n-th (1-based) parameter mark of a statement.
    std::string parameter(int n) const { return m_parameterMark + std::to_string(n); }
    QString mark(int n) const { return QString::fromStdString(parameter(n)); }
    // The collation that compares text without regard to case, as Jet does.
    const QString& noCase() const { return m_noCase; }
    // Appended to an INSERT so that it gives the new row's identity; empty when
    // lastInsertRowid() tells it.
    const QString& returningRowid() const { return m_returning; }
    // The comparison that holds between two Nulls too.
    const QString& isSame() const { return m_isSame; }
    // The DDL this engine needs for the layer's tables.
    virtual const Ddl& ddl() const = 0;
    virtual SqlDialect dialect() const = 0;

    // The SQL functions the translator calls.
    virtual void registerFunctions() = 0;
    // The exact name of a table or view, found without regard to case; empty when none.
    virtual QString storedTableName(const QString& schema, const QString& name) = 0;
    // Tables and views in no order, the layer's catalogue tables included: every name
    // storedTableName finds.
    virtual QStringList storedTableAndViewNames(const QString& schema) = 0;
    // Tables (no views) in name order, the layer's catalogue tables included.
    QStringList storedTableNames(const QString& schema) {
        return tableNamesBy(schema, TableOrder::Name);
    }
    // The same, in the order the tables were made.
    QStringList storedTableNamesByCreation(const QString& schema) {
        return tableNamesBy(schema, TableOrder::Creation);
    }
    virtual std::vector<StoredColumn> storedColumns(const QString& schema,
                                                    const QString& table) = 0;
    // The engine's plan for a SELECT, one line per step.
    virtual QStringList queryPlan(const std::string& sql, const QVariantList& parameters) = 0;
    virtual void attach(const QString& alias, const QString& file) = 0;
    virtual void detach(const QString& alias) = 0;
    // The outermost transaction of a Database handle.
    // While on, CHECK constraints and triggers are left out of every statement; false when
    // this engine cannot do so.
    virtual bool suspendRowRules(bool) { return false; }

    // manyRowWrites: the transaction is a long run of one-row statements (TransactionUse).
    virtual void beginTransaction(bool manyRowWrites) = 0;
    virtual void commit() { control("COMMIT"); }
    virtual void rollbackAll() { control("ROLLBACK"); }
    // A named savepoint; outside a transaction it opens one, which its release commits.
    virtual void savepoint(const std::string& name) { control("SAVEPOINT " + name); }
    virtual void release(const std::string& name) { control("RELEASE " + name); }
    // Entered and left in pairs (WholeStatements): while entered, a failed statement may leave
    // the transaction unusable until the savepoint around is undone.
    virtual void statementsFailWhole(bool) {}
    // Undoes the work since the savepoint and ends it.
    virtual void rollbackTo(const std::string& name) {
        control("ROLLBACK TO " + name + "; RELEASE " + name);
    }
    // The form of an INSERT or UPDATE that passes over rows breaking a rule; sql unchanged
    // for other statements.
    virtual std::string lenientForm(const sql::Translation& t) const = 0;
    // Takes a new row of def (field positions and stored values) to send later with others,
    // where the engine can tell nothing will refuse it: the row's identity, with stored (when
    // given) filled as the row will be stored. None when the row must be written now.
    virtual std::optional<qint64> queueInsert(const TableDef& def,
                                              const std::vector<std::pair<int, QVariant>>& changes,
                                              std::vector<QVariant>* stored) {
        (void)def, (void)changes, (void)stored;
        return std::nullopt;
    }
    // Takes a change of an existing row of def (field positions and stored values) to send
    // later with others, where the engine can tell nothing will refuse it: the row found by its
    // identity (rowid, keys empty) or, rowid 0, by the values of key fields (positions and
    // stored values), as locateRow finds it. False when the change must be written now.
    virtual bool queueUpdate(const TableDef& def, qint64 rowid,
                             const std::vector<std::pair<int, QVariant>>& keys,
                             const std::vector<std::pair<int, QVariant>>& changes) {
        (void)def, (void)rowid, (void)keys, (void)changes;
        return false;
    }
    // A text as the engine's comparison of keys tells texts apart, where this side can tell it
    // exactly: two texts are the same key just when these are equal. None where it cannot.
    virtual std::optional<QString> keyText(const QString& text) const {
        (void)text;
        return std::nullopt;
    }

    void addOpenRead(OpenRead* read) { m_openReads.push_back(read); }
    void removeOpenRead(OpenRead* read) { std::erase(m_openReads, read); }
    bool hasOpenReads() const { return !m_openReads.empty(); }
    // Every open walk read to its end: before a write, a transaction's control or closing.
    void finishOpenReads() {
        for (OpenRead* read : std::exchange(m_openReads, {})) read->readToEnd();
    }

protected:
    enum class TableOrder { Name, Creation };
    virtual QStringList tableNamesBy(const QString& schema, TableOrder order) = 0;

    Connection(QString path, bool readOnly, std::string rowid, char parameterMark)
        : m_path(std::move(path)), m_readOnly(readOnly), m_rowid(std::move(rowid)),
          m_parameterMark(1, parameterMark) {}
    // Statements hold the engine's handle: the cache goes before the connection does.
    void clearCache() {
        m_cache.clear();
        m_cacheGeneration = nextCacheGeneration();
        m_heldVersion = -1;
    }

    // Runs transaction control, which no interrupt stops.
    void control(const std::string& sql) {
        Interrupt* const kept = std::exchange(m_interrupt, nullptr);
        try {
            exec(sql);
        } catch (...) {
            m_interrupt = kept;
            throw;
        }
        m_interrupt = kept;
    }

    Interrupt* m_interrupt = nullptr;
    int m_heldVersion = -1;  // while holdSchemaRead() stands
    QString m_noCase = "NOCASE";
    QString m_returning;
    QString m_isSame = "IS";

private:
    QString m_path;
    bool m_readOnly = false;
    bool m_plainFile = false;
    std::string m_rowid;
    std::string m_parameterMark;
    static std::uint64_t nextCacheGeneration();
    std::unordered_map<std::string, std::unique_ptr<Statement>> m_cache;
    std::uint64_t m_cacheGeneration = nextCacheGeneration();
    std::vector<OpenRead*> m_openReads;
};

// Opens a connection to the archive at location: a file path, or a server's connection URI.
// outsideFile: a file from outside (see OpenOptions).
std::unique_ptr<Connection> openConnection(const QString& location, bool create, bool readOnly,
                                           bool exclusive, bool outsideFile = false);
// A location naming a server archive rather than a file.
bool isServerLocation(const QString& location);

QString quoteId(const QString& name);
std::string quoteIdUtf8(const QString& name);
QString quoteText(const QString& text);

}  // namespace ordivo::db::internal
