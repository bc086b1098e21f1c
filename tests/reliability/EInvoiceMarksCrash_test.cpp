// An e-invoice generation killed at random moments in a child process: the archive must come
// back whole, the invoice unmarked with the counter and payment mode as they were, or all of
// them written, never a mix.
#include "documents/einvoice/FrFattElLogic.h"

#include "CrashLoop.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace ordivo::einvoice {
namespace {

// A child process generates one e-invoice from a pair of databases, the archive and the scratch
// file, while the parent kills it and compares the archive's marks with those of the template. The
// test seeds the template once, copies both files into a new folder for each run and passes that
// folder through the environment. ChildRun acts on the folder before any test can start and leaves
// through _Exit, so a child never reaches the test body.
constexpr const char* kChildFolder = "ORDIVO_EINVOICE_CRASH_FOLDER";
constexpr const char* kChildStep = "ORDIVO_EINVOICE_CRASH_STEP";

QString mainFile(const QString& folder) { return QDir(folder).filePath("ordivo.db"); }
QString scratchOf(const QString& folder) { return QDir(folder).filePath("stampe.db"); }

// In the child: generate the staged invoice's file and marks, then leave without any test.
class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString folder = qEnvironmentVariable(kChildFolder);
        // No folder means this is the parent: the environment does nothing and the tests run as
        // usual.
        if (folder.isEmpty()) return;
        db::Database main = db::Database::open(mainFile(folder));
        db::Database scratch = db::Database::open(scratchOf(folder));
        // The output folder lies inside the run's own folder, so files from one run can't mix with
        // those of another.
        QDir(folder).mkpath("xml");
        ContestoFattEl c;
        // The context holds plain pointers to these two locals, which stay alive because the
        // process ends inside this method.
        c.db = &main;
        c.stampe = &scratch;
        c.tipoDocumento = "Fattura";
        c.datiIni = QDir(folder).filePath("Dati.INI");
        ValoriFattEl v;
        // One above the "00041" seeded in FORNIT.ULTPROGR, so a counter that has been written
        // differs from the old one in the snapshot.
        v.progressivo = "00042";
        v.codDest = "ABC1234";
        v.cartella = QDir(folder).filePath("xml");
        // Differs on purpose from the "MP12-RIBA" seeded in CLIDITT: with equal values, a written
        // payment mode would look the same as an untouched one.
        v.modPag = "MP05-bonifico";
        v.modPagDaCliDitta = true;
        v.tipoDocumento = "TD01 Fattura";
        ordivo::test::ScriptedPrompter prompter;
        prompter.expectMsgBox(ui::vbOK, "Fattura generata");
        // Sent after both databases are open and the input is filled in, so only the generation is
        // left to do. The flush is needed because a kill or _Exit would drop buffered text.
        std::fputs("pronto\n", stdout);
        std::fflush(stdout);
        std::_Exit(GeneraFattEl(c, v, prompter) ? 0 : 2);
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

QString snapshot(const QString& folder)
{
    // Only the archive is read, not the scratch file or the generated XML. The queries have no
    // sort order because the template holds a single row in each of these tables; seeding more
    // rows would call for an ORDER BY.
    return ordivo::test::rowsSnapshot(
        mainFile(folder), {"SELECT ID_KEY, STATO_FATT_EL, PROGRESSIVO, TipoDocFE FROM FATTURE",
                           "SELECT COD, ULTPROGR FROM FORNIT", "SELECT CODCLI, MODPAGFE FROM CLIDITT"});
}

TEST(EInvoiceMarksCrash, KilledGenerationLeavesAllMarksOrNone)
{
    using ordivo::test::insertRow;
    ordivo::test::TempFolder dir;
    const QString tpl = dir.file("template");
    QDir().mkpath(tpl);
    ordivo::test::copyWritable(ordivo::test::buildTemplateArchive(), mainFile(tpl));
    ordivo::test::copyWritable(ordivo::test::buildTemplateScratch(), scratchOf(tpl));
    {
        // The inner scope ends both database objects before the template files are copied or read
        // for the baseline.
        db::Database main = db::Database::open(mainFile(tpl));
        db::Database scratch = db::Database::open(scratchOf(tpl));
        for (const char* t : {"FATTURE", "DETT_FAT", "FORNIT", "CLIENTI", "CLIDITT", "AGENZIA"})
            main.execute(QString("DELETE * FROM %1").arg(t));
        for (const char* t : {"FATTURE", "DETT_FAT"})
            scratch.execute(QString("DELETE * FROM %1").arg(t));
        insertRow(main, "FORNIT", {{"COD", "D1"}, {"RAGSOC", "Fabbrica Neri srl"}, {"PIVA", "05556667778"},
                                   {"CODFISCALE", "05556667778"}, {"REGFISC", "RF01 ordinario"},
                                   {"INDIR", "Via Emilia 5"}, {"CAP", "40121"}, {"LOC", "Bologna"},
                                   {"ULTPROGR", "00041"}});
        insertRow(main, "CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Bianchi spa"}, {"PIVA", "09876543210"},
                                    {"CFISC", "09876543210"}, {"INDIR", "Corso Italia 10"},
                                    {"CAP", "10121"}, {"LOC", "Torino"}});
        insertRow(main, "CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "D1"}, {"MODPAGFE", "MP12-RIBA"}});
        // One header goes into both files, so the stored invoice and its staged copy share key 7.
        // Its total fits the staged row: 2 x 50.0 = 100.0 net, plus 22% VAT = 122.0.
        const QVariantMap header{{"ID_KEY", 7}, {"NUMFAT", "125"}, {"DATA", QDate(2026, 3, 15)},
                                 {"CODDITTA", "D1"}, {"CODCLI", "C1"}, {"TIPOFAT", 0},
                                 {"PIUDITTE", "N"}, {"IMP2_VAL", 122.0}};
        insertRow(main, "FATTURE", header);
        insertRow(scratch, "FATTURE", header);
        insertRow(scratch, "DETT_FAT", {{"ID_KEY", 7}, {"RIGA", 1}, {"DESCR", "Articolo"}, {"QTA", 2.0},
                                        {"PREZZO_VAL", 50.0}, {"IMPNETTO_VAL", 100.0}, {"IVA", 22.0}});
    }
    ordivo::test::CrashLoop loop;
    // Captures by reference, which holds because dir and tpl outlive the loop. Both files are
    // copied together so that the staged invoice always matches the stored one.
    loop.freshCopy = [&](int run) {
        const QString folder = dir.file(QString("run%1").arg(run));
        QDir().mkpath(folder);
        ordivo::test::copyWritable(mainFile(tpl), mainFile(folder));
        ordivo::test::copyWritable(scratchOf(tpl), scratchOf(folder));
        return folder;
    };
    loop.start = ordivo::test::childStarter(kChildFolder, kChildStep, "genera");
    loop.snapshot = snapshot;
    loop.mainFile = "ordivo.db";
    ordivo::test::killAtRandom(loop, snapshot(tpl));
}

}  // namespace
}  // namespace ordivo::einvoice
