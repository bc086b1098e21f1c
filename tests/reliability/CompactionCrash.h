// A run that ends with the archive's compaction, killed at each of its stages and at random
// moments: the data folder always holds a whole, openable ordivo.db, as before or as after.
#pragma once

#include "CrashLoop.h"

#include "maintenance/SostituisciConCompattato.h"

#include "support/ArchiveFixture.h"
#include "support/TestBackend.h"

#include "platform/db/Transaction.h"

#include <QDir>

#include <csignal>

namespace ordivo::test {

// Kill points: 1 to 5 before each stage of the run, 6 once the compacted file took the
// archive's name; 0 runs to the end.
inline constexpr int kCompactionKillPoints = 6;

inline maintenance::PassiCompattazione passiKilledAt(int point)
{
    maintenance::PassiCompattazione passi;
    passi.fase = [point](maintenance::FaseCompattazione fase) {
        if (static_cast<int>(fase) + 1 == point)
            std::raise(SIGKILL);
    };
    const auto rename = passi.ops.rename;
    passi.ops.rename = [point, rename](const QString& from, const QString& to) {
        const bool done = rename(from, to);
        if (point == kCompactionKillPoints)
            std::raise(SIGKILL);
        return done;
    };
    return passi;
}

// The run to its end, then killed before each stage and at random moments: each time the
// archive passes the integrity check, opens, and reads as before or as after the run.
inline void crashAtEveryStage(const std::function<CrashLoop(const QString& point)>& atPoint,
                              const QString& before)
{
    QString after;
    {
        CrashLoop whole = atPoint(QStringLiteral("0"));
        const QString folder = whole.freshCopy(100);
        QProcess child;
        whole.start(child, folder);
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        after = whole.snapshot(folder);
        ASSERT_NE(after, before);
    }
    for (int point = 1; point <= kCompactionKillPoints; ++point) {
        CrashLoop l = atPoint(QString::number(point));
        const QString folder = l.freshCopy(100 + point);
        QProcess child;
        l.start(child, folder);
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "point " << point;
        const QString archive = QDir(folder).filePath("ordivo.db");
        EXPECT_EQ(db::Database::integrityProblems(archive), QStringList()) << "point " << point;
        const QString now = l.snapshot(folder);
        EXPECT_TRUE(now == before || now == after) << "point " << point << " left it half done";
    }
    killAtRandom(atPoint(QStringLiteral("0")), before);
}

// The child's side: when the folder variable is set, opens the folder's ordivo.db and runs the
// compacting run on it, killed at the point the other variable names; exits 0 when it ended
// with the archive compacted.
using CompactingRun = std::function<maintenance::EsitoCompattazione(
    db::Database& db, const QString& archive, const QString& folder,
    const maintenance::PassiCompattazione& passi)>;

inline void runCompactionChild(const char* folderVariable, const char* pointVariable,
                               const CompactingRun& run)
{
    runChild(folderVariable, [&](const QString& folder) {
        const int point = qEnvironmentVariableIntValue(pointVariable);
        const QString archive = QDir(folder).filePath("ordivo.db");
        auto db = std::make_shared<db::Database>(db::Database::open(archive));
        return std::function<int()>([=] {
            return run(*db, archive, folder, passiKilledAt(point)).eseguito ? 0 : 1;
        });
    });
}

// A template folder whose ordivo.db the test fills, and the loop over copies of it.
class CompactionCrashTest : public ::testing::Test {
protected:
    // Fills the template archive (inside one transaction).
    virtual void fill(db::Database& db) = 0;
    // What the run may change, as one text.
    virtual QString snapshot(const QString& folder) const = 0;

    void SetUp() override
    {
        if (archivesOnServer())
            GTEST_SKIP() << "the file swap is what is killed here";
        m_template = m_dir.file("modello");
        QDir().mkpath(m_template);
        const QString archive = QDir(m_template).filePath("ordivo.db");
        copyWritable(buildTemplateArchive(), archive);
        db::Database db = db::Database::open(archive);
        db::Transaction tx(db);
        fill(db);
        tx.commit();
        db.close();
        m_before = snapshot(m_template);
    }
    // Every kill point, then random moments, with the child told its folder and point through
    // the two variables.
    void run(const char* folderVariable, const char* pointVariable)
    {
        crashAtEveryStage(
            [=, this](const QString& point) {
                CrashLoop l = archiveCrashLoop(m_dir, m_template, folderVariable,
                                               pointVariable, point, {"ordivo.db"});
                l.snapshot = [this](const QString& folder) { return snapshot(folder); };
                return l;
            },
            m_before);
    }

    TempFolder m_dir;
    QString m_template;
    QString m_before;
};

}  // namespace ordivo::test
