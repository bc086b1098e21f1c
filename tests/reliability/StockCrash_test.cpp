// A delivery note generated from a staged order, and a stock posting, in a child process killed
// at random moments: note, rows and the order's marks stand together, and levels are raised
// exactly when the rows are marked.
#include "stock/AggmagLogic.h"
#include "stock/FAutoGenBollaLogic.h"

#include "CrashLoop.h"

#include "support/ArchiveFixture.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace ordivo::stock {
namespace {

// Puts two stock operations through the same kill loop, chosen by the step name passed to the
// child. runStep does the child's work on a folder with two databases, the archive and the scratch
// file that holds the staged order; ChildRun ends the process afterwards. The fixture fills a
// template pair, and its killAtRandom copies both files for each run. Since one snapshot covers
// both files, a change that reaches one file without the other shows as a text of its own.
constexpr const char* kChildFolder = "ORDIVO_STOCK_CRASH_FOLDER";
constexpr const char* kChildStep = "ORDIVO_STOCK_CRASH_STEP";
constexpr const char* kBolla = "bolla";
constexpr const char* kPosting = "aggmag";
constexpr int kRighe = 300;

QString mainFile(const QString& folder) { return QDir(folder).filePath("ordivo.db"); }
QString scratchOf(const QString& folder) { return QDir(folder).filePath("stampe.db"); }

void runStep(const QString& folder, const QString& step) {
    db::Database main = db::Database::open(mainFile(folder));
    db::Database scratch = db::Database::open(scratchOf(folder));
    // Both databases are open before this line, and the flush pushes it through a buffered pipe
    // while the child is still working.
    std::fputs("pronto\n", stdout);
    std::fflush(stdout);
    // Any step other than aggmag falls through to the generation below.
    if (step == QLatin1String(kPosting)) {
        AggiornaGiacenze(main, QDate(2024, 1, 1), QDate(2024, 12, 31), false);
        return;
    }
    db::Recordset testata = scratch.openRecordset("SELECT * FROM VENDITE", db::RecordsetType::Dynaset);
    db::Recordset righe = scratch.openRecordset("SELECT * FROM DETT_ORD ORDER BY RIGA",
                                                db::RecordsetType::Dynaset);
    DatiBolla d;
    d.numero = "77";
    d.data = "05/03/2024";
    // These values repeat the CAUSMAG row of SetUp: COD, DESCR, SEGNO, CLIFOR and DDT, in that
    // order.
    d.causale = {"VEN", "Vendita con DDT", "-", "C", "S"};
    const Generazione g = GeneraBollaDaDocumento(main, {&scratch, &testata, &righe, "O"}, d, false,
                                                 QDir(folder).filePath("Dati.INI"));
    // A refused generation ends the child with 2, so it is not taken for a finished one that
    // changed nothing.
    if (!g.esito.ok) std::_Exit(2);
}

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override {
        const QString folder = qEnvironmentVariable(kChildFolder);
        if (folder.isEmpty()) return;
        runStep(folder, qEnvironmentVariable(kChildStep));
        // runStep has returned, so its databases and recordsets are already destroyed; std::_Exit
        // runs no destructors and keeps the tests from starting in the child.
        std::_Exit(0);
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

using ordivo::test::insertRow;

QString snapshot(const QString& folder) {
    return ordivo::test::rowsSnapshot(
               mainFile(folder),
               {"SELECT * FROM MOVMAG ORDER BY NDOC",
                "SELECT CODPRO, STATO, QTA FROM DETT_MAG ORDER BY CODPRO, NDOC",
                "SELECT CODICE, GIACENZA, COSTO FROM PRODOTTI ORDER BY CODICE"}) +
           ordivo::test::rowsSnapshot(scratchOf(folder),
                                      {"SELECT ID_KEY, NUMBOL, DATBOL, CAUS FROM VENDITE"});
}

class StockCrash : public ::testing::Test {
protected:
    void SetUp() override {
        m_template = m_dir.file("template");
        QDir().mkpath(m_template);
        ordivo::test::copyWritable(ordivo::test::buildTemplateArchive(), mainFile(m_template));
        ordivo::test::copyWritable(ordivo::test::buildTemplateScratch(), scratchOf(m_template));
        db::Database main = db::Database::open(mainFile(m_template));
        db::Database scratch = db::Database::open(scratchOf(m_template));
        // Emptied first, so that rows of the template cannot mix with those counted on here.
        for (const char* t : {"CAUSMAG", "MOVMAG", "DETT_MAG", "PRODOTTI"})
            main.execute(QString("DELETE * FROM %1").arg(t));
        for (const char* t : {"VENDITE", "DETT_ORD"})
            scratch.execute(QString("DELETE * FROM %1").arg(t));
        insertRow(main, "CAUSMAG", {{"COD", "VEN"}, {"DESCR", "Vendita con DDT"}, {"SEGNO", "-"},
                                    {"DDT", "S"}, {"CLIFOR", "C"}});
        insertRow(scratch, "VENDITE", {{"ID_KEY", 7}, {"CODCLI", "C1"}, {"NUMORD", "O-7"},
                                       {"DITTA", "F1"}});
        db::Transaction tx(main);
        db::Transaction txs(scratch);
        // For i = 7, P0007 gets level 5, a stock row of +3 dated inside the 2024 range that
        // runStep posts, and order row 7. Adding that quantity once gives 8; 11 would mean it was
        // added twice.
        for (int i = 1; i <= kRighe; ++i) {
            const QString cod = QString("P%1").arg(i, 4, 10, QChar('0'));
            insertRow(main, "PRODOTTI", {{"CODICE", cod}, {"FORNITORE", "F1"}, {"GIACENZA", 5}});
            insertRow(main, "DETT_MAG", {{"CAUS", "CAR"}, {"DATA", QDate(2024, 2, 1)},
                                         {"COD", "F1"}, {"NDOC", "B1"}, {"CODPRO", cod},
                                         {"DITTA", "F1"}, {"QTA", 3}, {"PREZZO", 2.5},
                                         {"SEGNO", "+"}, {"STATO", "N"}});
            insertRow(scratch, "DETT_ORD", {{"ID_KEY", 7}, {"RIGA", i}, {"CODPRO", cod},
                                            {"DITTA", "F1"}, {"DESCR", "Articolo"}, {"QTA", 1},
                                            {"QOMAG", 0}});
        }
        // Two files, two transactions: neither commit covers the other, which is enough here since
        // the parent is not killed.
        txs.commit();
        tx.commit();
    }

    void killAtRandom(const char* step) {
        ordivo::test::CrashLoop loop;
        loop.freshCopy = [this](int run) {
            const QString folder = m_dir.file(QString("run%1").arg(run));
            QDir().mkpath(folder);
            ordivo::test::copyWritable(mainFile(m_template), mainFile(folder));
            ordivo::test::copyWritable(scratchOf(m_template), scratchOf(folder));
            return folder;
        };
        loop.start = ordivo::test::childStarter(kChildFolder, kChildStep, step);
        loop.snapshot = snapshot;
        loop.mainFile = "ordivo.db";
        loop.runs = 25;
        loop.budgetMs = 45000;
        // The qualified name is needed: inside the class a plain killAtRandom means this method.
        ordivo::test::killAtRandom(loop, snapshot(m_template));
    }

    ordivo::test::TempFolder m_dir;
    QString m_template;
};

TEST_F(StockCrash, KilledGenerationLeavesNoteRowsAndMarksAllOrNone) { killAtRandom(kBolla); }

// STATO and GIACENZA are in the same snapshot, so a row marked without its level raised, or the
// reverse, matches neither end state.
TEST_F(StockCrash, KilledPostingRaisesLevelsExactlyWhenRowsAreMarked) { killAtRandom(kPosting); }

}  // namespace
}  // namespace ordivo::stock
