// The dashboard layouts as shipped: opened through the report window's logic with CONFIG in the
// per-user scratch database, as the dashboard prints them.
#include "reports/FpreviewReportLogic.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"

#include "platform/settings/ProgramFolders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::reports {
namespace {

// Prints the two shipped dashboard layouts from rows placed in the scratch CONFIG table and checks
// the text of the pages. SetUp copies the layouts to the program folder and empties CONFIG; each
// test then inserts its rows before calling printed, which opens the layout, sets its title and
// renders it. Cells of a line are separated by tabs in the text, and the pages follow one another
// in a single string.
class DashboardLayouts : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        // The base comes first, as the lines below rely on the program folder and the scratch
        // file.
        ArchiveTest::SetUp();
        for (const char* name : {"StaMainAtt.rpt", "StaMainScad.rpt"})
            QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + name,
                        settings::PathProgramma + name);
        m_scratch = db::Database::open(scratchFile());
        m_scratch.execute("DELETE FROM CONFIG");
    }

    QString printed(const QString& layout)
    {
        FpreviewReportLogic logic;
        test::ScriptedPrompter prompter;
        // EXPECT is used because ASSERT cannot return from a function that has a value; the check
        // on Rpt then stops a failed opening. The bar after CONFIG is part of the list's format.
        EXPECT_TRUE(logic.Apri(layout, "CONFIG|", false, m_db, prompter));
        if (!logic.Rpt)
            return {};
        // The value is a formula's text, so the title needs its own quotes inside the string.
        logic.Rpt_AssegnaFormula("Titolo", "'Stampa attività'");
        const auto pages = logic.Rpt->render(m_db);
        QStringList all;
        for (int p = 0; p < int(pages.pages.size()); ++p)
            all << pages.pageLines(p);
        return all.join("\n");
    }

    db::Database m_scratch;
};

TEST_F(DashboardLayouts, DueDatesListedWithTotal)
{
    // Date literals are written month first, while the page shows the day first: #03/31/2026#
    // prints as 31/03/2026.
    m_scratch.execute("INSERT INTO CONFIG (DATA1, TESTO1, TESTO2, DATA2, NUM1) VALUES "
                      "(#03/31/2026#, 'Rossi Srl', '12/A', #01/31/2026#, 1234.5)");
    m_scratch.execute("INSERT INTO CONFIG (DATA1, TESTO1, TESTO2, DATA2, NUM1) VALUES "
                      "(#04/30/2026#, 'Bianchi Spa', '13/A', #02/28/2026#, 100)");
    const QString text = printed("StaMainScad.rpt");
    EXPECT_TRUE(text.startsWith("Stampa attività\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("31/03/2026\tRossi Srl\t12/A\t31/01/2026\t1.234,50"));
    EXPECT_LT(text.indexOf("Rossi Srl"), text.indexOf("Bianchi Spa"));  // the list's order
    // The total is 1234.5 + 100 = 1334.5, printed with a point for thousands and a comma for
    // decimals.
    EXPECT_TRUE(text.contains("Scadenze:\t2\tTotale residuo:\t1.334,50"));
    EXPECT_TRUE(text.endsWith("Pagina 1 di 1"));
}

TEST_F(DashboardLayouts, ActivitiesListedAcrossPages)
{
    // The remainder keeps the day between 1 and 28: i = 27 gives 28, i = 28 gives 1 and i = 40
    // gives 13. The same number fills both the date and the client's name, so "Cliente 1" occurs
    // once.
    for (int i = 1; i <= 40; ++i)
        m_scratch.execute(QString("INSERT INTO CONFIG (DATA1, ORA, TESTO1, TESTO2, TESTO6, NUM1) "
                                  "VALUES (#01/%1/2026#, '09:30', 'Cliente %1', 'Visita', "
                                  "'Via Roma 1 - Roma', 10)").arg(i % 28 + 1));
    const QString text = printed("StaMainAtt.rpt");
    EXPECT_TRUE(text.contains("Cliente 1\tVisita"));
    EXPECT_TRUE(text.contains("Via Roma 1 - Roma"));
    EXPECT_TRUE(text.contains("Attività:\t40\tTotale costi:\t400,00"));
    EXPECT_TRUE(text.contains("Pagina 2 di"));
}

}  // namespace
}  // namespace ordivo::reports
