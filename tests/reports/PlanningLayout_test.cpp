// The week agenda's layout as shipped: the notes of the selected week, in day order, under the
// titles the week agenda sets.
#include "reports/FpreviewReportLogic.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"

#include "platform/settings/ProgramFolders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::reports {
namespace {

// Renders the shipped agenda report against a small archive and checks the text of its first page.
// Each test opens the report through the logic object, hands it titles as formulas, then renders;
// the row selection has to be set between opening and rendering. One test narrows the rows to a
// week, the other leaves them whole.
class PlanningLayout : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        QFile::copy(ORDIVO_SOURCE_DIR "/resources/reports/Planning.rpt",
                    settings::PathProgramma + "Planning.rpt");
        m_db.execute("DELETE FROM AGENDA");
        // Dates between # marks are month first, so #01/06/2025# is 6 January. The rows go in as 7
        // January, 30 December, 6 January, so insertion order alone could not pass the day-order
        // checks.
        for (const char* row : {"#01/07/2025#, 'Fiera di Milano'", "#12/30/2024#, 'Inventario'",
                                "#01/06/2025#, 'Riunione agenti'"})
            m_db.execute(QString("INSERT INTO AGENDA (GIORNO, TESTO) VALUES (%1)").arg(row));
    }
};

TEST_F(PlanningLayout, WeekSelectionInDayOrderWithTitles)
{
    FpreviewReportLogic logic;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(logic.Apri("Planning.rpt", "", false, m_db, prompter));
    logic.Rpt_AssegnaFormula("Periodo", "'Settimana dal 30/12/2024 al 05/01/2025'");
    logic.Rpt_AssegnaFormula("TipoPlanning", "'Planning settimanale'");
    // Both ends count: 30 December is the first day let in, and 6 January falls one day past the
    // end.
    logic.Rpt->layout().selectionFormula =
        "{AGENDA.giorno}>= Date(2024,12,30) AND {AGENDA.giorno}<= Date(2025,1,5) ";
    const auto pages = logic.Rpt->render(m_db);
    const QString text = pages.pageLines(0).join("\n");
    EXPECT_TRUE(text.startsWith("Planning settimanale\nSettimana dal 30/12/2024 al 05/01/2025"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("lunedì 30/12/2024\tInventario")) << text.toStdString();
    EXPECT_FALSE(text.contains("Riunione agenti"));  // the next week
}

TEST_F(PlanningLayout, WholeAgendaInDayOrder)
{
    FpreviewReportLogic logic;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(logic.Apri("Planning.rpt", "", false, m_db, prompter));
    logic.Rpt_AssegnaFormula("TipoPlanning", "'Planning totale'");
    const QString text = logic.Rpt->render(m_db).pageLines(0).join("\n");
    EXPECT_LT(text.indexOf("Inventario"), text.indexOf("Riunione agenti"));
    EXPECT_LT(text.indexOf("Riunione agenti"), text.indexOf("Fiera di Milano"));
}

}  // namespace
}  // namespace ordivo::reports
