// Orders turned into invoice rows or settled by an invoice, killed at random moments in a child
// process: the archive comes back whole, with the invoice and all its order marks or none.
#include "documents/conversions/GeneraRigheFattura.h"
#include "documents/conversions/OkFattLogicCrea.h"
#include "documents/conversions/OrdToFatLogic.h"

#include "CrashLoop.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>

namespace ordivo::documents {
namespace {

// Four ways of invoicing the same order are each run in a child process and killed. The fixture
// prepares one template pair, archive and scratch file, that already holds what all four steps
// need; the step word then travels from the test parameter through the environment to runStep. The
// snapshot joins the text of both files, so the archive and the staged rows have to be old
// together or new together.
constexpr const char* kChildFolder = "ORDIVO_ORDER_INVOICING_CRASH_FOLDER";
constexpr const char* kChildStep = "ORDIVO_ORDER_INVOICING_CRASH_STEP";
constexpr const char* kTutte = "tutte";      // every open row into a new invoice
constexpr const char* kAggiungi = "aggiungi";  // reviewed lines appended to an invoice
constexpr const char* kSalda = "salda";      // settled by an invoice entered by totals
constexpr const char* kCrea = "crea";        // the order form's "Crea" on its staged order
constexpr qint32 kOrdine = 3;
// Used both to seed the order's rows and to fill the staged order's state in ordineDaFatturare, so
// the two stay in step.
constexpr int kRighe = 300;

QString mainFile(const QString& folder) { return QDir(folder).filePath("ordivo.db"); }
QString scratchOf(const QString& folder) { return QDir(folder).filePath("stampe.db"); }

// The 40 and "17" are written again in runStep's GeneraRigheFattura call; change them in both
// places.
const FatturaAperta kFattura{"C1", "17", QDateTime(QDate(2025, 4, 2), {}), "F1", "Euro", 40, ""};
const QList<OrdineScelto> kScelti{{kOrdine, "O-3", QDateTime(QDate(2025, 1, 3), {}), "F1"}};

// The order as the order form stages it, with every open row invoiced.
OrdineInFattura ordineDaFatturare()
{
    OrdineInFattura o;
    o.stato = {false, "25", QDate(2025, 4, 2), "F1", "RB", kRighe, 100};
    o.codCli = "C1";
    o.idOrdine = kOrdine;
    o.numOrd = "O-3";
    o.codDitta = "F1";
    return o;
}

// Picks the conversion by its step word. A word that matches no branch falls through to the last
// one, which is how kTutte is run.
void runStep(db::Database& main, db::Database& scratch, const QString& step)
{
    if (step == QLatin1String(kCrea)) {
        ordivo::test::ScriptedPrompter boxes;  // payment terms missing: the due dates fail
        boxes.expectMsgBox(ui::vbOK, "Problemi durante la generazione delle scadenze:");
        CreaFattura(main, scratch, ordineDaFatturare(), boxes, {});
        return;
    }
    if (step == QLatin1String(kSalda)) return SaldaOrdiniSelezionati(main, scratch, kFattura, kScelti);
    if (step == QLatin1String(kAggiungi)) {
        AggiungiRigheInFattura(main, scratch, kFattura, 1, kScelti);
        return;
    }
    // Here the caller opens and commits the transaction around the row generation. The other
    // branches open none, so there all-or-nothing rests on the functions they call.
    db::Transaction tx(main);
    GeneraRigheFattura(main, "DETT_ORD", {40, "17", kFattura.dataFat, "C1", kOrdine, "O-3", {}});
    tx.commit();
}

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString folder = qEnvironmentVariable(kChildFolder);
        if (folder.isEmpty()) return;
        db::Database main = db::Database::open(mainFile(folder));
        db::Database scratch = db::Database::open(scratchOf(folder));
        // Written after both databases are open and flushed at once, since text left in the buffer
        // would be lost in a kill.
        std::fputs("pronto\n", stdout);
        std::fflush(stdout);
        runStep(main, scratch, qEnvironmentVariable(kChildStep));
        // runStep returns no result, so 0 only says that it came back; the snapshots judge what it
        // wrote.
        std::_Exit(0);
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

using ordivo::test::insertRow;

// Both files: the invoice form's and the order form's rows are staged in the scratch one.
QString snapshot(const QString& folder)
{
    // From the staged VENDITE only three columns are compared, while the archive's copy is
    // compared whole. The other staged columns can change without affecting the result.
    return ordivo::test::rowsSnapshot(mainFile(folder), {"SELECT * FROM DETT_FAT ORDER BY ID_KEY, RIGA",
                         "SELECT * FROM DETT_ORD ORDER BY ID_KEY, RIGA",
                         "SELECT * FROM VENDITE ORDER BY ID_KEY",
                         "SELECT * FROM FATTURE ORDER BY ID_KEY",
                         "SELECT * FROM MOVMAG ORDER BY NDOC"}) +
           ordivo::test::rowsSnapshot(scratchOf(folder), {"SELECT * FROM DETT_FAT ORDER BY ID_KEY, RIGA",
                         "SELECT * FROM DETT_ORD ORDER BY ID_KEY, RIGA",
                         "SELECT ID_KEY, NUMFAT, DATFAT FROM VENDITE ORDER BY ID_KEY"});
}

class OrderInvoicingCrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_template = m_dir.file("template");
        QDir().mkpath(m_template);
        copy(ordivo::test::buildTemplateArchive(), mainFile(m_template));
        copy(ordivo::test::buildTemplateScratch(), scratchOf(m_template));
        db::Database main = db::Database::open(mainFile(m_template));
        db::Database scratch = db::Database::open(scratchOf(m_template));
        for (const char* t : {"FATTURE", "DETT_FAT", "VENDITE", "DETT_ORD"})
            main.execute(QString("DELETE * FROM %1").arg(t));
        insertRow(main, "VENDITE", {{"ID_KEY", kOrdine}, {"NUMORD", "O-3"}, {"CODCLI", "C1"},
                                    {"DITTA", "F1"}, {"VALUTA", "Euro"}, {"TIPODEP", "Ordine"},
                                    {"STATO", "A"}});
        db::Transaction tx(main);
        // Products run from P1 to P300, and LIB2 cycles through 1, 2, 0, giving 100 rows of each
        // value.
        for (int riga = 1; riga <= kRighe; ++riga)
            insertRow(main, "DETT_ORD", {{"ID_KEY", kOrdine}, {"RIGA", riga}, {"CODCLI", "C1"},
                                         {"CODPRO", QString("P%1").arg(riga)}, {"QTA", 10},
                                         {"QOMAG", 1}, {"LIB2", riga % 3}});
        tx.commit();
        // Has to follow the commit, so that the order's rows are in the archive when they are
        // looked for. Done once in the template, its result reaches every run through the copied
        // files.
        CaricaRigheDaFatturare(main, scratch, "C1", kScelti);
        // The same order staged by the order form, its delivery note in the archive.
        main.execute("INSERT INTO VENDITE IN " + db::jetText(scratchOf(m_template)) +
                     " SELECT * FROM VENDITE");
        // The IN clause names another database file, so the archive's connection writes straight
        // into the scratch file; jetText turns the path into a quoted literal.
        main.execute("INSERT INTO DETT_ORD IN " + db::jetText(scratchOf(m_template)) +
                     " SELECT * FROM DETT_ORD");
        main.execute("DELETE * FROM MOVMAG");
        // Matches the staged order updated below: same number B7 and same day, since Jet reads
        // #02/01/2025# month first, as 1 February 2025.
        insertRow(main, "MOVMAG", {{"COD", "C1"}, {"NDOC", "B7"}, {"DATADOC", QDate(2025, 2, 1)}});
        // Must come after the order has been copied to the scratch file, or there would be no row
        // to update. Only the staged order gets the delivery note and payment terms; the archive's
        // VENDITE row keeps its seeded values.
        main.execute("UPDATE VENDITE IN " + db::jetText(scratchOf(m_template)) +
                     " SET NUMBOL='B7', DATBOL=#02/01/2025#, MODPAG='ZZ'");
    }

    static void copy(const QString& from, const QString& to)
    {
        ordivo::test::copyWritable(from, to);
    }

    // Shares its name with the helper it ends in, so that call needs its full qualification;
    // unqualified, the name would find this member first.
    void killAtRandom(const QString& step)
    {
        ordivo::test::CrashLoop loop;
        loop.freshCopy = [this](int run) {
            const QString folder = m_dir.file(QString("run%1").arg(run));
            QDir().mkpath(folder);
            copy(mainFile(m_template), mainFile(folder));
            copy(scratchOf(m_template), scratchOf(folder));
            return folder;
        };
        loop.start = ordivo::test::childStarter(kChildFolder, kChildStep, step);
        loop.snapshot = snapshot;
        loop.mainFile = "ordivo.db";
        // This fixture sets its own limits: 25 runs and a budget of 45000 ms, which is 45 seconds.
        loop.runs = 25;
        loop.budgetMs = 45000;
        ordivo::test::killAtRandom(loop, snapshot(m_template));
    }

    ordivo::test::TempFolder m_dir;
    QString m_template;
};

// The base fixture is a plain Test, so the parameter interface is added here to make GetParam and
// TEST_P available.
class OrderInvoicingCrashStep : public OrderInvoicingCrash,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(OrderInvoicingCrashStep, KilledConversionLeavesAllOrNothing)
{
    killAtRandom(GetParam());
}

// The step word doubles as the test's name suffix, for example ".../tutte", so it must be unique
// and made of letters, digits or underscores. A new word also needs its own branch in runStep.
INSTANTIATE_TEST_SUITE_P(Conversions, OrderInvoicingCrashStep,
                         ::testing::Values(kTutte, kAggiungi, kSalda, kCrea),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace ordivo::documents
