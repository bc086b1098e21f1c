// One SQLite connection with its cache of prepared statements.
#pragma once

#include "platform/db/internal/Statement.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;

namespace ordivo::db::internal {

class Connection {
public:
    Connection(const QString& path, bool create, bool readOnly, bool exclusive);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }
    bool readOnly() const { return m_readOnly; }

    // Runs one or more statements without results.
    void exec(const std::string& sql);
    // A cached statement, reset and ready to bind. Valid until the next cached() of the same text.
    Statement& cached(const std::string& sql);
    // Runs sql with values bound and returns the first column of the first row (Null if none).
    QVariant scalar(const std::string& sql, const QVariantList& values = {});
    int changes() const;
    qint64 lastInsertRowid() const;
    int schemaVersion();
    // The schema version, its read transaction kept until releaseSchemaRead(): statements
    // run in between read the same state of the file without taking its lock again, and
    // schemaVersion() gives this reading. Nothing may change the schema in between.
    int holdSchemaRead();
    void releaseSchemaRead();
    // Refreshes the statistics of tables whose size changed much while this connection was
    // open; failures are passed over.
    void optimize();
    void dropCachedStatements();

private:
    sqlite3* m_db = nullptr;
    QString m_path;
    bool m_readOnly = false;
    std::unordered_map<std::string, std::unique_ptr<Statement>> m_cache;
    // Asked before nearly every statement: kept apart from the cache, read without a lookup.
    std::unique_ptr<Statement> m_schemaVersion;
    int m_heldVersion = -1;  // while holdSchemaRead() stands
};

QString quoteId(const QString& name);
std::string quoteIdUtf8(const QString& name);
QString quoteText(const QString& text);

}  // namespace ordivo::db::internal
