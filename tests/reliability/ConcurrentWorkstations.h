// Several workstations on one archive and one data folder, each a child process of the test
// binary with a scratch database of its own, started together; the archive's location is a
// parameter, so the same work runs on a local file or on a server.
#pragma once

#include "CrashLoop.h"

#include "support/ArchiveFixture.h"
#include "support/PgServer.h"
#include "support/TempFolder.h"

#include "maintenance/ArchiveMove.h"
#include "schema/SampleArchive.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace ordivo::test {

inline constexpr const char* kWsArchive = "ORDIVO_WS_ARCHIVE";
inline constexpr const char* kWsKind = "ORDIVO_WS_KIND";
inline constexpr const char* kWsData = "ORDIVO_WS_DATA";
inline constexpr const char* kWsScratch = "ORDIVO_WS_SCRATCH";
inline constexpr const char* kWsIndex = "ORDIVO_WS_INDEX";
inline constexpr const char* kWsOrders = "ORDIVO_WS_ORDERS";
inline constexpr const char* kWsDate = "ORDIVO_WS_DATE";
inline constexpr const char* kWsSignal = "ORDIVO_WS_SIGNAL";

// What one workstation is handed.
struct Workstation {
    QString kind;            // which work of the test binary it runs
    int index = 0;
    int orders = 0;          // documents its user enters
    QDate date;              // the documents' date
    QString archive;         // the shared archive's location
    QString dataFolder;      // the shared data folder (Dati.INI)
    QString scratch;         // its own scratch database
    QString startSignal;     // the file that starts every workstation at once

    QString datiIni() const { return QDir(dataFolder).filePath("Dati.INI"); }
    // One line of the workstation's report to the parent.
    void say(const char* kind, const QString& text) const
    {
        std::fprintf(stdout, "%s: %s\n", kind, text.toUtf8().constData());
        std::fflush(stdout);
    }

    static Workstation fromEnvironment()
    {
        Workstation ws;
        ws.kind = qEnvironmentVariable(kWsKind);
        ws.archive = qEnvironmentVariable(kWsArchive);
        ws.dataFolder = qEnvironmentVariable(kWsData);
        ws.scratch = qEnvironmentVariable(kWsScratch);
        ws.index = qEnvironmentVariableIntValue(kWsIndex);
        ws.orders = qEnvironmentVariableIntValue(kWsOrders);
        ws.date = QDate::fromString(qEnvironmentVariable(kWsDate), Qt::ISODate);
        ws.startSignal = qEnvironmentVariable(kWsSignal);
        return ws;
    }
};

// The user's work at one workstation: answers the child's exit code (0 all done).
using WorkstationWork = std::function<int(const Workstation&, db::Database& main,
                                          db::Database& scratch)>;

// In a child started by runWorkstations for this kind of work: opens the shared archive and its
// own scratch database, tells the parent it is ready and runs the work; an error escaping it is
// written to stderr.
class WorkstationEnvironment : public ::testing::Environment {
public:
    WorkstationEnvironment(const char* kind, WorkstationWork work)
        : m_kind(kind), m_work(std::move(work)) {}
    void SetUp() override
    {
        if (qEnvironmentVariable(kWsKind) != m_kind) return;
        runChild(kWsArchive, [this](const QString&) -> std::function<int()> {
            auto ws = std::make_shared<Workstation>(Workstation::fromEnvironment());
            auto main = std::make_shared<db::Database>(db::Database::open(ws->archive));
            auto scratch = std::make_shared<db::Database>(db::Database::open(ws->scratch));
            return [this, ws, main, scratch] {
                try {
                    return m_work(*ws, *main, *scratch);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "ws%d: %s\n", ws->index, e.what());
                    return 5;
                }
            };
        });
    }

private:
    QString m_kind;
    WorkstationWork m_work;
};

// What a workstation reported and how it ended.
struct WorkstationReport {
    int exitCode = -1;
    QString output;
    QString errors;

    // The texts of its report lines of that kind.
    QStringList lines(const char* kind) const
    {
        QStringList found;
        const QString prefix = QString::fromUtf8(kind) + ": ";
        for (const QString& line : output.split('\n'))
            if (line.startsWith(prefix)) found << line.mid(prefix.size());
        return found;
    }
};

// Starts the workstations on the archive for the kind of work, each with a scratch database
// copied from the template into root/ws<i>, gives them the signal together and collects their
// reports. The data folder is root/dati.
inline std::vector<WorkstationReport> runWorkstations(TempFolder& root, const QString& archive,
                                                      const char* kind, int count, int orders,
                                                      const QDate& date)
{
    std::vector<QProcessEnvironment> environments;
    const QString signal = root.file("via");
    for (int i = 0; i < count; ++i) {
        const QString folder = root.file(QString("ws%1").arg(i));
        QDir().mkpath(folder);
        const QString scratch = QDir(folder).filePath("stampe.db");
        copyWritable(buildTemplateScratch(), scratch);
        QProcessEnvironment env;
        env.insert(kWsKind, kind);
        env.insert(kWsArchive, archive);
        env.insert(kWsData, root.file("dati"));
        env.insert(kWsScratch, scratch);
        env.insert(kWsIndex, QString::number(i));
        env.insert(kWsOrders, QString::number(orders));
        env.insert(kWsDate, date.toString(Qt::ISODate));
        env.insert(kWsSignal, signal);
        // Each user has a folder of settings of their own.
        env.insert("XDG_CONFIG_HOME", QDir(folder).filePath("config"));
        env.insert("XDG_DATA_HOME", QDir(folder).filePath("locale"));
        environments.push_back(env);
    }
    std::vector<std::unique_ptr<QProcess>> children;
    runTogether(children, environments, signal);
    std::vector<WorkstationReport> reports;
    for (auto& child : children) {
        WorkstationReport r;
        r.exitCode = child->exitStatus() == QProcess::NormalExit ? child->exitCode() : -1;
        r.output = QString::fromUtf8(child->readAllStandardOutput());
        r.errors = QString::fromUtf8(child->readAllStandardError());
        reports.push_back(r);
    }
    return reports;
}

// An archive laid out for the workstations: its location, and whatever must live as long as
// the test for it to stay there (a database on a test server); nothing for a file.
struct PreparedArchive {
    QString location;
    std::shared_ptr<void> owner;
};

// An archive the workstations share: prepare lays it out under the root (the data folder is
// root/dati, which exists afterwards).
struct SharedArchive {
    const char* id;
    std::function<PreparedArchive(TempFolder& root)> prepare;
};

inline void PrintTo(const SharedArchive& archive, std::ostream* out) { *out << archive.id; }

// The archive file in the data folder, as one office on one machine or a shared folder has it.
inline SharedArchive sqliteArchive()
{
    return {"sqlite", [](TempFolder& root) {
                const QString data = root.file("dati");
                QDir().mkpath(data);
                const QString file = QDir(data).filePath("ordivo.db");
                copyWritable(buildTemplateArchive(), file);
                return PreparedArchive{file, nullptr};
            }};
}

// The sample archive moved onto a fresh database of the test server, as an office moves its
// archive when it outgrows the file; the data folder still holds Dati.INI.
inline SharedArchive serverArchive()
{
    return {"postgres", [](TempFolder& root) {
                QDir().mkpath(root.file("dati"));
                auto server = std::make_shared<PgDatabase>();
                const QString file = root.file("esempio.db");
                schema::createSampleArchive(file, QStringLiteral(ORDIVO_SAMPLE_DATA));
                db::Database source = db::Database::open(file, {.exclusive = true});
                db::Database target = db::Database::open(server->location());
                maintenance::moveArchive(source, target);
                return PreparedArchive{server->location(), server};
            }};
}

}  // namespace ordivo::test
