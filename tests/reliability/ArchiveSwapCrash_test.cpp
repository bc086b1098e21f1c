// The archive file swap killed at each of its file operations, and at random moments: the
// archive's name always holds a whole archive, the old one or the received one.
#include "CrashLoop.h"

#include "archivecopy/ArchiveSwap.h"
#include "schema/ArchiveBuilder.h"

#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>

namespace ordivo::maintenance {
namespace {

// Runs the real swap in a child process with its rename and copy wrapped, so that the process can
// kill itself at a chosen operation. The point travels from the test through an environment
// variable to swapInFolder, which counts operations and raises the signal. Two archives that
// differ in one agent row serve as old and new, and marker reads that row back to tell which one
// holds the archive's name.
constexpr const char* kChildFolder = "ORDIVO_SWAP_CRASH_FOLDER";
constexpr const char* kChildPoint = "ORDIVO_SWAP_CRASH_POINT";

// The child's swap; point > 0 kills it at that file operation, before it when odd, after it
// when even; a point above 10 refuses every rename, so the copy path runs.
int swapInFolder(const QString& folder, int point)
{
    const QDir dir(folder);
    const bool refuseRename = point > 10;
    // Point 13 becomes 3 with renames refused, while point 3 stays 3 with renames working.
    const int killAt = refuseRename ? point - 10 : point;
    const archivecopy::SwapOps real = archivecopy::defaultSwapOps();
    // The rename and copy wrappers each hold their own copy of the lambda, so the counter is
    // shared through a pointer to number both kinds of operation in one sequence.
    auto calls = std::make_shared<int>(0);
    const auto around = [=](auto&& op) {
        ++*calls;
        // Operation n is killed before it runs at 2n - 1 and after it at 2n: a value of 3 stops
        // before the second operation, 4 right after it. With 0 neither test ever matches and the
        // swap runs to its end.
        if (*calls * 2 - 1 == killAt)
            std::raise(SIGKILL);
        const auto result = op();
        if (*calls * 2 == killAt)
            std::raise(SIGKILL);
        return result;
    };
    archivecopy::SwapOps ops;
    ops.rename = [=](const QString& from, const QString& to) {
        // A refused rename moves nothing but still counts as an operation, so the copy that
        // follows it is number two.
        return around([&] { return refuseRename ? false : real.rename(from, to); });
    };
    ops.copy = [=](const QString& from, const QString& to) {
        return around([&] { return real.copy(from, to); });
    };
    const archivecopy::SwapOutcome outcome =
        archivecopy::swapInArchive(dir.filePath("ordivo.db"), dir.filePath("Q7321_AB.mdb"),
                      dir.filePath("2024_3_7ordivo.db"), ops);
    return outcome.swapped() ? 0 : 1;
}

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        test::runChild(kChildFolder, [](const QString& folder) {
            // An unset or non-numeric variable reads as 0, which means no kill at a fixed point.
            const int point = qEnvironmentVariableIntValue(kChildPoint);
            return std::function<int()>([folder, point] { return swapInFolder(folder, point); });
        });
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

QString marker(const QString& folder)
{
    // This text is OLD or NEW depending on which archive now bears the name.
    return test::rowsSnapshot(QDir(folder).filePath("ordivo.db"), {"SELECT CODAGE FROM AGENTI"});
}

class ArchiveSwapCrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_template = m_dir.file("modello");
        QDir().mkpath(m_template);
        const QString base = m_dir.file("base.db");
        schema::createMainArchive(base);
        // Both files are copies of one base and differ only in the inserted agent, so the marker
        // alone identifies them.
        for (const auto& [name, mark] : {std::pair{"ordivo.db", "OLD"},
                                         std::pair{"Q7321_AB.mdb", "NEW"}}) {
            const QString path = QDir(m_template).filePath(name);
            ASSERT_TRUE(QFile::copy(base, path));
            db::Database db = db::Database::open(path);
            db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES (?, ?)",
                       db::ExecuteMode::FailOnError, {QString(mark), QString(mark)});
        }
        // Taken before any child runs, as the reference for the old state.
        m_before = marker(m_template);
    }
    test::CrashLoop loop(const QString& point)
    {
        return test::archiveCrashLoop(m_dir, m_template, kChildFolder, kChildPoint, point,
                                      {"ordivo.db", "Q7321_AB.mdb"});
    }

    test::TempFolder m_dir;
    QString m_template;
    QString m_before;
};

TEST_F(ArchiveSwapCrash, KilledAtEachFileOperationLeavesAWholeArchive)
{
    // Renames: put in place (1, 2). Refused renames: the copy of the new file (13, 14).
    for (int point : {1, 2, 11, 12, 13, 14}) {
        test::CrashLoop l = loop(QString::number(point));
        // Each point gets a folder of its own, so one kill's leftovers cannot affect the next.
        const QString folder = l.freshCopy(point);
        QProcess child;
        l.start(child, folder);
        // A killed process counts as finished too, so this fails only if the child does not start
        // or hangs past 30 seconds.
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(db::Database::integrityProblems(QDir(folder).filePath("ordivo.db")),
                  QStringList())
            << "point " << point;
        const QString now = marker(folder);
        // Either archive is accepted at any point; what is ruled out is a name that leads to
        // neither.
        EXPECT_TRUE(now.contains("OLD") || now.contains("NEW")) << "point " << point << now.toStdString();
    }
}

TEST_F(ArchiveSwapCrash, KilledAtRandomLeavesTheOldOrTheNewArchive)
{
    // Point 0 disables the fixed kills, leaving the moment to the random loop.
    test::CrashLoop l = loop("0");
    l.snapshot = [](const QString& folder) { return marker(folder); };
    test::killAtRandom(l, m_before);
}

}  // namespace
}  // namespace ordivo::maintenance
