// The order print exported to PDF and read back by a second tool.
#include "StampaOrdineFixture.h"

#include "support/QStringPrinter.h"

#include <QProcess>

namespace ordivo::documents {
namespace {

// Exports the two-row order to a PDF in the local folder and reads it back with pdftotext, which
// must be installed where the test runs.
TEST_F(StampaOrdineTest, AnExportedPdfShowsNumberClientRowsAndTotal)
{
    const auto rpt = open(pianoStampa(1, 2, "Ordine", "EUR"), 1);
    ASSERT_TRUE(rpt);
    ordivo::test::ScriptedPrompter prompter;
    const QString folder = localFolder() + "/";
    reports::EseguiEsportazione(*rpt, m_db, folder, "ordine.pdf", reports::kFormatoPdf, false, prompter, {});
    QProcess p;
    p.start("pdftotext", {"-layout", folder + "ordine.pdf", "-"});
    // Also false when the tool could not be started, not only after 20 seconds.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString t = QString::fromUtf8(p.readAllStandardOutput());
    // 24,00 is the total of the two rows, 15 + 9.
    for (const char* s : {"0042", "Cliente Uno", "Vite inox", "Dado", "24,00"})
        EXPECT_TRUE(t.contains(s)) << s << "\n" << t.toStdString();
}

}  // namespace
}  // namespace ordivo::documents
