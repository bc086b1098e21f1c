// The throwaway server: PostgreSQL refuses to run as root, so under root the cluster belongs to
// the package's own "postgres" account and the tools run as that account.
#include "support/PgServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>

namespace ordivo::test {
namespace {

const char* const kFolderVariable = "ORDIVO_TEST_PGHOST";

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

QString binFolder() {
    static const QString folder = [] {
        QProcess config;
        config.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
        if (config.waitForFinished(10000) && config.exitCode() == 0) {
            const QString dir = QString::fromLocal8Bit(config.readAllStandardOutput()).trimmed();
            if (QFile::exists(dir + "/initdb")) return dir;
        }
        const QDir versions(QStringLiteral("/usr/lib/postgresql"));
        const QStringList found =
            versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
        for (const QString& v : found)
            if (QFile::exists(versions.filePath(v + "/bin/initdb")))
                return versions.filePath(v + "/bin");
        return QString();
    }();
    if (folder.isEmpty())
        fail("PostgreSQL's server programs (initdb, pg_ctl) are not installed: "
             "run scripts/install-deps");
    return folder;
}

const passwd* serviceAccount() {
    return ::geteuid() == 0 ? ::getpwnam("postgres") : nullptr;
}

// Runs a server tool, as the service account under root; throws with its output on failure.
void runTool(const QString& tool, const QStringList& arguments) {
    QString program = binFolder() + '/' + tool;
    QStringList args = arguments;
    if (::geteuid() == 0) {
        if (!serviceAccount()) fail("running as root and there is no \"postgres\" account");
        args = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                           program} + args;
        program = QStringLiteral("runuser");
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(tool + " failed: " + QString::fromLocal8Bit(p.readAll()));
}

void giveToServiceAccount(const QString& path) {
    if (const passwd* pw = serviceAccount())
        if (::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) != 0)
            fail("cannot hand " + path + " to the postgres account");
}

QString dataFolder(const QString& folder) { return folder + "/data"; }

void startCluster(const QString& folder) {
    runTool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dataFolder(folder),
                                       QStringLiteral("-l"), folder + "/server.log",
                                       QStringLiteral("-w"), QStringLiteral("-t"),
                                       QStringLiteral("60"), QStringLiteral("start")});
}

void startIn(const QString& folder, bool durable) {
    QDir().mkpath(folder);
    giveToServiceAccount(folder);
    const QString data = dataFolder(folder);
    runTool(QStringLiteral("initdb"),
            {QStringLiteral("-D"), data, QStringLiteral("-U"), PgServer::user(),
             QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
             QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
             QStringLiteral("--no-sync")});
    // Only the socket in the folder: no network address. A test's data need not outlive a
    // crash; a measurement of what an office sees does.
    QFile conf(data + "/postgresql.conf");
    if (!conf.open(QIODevice::Append | QIODevice::Text)) fail("cannot write " + conf.fileName());
    const QString safety = durable ? QStringLiteral("on") : QStringLiteral("off");
    conf.write(QStringLiteral("\nlisten_addresses = ''\n"
                              "unix_socket_directories = '%1'\n"
                              "max_connections = 300\n"
                              "fsync = %2\nsynchronous_commit = %2\nfull_page_writes = %2\n")
                   .arg(folder, safety)
                   .toUtf8());
    conf.close();
    startCluster(folder);
}

QString connectionText(const QString& folder, const QString& database) {
    return QStringLiteral("postgresql://%1@/%2?host=%3").arg(PgServer::user(), database, folder);
}

}  // namespace

bool PgServer::durable(bool fallback) {
    const QByteArray given = qgetenv("ORDIVO_TEST_PG_DURABLE");
    if (given == "1") return true;
    if (given == "0") return false;
    return fallback;
}

PgServer::PgServer(const QString& folder, bool durable) : m_folder(folder), m_owned(true) {
    startIn(folder, durable);
}

PgServer::~PgServer() {
    if (m_owned) stop(m_folder);
}

QString PgServer::location(const QString& database) const {
    return connectionText(m_folder, database);
}

void PgServer::run(const QString& sql) const {
    PGconn* conn = PQconnectdb(location(QStringLiteral("postgres")).toUtf8().constData());
    QString error;
    if (PQstatus(conn) != CONNECTION_OK) {
        error = QString::fromUtf8(PQerrorMessage(conn));
    } else {
        PGresult* r = PQexec(conn, sql.toUtf8().constData());
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            error = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
    }
    PQfinish(conn);
    if (!error.isEmpty()) fail(sql + ": " + error);
}

void PgServer::restart() const {
    // A clean stop, as an administrator's: the sessions are ended, nothing committed is lost.
    runTool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dataFolder(m_folder),
                                       QStringLiteral("-m"), QStringLiteral("fast"),
                                       QStringLiteral("-w"), QStringLiteral("stop")});
    startCluster(m_folder);
}

bool PgServer::isRunning(const QString& folder) {
    if (folder.isEmpty() || !QFile::exists(folder + "/.s.PGSQL.5432")) return false;
    return PQping(connectionText(folder, QStringLiteral("postgres")).toUtf8().constData()) ==
           PQPING_OK;
}

void PgServer::start(const QString& folder, bool durable) {
    QDir(dataFolder(folder)).removeRecursively();
    startIn(folder, durable);
}

void PgServer::stop(const QString& folder) {
    // A signal rather than pg_ctl: this also runs while the process ends, when starting
    // programs is no longer safe. SIGQUIT is the server's immediate shutdown.
    QFile pidFile(dataFolder(folder) + "/postmaster.pid");
    if (!pidFile.open(QIODevice::ReadOnly)) return;
    const pid_t pid = pid_t(pidFile.readLine().trimmed().toLong());
    pidFile.close();
    if (pid <= 0 || ::kill(pid, SIGQUIT) != 0) return;
    for (int i = 0; i < 500 && ::kill(pid, 0) == 0; ++i) ::usleep(10000);
}

// The run's shared server, not owned, when one answers in its folder; else null.
std::unique_ptr<PgServer> PgServer::runningShared() {
    const QString named = qEnvironmentVariable(kFolderVariable, QStringLiteral(ORDIVO_TEST_PGHOST));
    if (!isRunning(named)) return nullptr;
    std::unique_ptr<PgServer> server(new PgServer());
    server->m_folder = named;
    return server;
}

std::unique_ptr<PgServer> PgServer::sharedOrStarted(const QString& folder, bool durable) {
    if (std::unique_ptr<PgServer> running = runningShared()) return running;
    return std::make_unique<PgServer>(folder, durable);
}

PgServer& PgServer::shared() {
    // The folder outlives the server in it: statics go in reverse order.
    static std::unique_ptr<QTemporaryDir> own;
    static std::unique_ptr<PgServer> server;
    if (server) return *server;
    if ((server = runningShared())) return *server;
    // The socket path must stay short (about 100 bytes): a folder right under the temp folder.
    own = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/ordivo-pg-XXXXXX");
    if (!own->isValid()) fail("cannot make a temporary folder for the test server");
    own->setAutoRemove(true);
    server = std::make_unique<PgServer>(own->path());
    // This process's children (a death test run anew, a program a test starts) use this server:
    // one a child started would outlive a child that ends without its destructors, and hold
    // the pipe its parent reads to the end.
    qputenv(kFolderVariable, QFile::encodeName(own->path()));
    return *server;
}

PgDatabase::PgDatabase(const QString& templateDatabase)
    : PgDatabase(PgServer::shared(), templateDatabase) {}

PgDatabase::PgDatabase(const PgServer& server, const QString& templateDatabase)
    : m_server(server) {
    // Process ids come round again within one suite run, and a process that was killed or
    // ended in a death test leaves its database behind: a random part per process keeps a
    // later process with the same id from meeting it.
    static std::atomic<int> counter{0};
    static const quint32 run = QRandomGenerator::system()->generate();
    m_name = QStringLiteral("t%1_%2_%3")
                 .arg(QCoreApplication::applicationPid())
                 .arg(run, 8, 16, QLatin1Char('0'))
                 .arg(++counter);
    QString sql = QStringLiteral("CREATE DATABASE \"%1\"").arg(m_name);
    if (!templateDatabase.isEmpty())
        sql += QStringLiteral(" TEMPLATE \"%1\"").arg(templateDatabase);
    server.run(sql);
    m_location = server.location(m_name);
}

PgDatabase::~PgDatabase() {
    try {
        m_server.run(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name));
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
}

}  // namespace ordivo::test
