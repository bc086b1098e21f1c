// One SQLite connection: a database file with a rollback journal and a busy timeout.
#pragma once

#include "platform/db/internal/Connection.h"
#include "platform/db/internal/sqlite/SqliteDdl.h"

struct sqlite3;

namespace ordivo::db::internal {

class SqliteStatement;

class SqliteConnection final : public Connection {
public:
    SqliteConnection(const QString& path, bool create, bool readOnly, bool exclusive,
                     bool outsideFile = false);
    ~SqliteConnection() override;

    void exec(const std::string& sql) override;
    std::unique_ptr<Statement> prepare(const std::string& sql) override;
    int changes() const override;
    qint64 lastInsertRowid() const override;
    int schemaVersion() override;
    int holdSchemaRead() override;
    void releaseSchemaRead() override;
    void optimize() override;
    void analyze() override;
    const Ddl& ddl() const override { return m_ddl; }
    SqlDialect dialect() const override { return SqlDialect::Sqlite; }
    void registerFunctions() override;
    QString storedTableName(const QString& schema, const QString& name) override;
    QStringList storedTableAndViewNames(const QString& schema) override;
    std::vector<StoredColumn> storedColumns(const QString& schema,
                                            const QString& table) override;
    QStringList queryPlan(const std::string& sql, const QVariantList& parameters) override;
    void attach(const QString& alias, const QString& file) override;
    bool suspendRowRules(bool on) override;
    void detach(const QString& alias) override;
    void beginTransaction(bool manyRowWrites) override;
    void commit() override;
    void rollbackAll() override;
    void rollbackTo(const std::string& name) override;
    std::string lenientForm(const sql::Translation& t) const override;

    // Of a file only: a compacted copy at target, and the engine's check of the file.
    void vacuumInto(const QString& target);
    QStringList integrityCheck();

private:
    QStringList tableNamesBy(const QString& schema, TableOrder order) override;
    sqlite3* m_db = nullptr;
    SqliteDdl m_ddl;
    // Asked before nearly every statement: kept apart from the cache, read without a lookup.
    std::unique_ptr<SqliteStatement> m_schemaVersion;
    // A transaction's start and end come with nearly every write: prepared once, run as
    // exec() runs them.
    void runKept(std::unique_ptr<SqliteStatement>& kept, const char* sql);
    // Temporary storage in memory, or the engine's default again; only between transactions.
    void journalsInMemory(bool on);
    bool m_journalsInMemory = false;
    void dropKept();
    std::unique_ptr<SqliteStatement> m_begin, m_touchCatalog, m_commit;
};

}  // namespace ordivo::db::internal
