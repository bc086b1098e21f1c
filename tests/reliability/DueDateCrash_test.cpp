// A due date split or deleted in a child process killed at random moments: the archive comes
// back with the due date as it was or wholly split (deleted with its collections), never half.
#include "accounts/duedates/FScadPagLogicOperazioni.h"

#include "CrashLoop.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace ordivo::accounts {
namespace {

// The test binary plays two parts. Started with the folder variable set, its global environment
// splits or deletes one due date in that folder's archive and exits before any test begins.
// Started without it, the fixture seeds a template archive and gives the crash loop a way to copy
// it, to start a child on the copy and to read the result as text. Both sides must agree on these
// variable names, the step words and the due date's key.
constexpr const char* kChildFolder = "ORDIVO_DUEDATE_CRASH_FOLDER";
constexpr const char* kChildStep = "ORDIVO_DUEDATE_CRASH_STEP";
constexpr const char* kSplit = "dividi";
constexpr const char* kDelete = "elimina";
constexpr int kDueDate = 40;

QString mainFile(const QString& folder) { return QDir(folder).filePath("ordivo.db"); }

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString folder = qEnvironmentVariable(kChildFolder);
        if (folder.isEmpty()) return;
        db::Database main = db::Database::open(mainFile(folder));
        // Flushed by hand, because a piped stdout is buffered and neither a kill nor _Exit writes
        // the buffer out. The line is sent once the archive is open, just before the step.
        std::fputs("pronto\n", stdout);
        std::fflush(stdout);
        ordivo::test::ScriptedPrompter prompter;
        prompter.expectMsgBox(ui::vbYes);
        // Any step word other than kSplit runs the deletion.
        const bool fatto = qEnvironmentVariable(kChildStep) == QLatin1String(kSplit)
                               ? DividiScadenza(main, kDueDate, prompter)
                               : EliminaScadenzaCorrente(main, kDueDate, prompter);
        // _Exit ends the child without running destructors or tests; 0 means the step returned
        // true, 2 that it returned false.
        std::_Exit(fatto ? 0 : 2);
    }
};
// Evaluated during static initialisation, so the environment is registered before the tests start;
// GoogleTest owns the object and deletes it.
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

QString snapshot(const QString& folder)
{
    // The fixed sort orders let equal contents give equal text, whatever order the rows are stored
    // in.
    return ordivo::test::rowsSnapshot(mainFile(folder),
                                      {"SELECT * FROM PAGAM ORDER BY IDPAG",
                                       "SELECT * FROM PAGAM_RISOLTI ORDER BY IDPAG, IDRIS",
                                       "SELECT * FROM RISOLTI ORDER BY IDRIS"});
}

class DueDateCrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_template = m_dir.file("template");
        QDir().mkpath(m_template);
        ordivo::test::copyWritable(ordivo::test::buildTemplateArchive(), mainFile(m_template));
        db::Database main = db::Database::open(mainFile(m_template));
        for (const char* t : {"PAGAM", "PAGAM_RISOLTI", "RISOLTI"})
            main.execute(QString("DELETE * FROM %1").arg(t));
        db::Transaction tx(main);
        // The amounts agree with the rows below: 200 collections of 2.0 make the 400.0 paid, and
        // 400.0 paid plus 600.0 open make 1000.0.
        ordivo::test::insertRow(
            main, "PAGAM",
            {{"IDPAG", kDueDate}, {"IMPORTO", 1000.0}, {"IMPORTO_VAL", 1000.0}, {"PAGATO", 400.0},
             {"PAGATO_VAL", 400.0}, {"PARTESALDATA", 400.0}, {"PARTESALDATA_VAL", 400.0},
             {"PARTEAPERTA", 600.0}, {"PARTEAPERTA_VAL", 600.0}, {"TOTPROV_VAL", 100.0},
             {"VALPROV_VAL", 40.0}, {"FATTCONV", 1.0}});
        for (int i = 1; i <= 200; ++i) {
            ordivo::test::insertRow(main, "RISOLTI", {{"IDRIS", i}, {"IMPORTO_VAL", 2.0}});
            ordivo::test::insertRow(main, "PAGAM_RISOLTI",
                                    {{"IDPAG", kDueDate}, {"IDRIS", i}, {"IMPORTO_VAL", 2.0}});
        }
        tx.commit();
    }

    void killAtRandom(const char* step)
    {
        ordivo::test::CrashLoop loop;
        // Each run works on its own copy, so a killed child never touches the template that the
        // baseline is read from.
        loop.freshCopy = [this](int run) {
            const QString folder = m_dir.file(QString("run%1").arg(run));
            QDir().mkpath(folder);
            ordivo::test::copyWritable(mainFile(m_template), mainFile(folder));
            return folder;
        };
        loop.start = ordivo::test::childStarter(kChildFolder, kChildStep, step);
        loop.snapshot = snapshot;
        loop.mainFile = "ordivo.db";
        ordivo::test::killAtRandom(loop, snapshot(m_template));
    }

    ordivo::test::TempFolder m_dir;
    QString m_template;
};

TEST_F(DueDateCrash, KilledSplitLeavesOneDueDateOrBothParts) { killAtRandom(kSplit); }

TEST_F(DueDateCrash, KilledDeletionLeavesTheDueDateWithItsCollectionsOrNothing)
{
    killAtRandom(kDelete);
}

}  // namespace
}  // namespace ordivo::accounts
