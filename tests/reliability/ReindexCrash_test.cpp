// The repair killed at each stage and at random moments: a whole ordivo.db is always there,
// with the misaligned documents all there or all gone.
#include "CompactionCrash.h"

#include "maintenance/ReindexLogic.h"

#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QDir>

namespace ordivo::maintenance {
namespace {

// Drives EseguiReindex in a child process and compares what a kill leaves behind. ChildRun
// supplies the job, with the user's answer scripted, while the fixture supplies the misaligned
// rows and the text form of an archive to the shared CompactionCrashTest, whose run starts it all.
// Both sides must use the same two environment variable names.
constexpr const char* kChildFolder = "ORDIVO_REINDEX_CRASH_FOLDER";
constexpr const char* kChildPoint = "ORDIVO_REINDEX_CRASH_POINT";

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        test::runCompactionChild(kChildFolder, kChildPoint,
                                 [](db::Database& db, const QString& archive,
                                    const QString& folder, const PassiCompattazione& passi) {
                                     // The repair gets its yes from the script, so the child does
                                     // not wait for a user; passi goes through unchanged.
                                     test::ScriptedPrompter yes;
                                     yes.expectMsgBox(ui::vbYes, QStringLiteral("Proseguire ?"));
                                     return EseguiReindex(db, archive, folder, true, yes, passi);
                                 });
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

class ReindexCrash : public test::CompactionCrashTest {
protected:
    void fill(db::Database& db) override
    {
        // Every third order has no rows, every fifth invoice row no invoice.
        for (int id = 1; id <= 2000; ++id) {
            // Of 2000 ids, 666 orders have no rows and 400 invoice rows no invoice; id 15 is both.
            test::insertRow(db, "VENDITE", {{"ID_KEY", id}, {"NUMORD", QString::number(id)}});
            if (id % 3 != 0)
                test::insertRow(db, "DETT_ORD", {{"ID_KEY", id}, {"RIGA", 1}});
            if (id % 5 != 0)
                test::insertRow(db, "FATTURE", {{"ID_KEY", id}, {"NUMFAT", QString::number(id)}});
            test::insertRow(db, "DETT_FAT", {{"ID_KEY", id}, {"RIGA", 1}});
        }
    }
    QString snapshot(const QString& folder) const override
    {
        // Sorting by key makes the text independent of the order in which rows are stored, which a
        // rebuilt file may change.
        return test::rowsSnapshot(QDir(folder).filePath("ordivo.db"),
                                  {"SELECT ID_KEY, NUMORD FROM VENDITE ORDER BY ID_KEY",
                                   "SELECT ID_KEY, RIGA FROM DETT_ORD ORDER BY ID_KEY, RIGA",
                                   "SELECT ID_KEY FROM FATTURE ORDER BY ID_KEY",
                                   "SELECT ID_KEY, RIGA FROM DETT_FAT ORDER BY ID_KEY, RIGA"});
    }
};

TEST_F(ReindexCrash, KilledAnywhereLeavesAWholeArchiveBeforeOrAfter)
{
    run(kChildFolder, kChildPoint);
}

}  // namespace
}  // namespace ordivo::maintenance
