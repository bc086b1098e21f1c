// A merge, and a replacement, of a transfer file in a child process killed at random moments,
// on a file archive and on the server: the archive comes back as it was or with the whole file
// in, headers and rows together, never part of it (never an emptied table either).
#include "exchange/transfer/FImportaEsportaLogicImporta.h"

#include "CrashLoop.h"
#include "ServerArchives.h"

#include "support/ArchiveFixture.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace ordivo::exchange {
namespace {

// Fills a template folder with an archive and a transfer file, then has child processes import
// copies of them while the crash loop kills them. The program is its own child: when the folder
// variable is set, the environment's SetUp runs the import and exits before any test starts. The
// fixture's fill comes first, then the server copy if the parameter asks for one, then the loop,
// which works on a fresh folder for each run. Ordered dumps of the three tables are the states
// compared.
constexpr const char* kChildFolder = "ORDIVO_TRANSFER_CRASH_FOLDER";
constexpr const char* kChildStep = "ORDIVO_TRANSFER_CRASH_STEP";
const QStringList kTabelle = {"CLIENTI", "VENDITE", "DETT_ORD"};
constexpr const char* kUnione = "unione";
constexpr const char* kSostituzione = "sostituzione";

using ordivo::test::folderArchive;
// The file lies beside the archive in the template and in each run's folder, so a child needs only
// the folder's name to find both.
QString transferFile(const QString& folder) { return QDir(folder).filePath("in.ovy"); }

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString folder = qEnvironmentVariable(kChildFolder);
        // Without the variable this is the parent process, which goes on to the tests.
        if (folder.isEmpty()) return;
        db::Database main = db::Database::open(folderArchive(folder));
        // The line goes out once the archive is open and before the import begins. It is flushed
        // at once because stdout to a pipe is normally buffered and would hold it back.
        std::fputs("pronto\n", stdout);
        std::fflush(stdout);
        ImportLog log(QDir(folder).filePath("ovdimp.log"));
        QString msg;
        // Flag 0 is the replacement; any other step, an unset one included, becomes the merge with
        // flag 2.
        const int flag = qEnvironmentVariable(kChildStep) == QLatin1String(kSostituzione) ? 0 : 2;
        const bool fatto = ImportaDati(main, transferFile(folder), kTabelle, flag, {}, log, msg);
        if (!fatto) std::fputs(qPrintable(msg), stderr);
        // _Exit ends the child here without running destructors or returning to GoogleTest. Status
        // 0 means ImportaDati returned true.
        std::_Exit(fatto ? 0 : 2);
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

QString snapshot(const QString& folder)
{
    // All columns are taken, so a row that was only partly updated shows too, and the sort keys
    // make the text independent of the order of writing.
    return ordivo::test::rowsSnapshot(folderArchive(folder),
                                      {"SELECT * FROM CLIENTI ORDER BY CODICE",
                                       "SELECT * FROM VENDITE ORDER BY ID_KEY",
                                       "SELECT * FROM DETT_ORD ORDER BY ID_KEY, RIGA"});
}

using ordivo::test::Engine;

class TransferImportCrash : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        m_template = m_dir.file("template");
        QDir().mkpath(m_template);
        ordivo::test::copyWritable(ordivo::test::buildTemplateArchive(),
                                   folderArchive(m_template));
        fill();
        // This must follow fill, so that the template already holds its rows when it is taken over
        // for the server.
        if (GetParam() == Engine::Server) m_archives.take(m_template);
    }

    void fill()
    {
        db::Database main = db::Database::open(folderArchive(m_template));
        db::Database file = db::Database::create(transferFile(m_template));
        for (const QString& t : kTabelle) {
            // The file's tables take their columns from the archive itself, so the two shapes
            // agree; only the indexes are left out.
            db::TableDef def = main.tableShape(t);
            def.indexes.clear();
            file.createTable(def);
        }
        // One transaction for each database spans the whole fill instead of a commit for each
        // insert.
        db::Transaction tx(main);
        db::Transaction txFile(file);
        for (int i = 0; i < 400; ++i) {
            // The number is padded to four digits, so 7 gives C0007. Even numbers go into both
            // databases and odd ones only into the file: the import meets 200 clients it must
            // match and 200 it must add.
            const QString codice = QString("C%1").arg(i, 4, 10, QChar('0'));
            // Every other client is known; the file's is newer.
            if (i % 2 == 0)
                ordivo::test::insertRow(main, "CLIENTI", {{"CODICE", codice}, {"RAGSOC", "prima"}});
            ordivo::test::insertRow(file, "CLIENTI", {{"CODICE", codice}, {"RAGSOC", "dopo"}});
        }
        for (int d = 1; d <= 60; ++d) {
            // A header and its rows share these values. Sixty headers with five rows each make 300
            // rows, all for C0001, an odd code that fill gives to the file alone.
            const QVariantMap chiave = {{"CODCLI", "C0001"}, {"NUMORD", QString::number(d)},
                                        {"DATA", QDate(2025, 3, 1)}, {"DITTA", "F1"}};
            QVariantMap testata = chiave;
            testata.insert("ID_KEY", d);
            ordivo::test::insertRow(file, "VENDITE", testata);
            for (int r = 1; r <= 5; ++r) {
                QVariantMap riga = chiave;
                riga.insert("ID_KEY", d);
                riga.insert("RIGA", r);
                ordivo::test::insertRow(file, "DETT_ORD", riga);
            }
        }
        txFile.commit();
        tx.commit();
    }

    ordivo::test::CrashLoop crashLoop(const char* step)
    {
        ordivo::test::CrashLoop loop;
        // The lambda holds a pointer to the fixture, so the loop must not outlive the test that
        // builds it.
        loop.freshCopy = [this](int run) {
            const QString folder = m_dir.file(QString("run%1").arg(run));
            QDir().mkpath(folder);
            ordivo::test::copyWritable(transferFile(m_template), transferFile(folder));
            m_archives.copyInto(m_template, folder);
            return folder;
        };
        loop.start = ordivo::test::childStarter(kChildFolder, kChildStep, step);
        loop.snapshot = snapshot;
        loop.mainFile = m_archives.mainFile();
        return loop;
    }

    ordivo::test::TempFolder m_dir;
    QString m_template;
    ordivo::test::ServerArchives m_archives;
};

TEST_P(TransferImportCrash, KilledMergeLeavesTheArchiveBeforeOrAfter)
{
    ordivo::test::killAtRandom(crashLoop(kUnione), snapshot(m_template));
}

TEST_P(TransferImportCrash, KilledReplacementLeavesTheOldTablesOrTheFilesWhole)
{
    // This has to run first, since the folder run0 opened below is created by the loop's
    // freshCopy.
    ordivo::test::killAtRandom(crashLoop(kSostituzione), snapshot(m_template));
    // The whole run holds the file's 400 clients and no other.
    db::Database whole = db::Database::open(folderArchive(m_dir.file("run0")));
    EXPECT_EQ(whole.openRecordset("SELECT COUNT(*) FROM CLIENTI WHERE RAGSOC = 'dopo'",
                                  db::RecordsetType::Snapshot)
                  .value(0)
                  .toInt(),
              400);
    // With 400 rows marked "dopo" and 400 in all, no client marked "prima" can have survived the
    // replacement.
    EXPECT_EQ(whole.openRecordset("SELECT COUNT(*) FROM CLIENTI", db::RecordsetType::Snapshot)
                  .value(0)
                  .toInt(),
              400);
}

INSTANTIATE_TEST_SUITE_P(Archives, TransferImportCrash, ordivo::test::bothEngines(),
                         ordivo::test::engineName);

}  // namespace
}  // namespace ordivo::exchange
