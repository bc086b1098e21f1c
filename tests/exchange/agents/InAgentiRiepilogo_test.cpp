// The summary of a receive of orders and invoices: its report read back from a PDF, and the
// receive window running the document and payment boxes, then opening the summary.
#include "exchange/agents/InAgenti.h"
#include "exchange/agents/InAgentiDocumenti.h"

#include "ReceivedFixture.h"

#include "common/ProgramState.h"
#include "platform/report/PdfText.h"
#include "reports/FpreviewReport.h"
#include "reports/FpreviewReportLogic.h"
#include "reports/ReportViewer.h"

#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"
#include "support/ScriptedPrompter.h"

#include "platform/report/PagePainter.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/SharedInstance.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace ordivo::exchange {
namespace {

using test::addRow;
using test::anInvoice;
using test::anOrder;
using test::countOf;
using test::day;

// Receives two orders and one invoice, one order being unusable, and checks the summary twice:
// through the logic and a PDF, then through the real windows. Both tests compare against the same
// rows.
class SummaryReportTest : public test::ReceivedTest {
protected:
    void SetUp() override
    {
        ReceivedTest::SetUp();
        const QString layout = settings::PathProgramma + "RiepImport.rpt";
        // QFile::copy refuses to overwrite, so a layout already in the program folder would make
        // the next line fail.
        QFile::remove(layout);
        ASSERT_TRUE(QFile::copy(ORDIVO_SOURCE_DIR "/resources/reports/RiepImport.rpt", layout));
        test::RigaTabella(m_db, "RIEPORD", {{"CODCLI", "VECCHIO"}});  // an earlier import's
        // The good order is worth 1234.50 and the invoice 10.25. The order between them has no
        // DITTA and is left out, which gives 2 documents out of 3.
        addRow(m_package, "VENDITE", "ID_KEY", anOrder({{"IMPORTO", 1234.5}}));
        addRow(m_package, "VENDITE", "ID_KEY", anOrder({{"DITTA", QVariant()}}));  // skipped
        addRow(m_package, "FATTURE", "ID_KEY", anInvoice({{"CODCLI", "C2"}, {"IMP1", 10.25}}));
    }
    // Prints the whole text when the fragment is missing and lets the test go on, so one run
    // reports every missing row.
    static bool contains(const QString& text, const char* expected)
    {
        const bool found = text.contains(QString::fromUtf8(expected));
        EXPECT_TRUE(found) << expected << "\n" << text.toStdString();
        return found;
    }
    // Amounts are in Italian format, so 1234.5 reads 1.234,50. The total is 1234.50 + 10.25 =
    // 1244.75; the skipped order adds nothing. The single blanks between columns match only text
    // that has been through simplified().
    static constexpr const char* kRows[] = {"05/03/2024 C1 Bar Sport F1 AB 1.234,50",
                                            "20/03/2024 C2 Caffè Roma F1 AB 10,25",
                                            "Totale 1.244,75"};
};

TEST_F(SummaryReportTest, ListsTheOrdersAndInvoicesOfTheReceiveWithTheirTotal)
{
    OpzioniRicezione o;
    o.gruppi[kOrdini] = o.gruppi[kFatture] = true;
    // The report reads the rows that the integration leaves in the main archive, so this must come
    // first. The last argument is an empty progress callback.
    ASSERT_TRUE(IntegraArchivi(m_package, m_db, o, passiIntegrazione(), {}).ok);
    EXPECT_EQ(testoImportati(m_package, m_db, o), "\r\rImportati 2 documenti su 3.");
    ASSERT_TRUE(riepilogoDaMostrare(m_db, o));

    reports::FpreviewReportLogic logic;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(logic.Apri("RiepImport.rpt", "", false, m_db, prompter));
    const QString pdf = m_dir.file("riepilogo.pdf");
    report::writePdf(logic.Rpt->render(m_db), pdf, "Riepilogo importazione");
    // Column gaps and line ends in the PDF text become single blanks, the form in which kRows is
    // written.
    const QString text = test::pdfText(pdf).simplified();
    contains(text, "Riepilogo importazione");
    for (const char* row : kRows)
        contains(text, row);
    // The row left by an earlier import must have been cleared, or the summary would mix two
    // receives.
    EXPECT_FALSE(text.contains("VECCHIO"));
}

// The window on the cloud folder: the three boxes ticked by the user, the closing message
// with its count, then the summary in the report window.
TEST_F(SummaryReportTest, TheWindowRunsTheDocumentAndPaymentBoxesThenShowsTheSummary)
{
    // The VAT number 321 and the agent AB together give the package name the window will look for,
    // Q7321_AB.
    m_db.execute("UPDATE AGENZIA SET COD = '01', RAG = 'Prima', PIVA = '321'");
    m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('AB', 'Bianchi')");
    test::RigaTabella(m_package, "AGENTI", {{"CODAGE", "AB"}, {"RAGSOC", "Bianchi"}});
    // The same due date goes into both archives. Only the package's copy has a payment, 10.25 on 2
    // April; the main one has no payment date.
    const QVariantMap due{{"CODCLI", "C2"}, {"DITTA", "F1"}, {"DATFAT", day(2024, 3, 20)},
                          {"NUMFAT", "12"}, {"SCADENZA", day(2024, 4, 30)}};
    test::RigaTabella(m_db, "PAGAM", due);
    test::RigaTabella(m_package, "PAGAM",
                      test::with(due, {{"PAGATO", 10.25}, {"DATPAG", day(2024, 4, 2)}}));
    test::RigaTabella(m_package, "RISOLTI",
                      {{"CODCLI", "C2"}, {"DITTA", "F1"}, {"DATAFATTURA", day(2024, 3, 20)},
                       {"NFATTURA", "12"}, {"SCADENZA", day(2024, 4, 30)}, {"IMPORTO", 10.25}});
    // Closed before zipping, so that the file on disk is complete and no longer in use.
    m_package.close();
    const QString cloud = m_dir.file("cloud-sync");
    QDir().mkpath(cloud);
    test::writeZip(cloud + "/Q7321_AB.zip", {{m_packagePath, "Q7321_AB.mdb"}});
    // The settings are global. They start again from their defaults, so that only the cloud folder
    // chosen here matters.
    settings::ParametriIni = {};
    settings::ParametriIni.Cloud = true;
    settings::ParametriIni.CloudPath = cloud;
    common::DbPrincipale = m_db;

    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Importati 2 documenti su 3.");
    QString title, shown;
    // The handlers are registered before Apri, since the windows are operated while that call
    // runs.
    test::whenOpen("InAgenti", [&](QWidget& w) {
        for (const char* box : {"Check1_1", "Check1_2"})
            QTest::mouseClick(test::childNamed<QCheckBox>(w, box), Qt::LeftButton);
        // Registered before the receive button is pressed, because the preview opens as a
        // consequence of that press.
        test::whenShown("FpreviewReport", [&](QWidget& anteprima) {
            title = anteprima.windowTitle();
            // The lines are copied out while the preview exists; the checks come after it has been
            // closed and unloaded.
            const auto report = anteprima.findChild<reports::ReportViewer*>("CrVW")->report();
            for (int p = 0; p < int(report.pages.size()); ++p)
                shown += report.pageLines(p).join("\n") + "\n";
            anteprima.findChild<QPushButton*>("Puls")->click();
        });
        QTest::keyClick(test::childNamed<QPushButton>(w, "BtRicevi"), Qt::Key_Space);
        // Closes the receive window if it is still there, so that Apri can return.
        if (w.isVisible())
            w.close();
    });
    InAgenti::Apri();
    // The preview is a shared instance, so it is dropped before the global database and settings
    // are reset. Left in place, they would carry over into the next test.
    ui::SharedInstance<reports::FpreviewReport>::unload();
    common::DbPrincipale = db::Database();
    settings::ParametriIni = {};
    // No box still pending means that the closing message with its count did appear.
    EXPECT_EQ(boxes.pending(), 0);

    EXPECT_EQ(title, "Riepilogo importazione");
    const QString lines = shown.simplified();
    for (const char* row : kRows)
        contains(lines, row);
    // The collection arrives even though the payment on its due date is not taken: the two are
    // decided separately.
    EXPECT_EQ(countOf(m_db, "RISOLTI"), 1);
    EXPECT_EQ(test::valueOf(m_db, "SELECT PAGATO FROM PAGAM").toDouble(), 0.0);  // no DATPAG here
}

}  // namespace
}  // namespace ordivo::exchange
