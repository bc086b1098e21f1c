// The invoices of a workbook written with their due dates, killed at random moments in a child
// process: the archive comes back without any of them or with all of them, each invoice with
// every due date its payment terms give, on a file archive and on the server.
#include "exchange/spreadsheet/FImpFatExcelLogic.h"

#include "schema/ArchiveBuilder.h"
#include "schema/SchemaDefinition.h"

#include "CrashLoop.h"
#include "ServerArchives.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace ordivo::exchange {
namespace {

// Runs TrasferisciFatture in a child and checks the archive it leaves, once per engine. The
// fixture builds a template folder holding the archive, on file or server, and a scratch file with
// 80 staged invoices; freshCopy clones both for a run. With the folder variable set, ChildRun
// imports and exits before a test can start. The test hands the copies, the child starter and
// snapshot to the crash loop, then reads run0, the run left to finish, to check the due dates
// themselves.
constexpr const char* kChildFolder = "ORDIVO_SHEET_INVOICE_CRASH_FOLDER";
constexpr const char* kChildStep = "ORDIVO_SHEET_INVOICE_CRASH_STEP";
constexpr int kInvoices = 80;
// Must equal NSCA of the terms R3 that SetUp writes.
constexpr int kInstalments = 3;

QString scratchOf(const QString& folder) { return QDir(folder).filePath("stampe.db"); }

using ordivo::test::folderArchive;

OpzioniFatture opzioni()
{
    OpzioniFatture o;
    o.CmbIdCli = 1;   // the client's own code
    o.CmbModPag = 1;  // the payment terms from the sheet
    o.ChkScad = true;
    return o;
}

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString folder = qEnvironmentVariable(kChildFolder);
        if (folder.isEmpty()) return;
        db::Database main = db::Database::open(folderArchive(folder));
        // Printed once the archive is open and just before the import, so opening falls outside
        // the announced work. The flush is needed because output to a pipe is buffered and
        // std::_Exit need not write it out.
        std::fputs("pronto\n", stdout);
        std::fflush(stdout);
        ordivo::test::ScriptedPrompter quiet;
        const EsitoTrasferimento esito =
            TrasferisciFatture(main, scratchOf(folder), opzioni(), quiet);
        // A message to the user also counts as failure, so a run with 80 invoices but one warning
        // exits with 2.
        const bool whole = esito.ok && esito.fatture == kInvoices &&
                           esito.scadenzeRifiutate.isEmpty() && quiet.shown().isEmpty();
        std::_Exit(whole ? 0 : 2);
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

QString snapshot(const QString& folder)
{
    // ID_KEY and IDPAG stay out of the text, so two runs compare by content and not by key values.
    return ordivo::test::rowsSnapshot(
        folderArchive(folder),
        {"SELECT NUMFAT, CODCLI, CODMODPAG, IMP2_VAL FROM FATTURE ORDER BY NUMFAT",
         "SELECT NUMFAT, RIGA, PREZZO_VAL, NETTOXSTAT FROM DETT_FAT ORDER BY NUMFAT, RIGA",
         "SELECT NUMFAT, SCADENZA, IMPORTO_VAL FROM PAGAM ORDER BY NUMFAT, SCADENZA"});
}

using ordivo::test::Engine;

class SheetInvoiceImportCrash : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        m_template = m_dir.file("template");
        QDir().mkpath(m_template);
        ordivo::test::copyWritable(ordivo::test::buildTemplateArchive(), folderArchive(m_template));
        ordivo::test::copyWritable(ordivo::test::buildTemplateScratch(), scratchOf(m_template));
        // take opens the archive file exclusively and then notes the server location in the
        // folder, so it has to run before main is opened.
        if (GetParam() == Engine::Server) m_archives.take(m_template);
        db::Database main = db::Database::open(folderArchive(m_template));
        using ordivo::test::insertRow;
        insertRow(main, "FORNIT", {{"COD", "F1"}, {"RAGSOC", "Tessiture Riunite"}});
        insertRow(main, "AGENZIA", {{"COD", "A1"}, {"RAG", "Agenzia"}});
        insertRow(main, "CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Rossi"}});
        insertRow(main, "MODPAGAM", {{"COD", "R3"}, {"DES", "Rimessa 30/60/90"}, {"NSCA", 3},
                                     {"SC1", 30}, {"SC2", 60}, {"SC3", 90}, {"MODO", true}});
        // The analysis makes the work table; the rows are staged here as it leaves them.
        db::Database scratch = db::Database::open(scratchOf(m_template));
        if (scratch.hasTable("TMP_IMPFATTURE")) scratch.dropTable("TMP_IMPFATTURE");
        scratch.createTable(schema::toTableDef(
            *schema::findTable("TMP_IMPFATTURE", schema::DatabaseFile::Scratch)));
        db::Transaction tx(scratch);
        // Amounts differ per invoice so that a swap would show in the snapshot: n = 1 gives 001
        // with 101.0 and sheet row 2, n = 80 gives 080 with 180.0 and sheet row 81.
        for (int n = 1; n <= kInvoices; ++n)
            insertRow(scratch, "TMP_IMPFATTURE",
                      {{"CODDITTA", "F1"}, {"CODCLI", "C1"}, {"CODAGENZIA", "A1"},
                       {"DATA", QDate(2026, 3, 1)},
                       {"NUMFAT", QString("%1").arg(n, 3, 10, QChar('0'))},
                       {"IMPORTO", 100.0 + n}, {"IVA", 22.0}, {"CODMODPAG", "R3"},
                       {"RIF_RIGAEXCEL", n + 1}, {"ESITO_VERIFICA", true}});
        tx.commit();
    }

    QString freshCopy(int run)
    {
        const QString folder = m_dir.file(QString("run%1").arg(run));
        QDir().mkpath(folder);
        ordivo::test::copyWritable(scratchOf(m_template), scratchOf(folder));
        m_archives.copyInto(m_template, folder);
        return folder;
    }

    ordivo::test::TempFolder m_dir;
    QString m_template;
    ordivo::test::ServerArchives m_archives;
};

TEST_P(SheetInvoiceImportCrash, KilledImportLeavesNoInvoiceOrEveryOneWithItsDueDates)
{
    ordivo::test::CrashLoop loop;
    loop.freshCopy = [this](int run) { return freshCopy(run); };
    loop.start = ordivo::test::childStarter(kChildFolder, kChildStep, "fatture");
    loop.snapshot = snapshot;
    loop.mainFile = m_archives.mainFile();
    ordivo::test::killAtRandom(loop, snapshot(m_template));
    // The whole run: every invoice with its three due dates, adding up to its total.
    db::Database whole = db::Database::open(folderArchive(m_dir.file("run0")));
    // The LEFT JOIN keeps an invoice without due dates in the result, where COUNT over the null
    // IDPAG gives 0 and the check for 3 fails; an inner join would hide it.
    db::Recordset rs = whole.openRecordset(
        "SELECT F.NUMFAT, F.IMP2_VAL, COUNT(P.IDPAG) AS RATE, SUM(P.IMPORTO_VAL) AS TOTALE "
        "FROM FATTURE AS F LEFT JOIN PAGAM AS P ON P.ID_FAT = F.ID_KEY "
        "GROUP BY F.NUMFAT, F.IMP2_VAL",
        db::RecordsetType::Snapshot);
    int fatture = 0;
    for (; !rs.eof(); rs.moveNext(), ++fatture) {
        EXPECT_EQ(rs.value("RATE").toInt(), kInstalments) << rs.value(0).toString().toStdString();
        // Half a cent covers the error of summing doubles but not a cent lost in rounding between
        // the instalments.
        EXPECT_NEAR(rs.value("TOTALE").toDouble(), rs.value("IMP2_VAL").toDouble(), 0.005);
    }
    // An empty result would pass the loop unchecked, so the count is tested too.
    EXPECT_EQ(fatture, kInvoices);
}

INSTANTIATE_TEST_SUITE_P(Archives, SheetInvoiceImportCrash, ordivo::test::bothEngines(),
                         ordivo::test::engineName);

}  // namespace
}  // namespace ordivo::exchange
