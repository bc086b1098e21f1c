// A throwaway PostgreSQL server for tests: initdb into a temporary folder, listening only on a
// Unix socket in that folder, and fresh databases on it that are dropped after use.
#pragma once

#include <QString>

#include <memory>

namespace ordivo::test {

class PgServer {
public:
    // Whether a server started here writes as an office's server does (fsync, synchronous
    // commits and full page writes on): ORDIVO_TEST_PG_DURABLE set to 1 or 0 says, otherwise
    // fallback (tests run without, the benchmarks with).
    static bool durable(bool fallback);
    // Starts a server whose cluster and socket live in folder (created when missing). Throws
    // std::runtime_error with the tools' output when PostgreSQL is missing or will not start.
    explicit PgServer(const QString& folder, bool durable = PgServer::durable(false));
    // Stops the server; the folder is left to its owner.
    ~PgServer();
    PgServer(const PgServer&) = delete;
    PgServer& operator=(const PgServer&) = delete;

    const QString& socketFolder() const { return m_folder; }
    // The location of a database on this server as the database layer takes it.
    QString location(const QString& database) const;
    // Runs one statement on the maintenance database; throws on failure.
    void run(const QString& sql) const;
    // Stops the server (its sessions ended) and starts it again on the same cluster, as an
    // office's server restarted under running workstations.
    void restart() const;

    static QString user() { return QStringLiteral("ordivo_test"); }
    // Whether a server answers on the socket of folder.
    static bool isRunning(const QString& folder);
    // Starts a server in folder, on a fresh cluster, and leaves it running (the test run's
    // shared one); stop() ends it.
    static void start(const QString& folder, bool durable = PgServer::durable(false));
    static void stop(const QString& folder);

    // The server this test process uses: the run's shared one (its folder fixed when the build
    // was configured, or named by ORDIVO_TEST_PGHOST) when it is running, else one started now
    // in a temporary folder and stopped when the process ends, which its children then use.
    static PgServer& shared();
    // The run's shared server as shared() finds it when one answers, else one started now in
    // folder (stopped with the object): a benchmark measures an office's own server this way.
    static std::unique_ptr<PgServer> sharedOrStarted(const QString& folder, bool durable);

private:
    PgServer() = default;
    static std::unique_ptr<PgServer> runningShared();
    QString m_folder;
    bool m_owned = false;  // started by this object, stopped by its destructor
};

// An empty database on the shared server (or on server), or a copy of the database named
// templateDatabase (which must have no session open meanwhile), dropped when the object goes.
// Its name is the process's own: a server other processes use never meets it twice.
class PgDatabase {
public:
    explicit PgDatabase(const QString& templateDatabase = QString());
    explicit PgDatabase(const PgServer& server, const QString& templateDatabase = QString());
    ~PgDatabase();
    PgDatabase(const PgDatabase&) = delete;
    PgDatabase& operator=(const PgDatabase&) = delete;

    const QString& name() const { return m_name; }
    // postgresql://ordivo_test@/<name>?host=<socket folder>
    const QString& location() const { return m_location; }

private:
    const PgServer& m_server;
    QString m_name;
    QString m_location;
};

}  // namespace ordivo::test
