// The purchase-history cleanup in a child process killed at random moments: the archive passes
// the integrity check, and the orphan history rows and terms are all there or all gone.
#include "maintenance/PulsTorLogic.h"

#include "CrashLoop.h"

#include "support/ArchiveFixture.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>
#include <memory>

namespace ordivo::maintenance {
namespace {

// One binary plays both parts: started with the folder variable set, it is the child that runs
// EseguiPuliziaStorico, otherwise it is the parent that builds a template and runs the crash loop.
// ChildRun is registered before the tests, so the child's work comes first. The fixture fills a
// template archive, the loop gets a fresh folder for each run, and snapshot turns an archive into
// text that can be compared with the template's own.
constexpr const char* kChildFolder = "ORDIVO_PULSTOR_CRASH_FOLDER";
constexpr const char* kChildStep = "ORDIVO_PULSTOR_CRASH_STEP";
constexpr int kRighe = 3000;

QString mainFile(const QString& folder) { return QDir(folder).filePath("ordivo.db"); }

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        test::runChild(kChildFolder, [](const QString& folder) -> std::function<int()> {
            // The archive is opened in the outer lambda, before the job is handed back. The shared
            // pointer keeps it open after that lambda returns, and lets the job be copied, which
            // std::function requires.
            auto main = std::make_shared<db::Database>(db::Database::open(mainFile(folder)));
            return [main, folder] {
                const EsitoPulsTor esito =
                    EseguiPuliziaStorico(*main, mainFile(folder), folder, QDate(2020, 1, 1));
                return esito.eseguito ? 0 : 2;
            };
        });
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

using test::insertRow;

QString snapshot(const QString& folder)
{
    return test::rowsSnapshot(mainFile(folder),
                              {"SELECT CODCLI, DITTA, CODPRO, DATA FROM STORCLI "
                               "ORDER BY CODCLI, CODPRO, DATA",
                               "SELECT CODCLI, CODDIT FROM CLIDITT ORDER BY CODCLI, CODDIT"});
}

class PulsTorCrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_template = m_dir.file("template");
        QDir().mkpath(m_template);
        test::copyWritable(test::buildTemplateArchive(), mainFile(m_template));
        db::Database main = db::Database::open(mainFile(m_template));
        db::Transaction tx(main);
        insertRow(main, "FORNIT", {{"COD", "F1"}});
        insertRow(main, "PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}});
        // Half the clients exist: the others' rows are orphans, and every tenth row is old.
        for (int i = 1; i <= kRighe; ++i) {
            // Five digits make text order follow number order. C00010 exists and is old, C00011 is
            // an orphan and recent; since multiples of 10 are even, no row is both orphan and old,
            // which gives 1500 orphans and 300 old rows in STORCLI.
            const QString cliente = QString("C%1").arg(i, 5, 10, QChar('0'));
            if (i % 2 == 0)
                insertRow(main, "CLIENTI", {{"CODICE", cliente}});
            // 2019 lies before the 1 January 2020 cutoff passed in ChildRun, 2024 after it.
            const QDate data = i % 10 == 0 ? QDate(2019, 6, 1) : QDate(2024, 6, 1);
            insertRow(main, "STORCLI", {{"CODCLI", cliente}, {"DITTA", "F1"},
                                        {"CODPRO", "P1"}, {"DATA", data}, {"DEST", 0}});
            insertRow(main, "CLIDITT", {{"CODCLI", cliente}, {"CODDIT", "F1"}});
        }
        tx.commit();
    }

    test::TempFolder m_dir;
    QString m_template;
};

TEST_F(PulsTorCrash, KilledAnywhereLeavesEveryOrphanOrNone)
{
    test::CrashLoop loop;
    loop.freshCopy = [this](int run) {
        const QString folder = m_dir.file(QString("run%1").arg(run));
        QDir().mkpath(folder);
        test::copyWritable(mainFile(m_template), mainFile(folder));
        return folder;
    };
    loop.start = test::childStarter(kChildFolder, kChildStep, "pulizia");
    loop.snapshot = snapshot;
    loop.mainFile = "ordivo.db";
    loop.runs = 25;
    loop.budgetMs = 45000;
    test::killAtRandom(loop, snapshot(m_template));
}

}  // namespace
}  // namespace ordivo::maintenance
