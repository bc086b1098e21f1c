// A write run in a child process of the test binary, once to its end, then killed at random
// moments: every time the archive must pass the integrity check and read as before or after.
#pragma once

#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace ordivo::test {

inline void copyWritable(const QString& from, const QString& to)
{
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to));
    QFile(to).setPermissions(QFile(to).permissions() | QFileDevice::WriteOwner);
}

// This binary's path, read once: in a long loop a later read of the link has come back empty.
inline const QString& selfPath()
{
    static const QString path = QDir("/proc/self/exe").canonicalPath();
    return path;
}

// Starts this binary with the variables set and waits for it to say it is ready.
inline void startChild(QProcess& child, const QProcessEnvironment& extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extra);
    child.setProcessEnvironment(env);
    child.setProgram(selfPath());
    child.start();
    ASSERT_TRUE(child.waitForStarted(10000)) << child.errorString().toStdString();
    ASSERT_TRUE(child.waitForReadyRead(20000));
}

// A starter that hands the child its folder and its step through two variables.
inline std::function<void(QProcess&, const QString&)> childStarter(const char* folderVariable,
                                                                   const char* stepVariable,
                                                                   const QString& step)
{
    return [=](QProcess& child, const QString& folder) {
        QProcessEnvironment env;
        env.insert(folderVariable, folder);
        env.insert(stepVariable, step);
        startChild(child, env);
    };
}

struct CrashLoop {
    std::function<QString(int run)> freshCopy;                 // a folder to run in
    std::function<void(QProcess&, const QString&)> start;      // the child on that folder
    std::function<QString(const QString&)> snapshot;           // what the write may change
    // The archive's name in a folder; empty for a server archive, whose engine checks itself.
    QString mainFile;
    int runs = 30;
    qint64 budgetMs = 60000;
};

struct CrashOutcome {
    int asBefore = 0;
    int asAfter = 0;
};

inline CrashOutcome killAtRandom(const CrashLoop& loop, const QString& before)
{
    CrashOutcome outcome;
    const QString whole = loop.freshCopy(0);
    QProcess child;
    loop.start(child, whole);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(child.waitForFinished(60000));
    const qint64 stepUs = std::max<qint64>(clock.nsecsElapsed() / 1000, 1000);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    const QString after = loop.snapshot(whole);
    EXPECT_NE(after, before);
    if (::testing::Test::HasFailure()) return outcome;

    std::random_device seed;
    const unsigned seedValue = seed();
    ::testing::Test::RecordProperty("seed", int(seedValue));
    std::mt19937 random(seedValue);
    std::uniform_int_distribution<qint64> moment(0, stepUs + stepUs / 10);
    QElapsedTimer budget;
    budget.start();
    for (int run = 1; run <= loop.runs && budget.elapsed() < loop.budgetMs; ++run) {
        const QString folder = loop.freshCopy(run);
        QProcess killed;
        loop.start(killed, folder);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        killed.kill();
        EXPECT_TRUE(killed.waitForFinished(10000));
        if (!loop.mainFile.isEmpty()) {
            EXPECT_EQ(db::Database::integrityProblems(QDir(folder).filePath(loop.mainFile)),
                      QStringList())
                << "run " << run;
        }
        const QString now = loop.snapshot(folder);
        if (now == before)
            ++outcome.asBefore;
        else if (now == after)
            ++outcome.asAfter;
        else
            ADD_FAILURE() << "run " << run << " left the write half done";
        if (::testing::Test::HasFailure()) break;
    }
    ::testing::Test::RecordProperty("before", outcome.asBefore);
    ::testing::Test::RecordProperty("after", outcome.asAfter);
    return outcome;
}

// The child's side: when the variable is set, runs prepare with its value, tells the parent it
// is ready, runs the step and leaves with the step's exit code without running any test.
inline void runChild(const char* variable,
                     const std::function<std::function<int()>(const QString&)>& prepare)
{
    const QString value = qEnvironmentVariable(variable);
    if (value.isEmpty()) return;
    const std::function<int()> step = prepare(value);
    std::fputs("pronto\n", stdout);
    std::fflush(stdout);
    const int code = step();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

// The child's side for a step over a folder's main archive and scratch database: when the
// variable names a folder, opens both, tells the parent it is ready, runs the step and leaves
// without running any test.
inline void runChildOnArchive(
    const char* folderVariable,
    const std::function<void(const QString&, db::Database&, db::Database&)>& step)
{
    runChild(folderVariable, [&](const QString& folder) -> std::function<int()> {
        auto main = std::make_shared<db::Database>(
            db::Database::open(QDir(folder).filePath("ordivo.db")));
        auto scratch = std::make_shared<db::Database>(
            db::Database::open(QDir(folder).filePath("stampe.db")));
        return [=] {
            step(folder, *main, *scratch);
            return 0;
        };
    });
}

// Children started one by one wait for this file, so their work begins at the same moment;
// false when it never came.
inline bool waitForStartSignal(const QString& signalFile, int timeoutMs = 120000)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(signalFile)) {
        if (clock.elapsed() > timeoutMs) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Starts every child (each ready, waiting for the signal file), then gives the signal and
// waits for all of them; a generous time-out, not a speed goal.
inline void runTogether(std::vector<std::unique_ptr<QProcess>>& children,
                        const std::vector<QProcessEnvironment>& environments,
                        const QString& signalFile, int timeoutMs = 600000)
{
    for (const QProcessEnvironment& env : environments) {
        children.push_back(std::make_unique<QProcess>());
        startChild(*children.back(), env);
        if (::testing::Test::HasFatalFailure()) return;
    }
    QFile signal(signalFile);
    ASSERT_TRUE(signal.open(QIODevice::WriteOnly));
    signal.close();
    for (auto& child : children) {
        EXPECT_TRUE(child->waitForFinished(timeoutMs));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
    }
}

// A loop whose every run works on a new folder holding copies of the template folder's
// ordivo.db and stampe.db (or of the files named).
inline CrashLoop archiveCrashLoop(TempFolder& dir, const QString& templateFolder,
                                  const char* folderVariable, const char* stepVariable,
                                  const QString& step,
                                  const QStringList& files = {"ordivo.db", "stampe.db"})
{
    CrashLoop loop;
    loop.freshCopy = [&dir, templateFolder, files](int run) {
        const QString folder = dir.file(QString("run%1").arg(run));
        QDir().mkpath(folder);
        for (const QString& name : files)
            copyWritable(QDir(templateFolder).filePath(name), QDir(folder).filePath(name));
        return folder;
    };
    loop.start = childStarter(folderVariable, stepVariable, step);
    loop.mainFile = "ordivo.db";
    return loop;
}

// A folder's archive: its ordivo.db, or the server database its "archivio" note names.
inline constexpr const char* kServerNote = "archivio";

inline QString folderArchive(const QString& folder)
{
    QFile note(QDir(folder).filePath(kServerNote));
    if (note.open(QIODevice::ReadOnly)) return QString::fromUtf8(note.readAll());
    return QDir(folder).filePath("ordivo.db");
}

inline void noteServerArchive(const QString& folder, const QString& location)
{
    QFile note(QDir(folder).filePath(kServerNote));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write(location.toUtf8());
}

inline void insertRow(db::Database& db, const QString& table, const QVariantMap& fields)
{
    QStringList marks;
    for (int i = 0; i < fields.size(); ++i) marks << "?";
    db.execute(QString("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, fields.keys().join(","), marks.join(",")),
               db::ExecuteMode::FailOnError, fields.values());
}

// The rows the queries read from an archive file, as one text to compare states by.
inline QString rowsSnapshot(const QString& archive, std::initializer_list<const char*> queries)
{
    db::Database db = db::Database::open(archive);
    QString out;
    for (const char* sql : queries) {
        db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < rs.fieldCount(); ++i)
                out += rs.field(i).name + u'=' + rs.value(i).toString() + u';';
            out += u'\n';
        }
    }
    return out;
}

}  // namespace ordivo::test
