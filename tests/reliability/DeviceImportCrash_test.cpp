// A device return import of orders and collections in a child process killed at random moments:
// the archive comes back without any of the return file or with all of it, never with some
// due dates paid and others not.
#include "exchange/device/FImpPPCLogic.h"
#include "exchange/device/FileVuotoPPC.h"

#include "CrashLoop.h"

#include "support/ArchiveFixture.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace ordivo::exchange::device {
namespace {

// Imports one device return file many times in child processes killed at random moments, and
// compares the archive with its state before and after a whole import. The fixture builds a
// template folder with both databases; the crash loop copies it for each run and starts this same
// binary with kChildFolder naming the copy. That variable turns the new process into the child:
// ChildRun then imports and exits, while in the parent it returns at once and the test goes on.
// The two processes meet only through the folder, the variables, the child's output and its exit
// code.
constexpr const char* kChildFolder = "ORDIVO_DEVICE_CRASH_FOLDER";
constexpr const char* kChildStep = "ORDIVO_DEVICE_CRASH_STEP";
// Keep it even: collections take the due dates in pairs, so 300 gives 150 collections, and an odd
// count would leave the last due date without one.
constexpr int kScadenze = 300;
constexpr int kOrdini = 40;

QString mainFile(const QString& folder) { return QDir(folder).filePath("ordivo.db"); }
QString returnFile(const QString& folder) { return QDir(folder).filePath(kRientroPPC); }

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString folder = qEnvironmentVariable(kChildFolder);
        if (folder.isEmpty()) return;
        db::Database main = db::Database::open(mainFile(folder));
        db::Database rientro = db::Database::open(returnFile(folder));
        QList<VoceRientro> voci = CreaListaTabelle();
        AnalizzaVoci(rientro, voci);
        // The parent counts the delay before its kill from this line, so opening the files and
        // AnalizzaVoci stay outside the timed window. Without the flush the text would stay in the
        // buffer, and startChild would wait for it in vain.
        std::fputs("pronto\n", stdout);
        std::fflush(stdout);
        const EsitoImportazione esito = ImportaDatiRientro(main, rientro, vociDaImportare(voci));
        if (!esito.ok) std::fputs(qPrintable(esito.errore + esito.avvisi.join('\n')), stderr);
        // Ends the process with no test run and no destructor called. Code 2 fails the undisturbed
        // first run, which expects 0 and prints the stderr text.
        std::_Exit(esito.ok ? 0 : 2);
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

QString snapshot(const QString& folder)
{
    // Sorting makes equal rows give equal text whatever order they were written in. Only the
    // archive is read, so changes to the return file do not count.
    return ordivo::test::rowsSnapshot(mainFile(folder),
                                      {"SELECT * FROM PAGAM ORDER BY IDPAG",
                                       "SELECT * FROM PAGAM_RISOLTI ORDER BY IDPAG, IDRIS",
                                       "SELECT * FROM RISOLTI ORDER BY IDRIS",
                                       "SELECT * FROM VENDITE ORDER BY ID_KEY",
                                       "SELECT * FROM DETT_ORD ORDER BY ID_KEY, RIGA",
                                       "SELECT COD, ULTNUM FROM FORNIT"});
}

class DeviceImportCrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        using ordivo::test::insertRow;
        m_template = m_dir.file("template");
        QDir().mkpath(m_template);
        ordivo::test::copyWritable(ordivo::test::buildTemplateArchive(), mainFile(m_template));
        creaFileVuotoPPC(returnFile(m_template));
        db::Database main = db::Database::open(mainFile(m_template));
        db::Database rientro = db::Database::open(returnFile(m_template));
        db::Transaction tx(main);
        db::Transaction txRientro(rientro);
        insertRow(main, "FORNIT", {{"COD", "F1"}, {"ULTNUM", "5"}});
        for (int i = 1; i <= kScadenze; ++i) {
            const QVariantMap copia = {{"IDPAG", i}, {"CODCLI", "C1"}, {"DITTA", "F1"},
                                       {"SCADENZA", QDate(2025, 1, 31)},
                                       {"NUMFAT", QString::number(i)},
                                       {"DATFAT", QDate(2025, 1, 10)}, {"IMPORTO", 100.0}};
            // The archive's row is the device's copy plus the columns that show it wholly open: 0
            // paid, 100 outstanding.
            QVariantMap scadenza = copia;
            scadenza.insert({{"IMPORTO_VAL", 100.0}, {"PAGATO", 0.0}, {"PARTEAPERTA", 100.0},
                             {"TOTPROV", 10.0}, {"FATTCONV", 1.0}, {"SALDATA", "N"}});
            insertRow(main, "PAGAM", scadenza);
            insertRow(rientro, "PAGAM", copia);
        }
        // Each collection pays two due dates, 60 and 40.
        for (int r = 1; r <= kScadenze / 2; ++r) {
            insertRow(rientro, "RISOLTI",
                      {{"IDRIS", r}, {"STATO_ESPORTAZIONE", "N"}, {"DATAASS", QDate(2025, 2, 5)},
                       {"DITTA", "F1"}, {"CODCLI", "C1"}, {"NUMERO", QString::number(r)},
                       {"IMPORTO_VAL", 100.0}});
            // Collection 1 puts 60 on due date 1 and 40 on due date 2; collection 150 reaches 299
            // and 300. Each due date is paid once and never in full.
            for (const auto& [idPag, parte] : {std::pair{2 * r - 1, 60.0}, std::pair{2 * r, 40.0}})
                insertRow(rientro, "PAGAM_RISOLTI",
                          {{"IDRIS", r}, {"IDPAG", idPag}, {"IMPORTO", parte}});
        }
        for (int d = 1; d <= kOrdini; ++d) {
            insertRow(rientro, "VENDITE",
                      {{"ID_KEY", d}, {"CODCLI", "C1"}, {"DITTA", "F1"},
                       {"DATA", QDate(2025, 3, 1).addDays(d)}, {"STATO_ESPORTAZIONE", "N"}});
            for (int r = 1; r <= 5; ++r)
                insertRow(rientro, "DETT_ORD",
                          {{"ID_KEY", d}, {"RIGA", r}, {"CODPRO", "P1"}, {"QTA", 1.0},
                           {"PREZZO", 10.0}});
        }
        // Both files must be committed before the test takes the snapshot and copies the folder,
        // or the runs would start without these rows.
        txRientro.commit();
        tx.commit();
    }

    ordivo::test::TempFolder m_dir;
    QString m_template;
};

TEST_F(DeviceImportCrash, KilledImportPaysNoneOrAllOfTheReturnFile)
{
    // The return file takes the place of stampe.db among the copied files, because the child opens
    // it beside the archive.
    ordivo::test::CrashLoop loop = ordivo::test::archiveCrashLoop(
        m_dir, m_template, kChildFolder, kChildStep, "rientro", {"ordivo.db", kRientroPPC});
    loop.snapshot = snapshot;
    ordivo::test::killAtRandom(loop, snapshot(m_template));
}

}  // namespace
}  // namespace ordivo::exchange::device
