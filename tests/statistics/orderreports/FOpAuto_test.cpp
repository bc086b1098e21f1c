// The automatic-operations window offscreen: shown at start when a group is due, printing the
// ticked groups through the report window and dating each run.
#include "statistics/orderreports/FOpAuto.h"

#include "statistics/orderreports/FOpAutoLogic.h"
#include "statistics/orderreports/OpAutoFile.h"

#include "common/ProgramState.h"
#include "reports/FpreviewReport.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/vb/Clock.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Has to be a Monday, since group S2 below is due only on that day.
const QDate kMonday(2026, 12, 14);

class FOpAutoTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because m_db is then handed to the shared DbPrincipale.
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        // The reports are copied so that a test can delete one without touching the source. The
        // copy fails if the target exists, so a leftover from an earlier test stops the set-up.
        for (const char* name : {"StatVe02.rpt", "Stascad.rpt", "StaClid2.rpt"})
            ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + name,
                                    settings::PathProgramma + name));
        QFile f(settings::PathProgramma + "opauto.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // S0 is daily and has never run, S1 is switched off by its leading 0, and S2 is a Monday
        // group last run a week earlier. On the pinned day S0 and S2 are therefore due, and S1 is
        // not.
        f.write("[Attivo]\r\nValore=1\r\n[S0]\r\nConfig=1101\r\n[S1]\r\nConfig=0101\r\n"
                "[S2]\r\nConfig=1211\r\nDataEsecuzione=07/12/2026\r\n");
    }
    void TearDown() override
    {
        // The windows and the preview state are shared by the whole program and would carry over
        // into the next test. The windows are unloaded before the database they may still use is
        // let go.
        ui::SharedInstance<FOpAuto>::unload();
        ui::SharedInstance<reports::FpreviewReport>::unload();
        reports::FpreviewReport::state() = reports::FpreviewReportLogic();
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }

    // Clicks "Stampa", closing every preview it opens; the previews' captions in order.
    QStringList stampa()
    {
        QStringList captions;
        QTimer closer;
        // A modal preview holds up the click on "Puls1" until it closes, so it has to be closed
        // from a timer that fires in the preview's own event loop. Without it the click would not
        // return.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* preview =
                qobject_cast<reports::FpreviewReport*>(QApplication::activeModalWidget());
            // The timer also fires when no preview is the active modal window; those ticks are
            // skipped.
            if (!preview)
                return;
            captions << preview->windowTitle();
            preview->findChild<QPushButton*>("Puls")->click();
        });
        closer.start(20);
        FOpAuto::instance().findChild<QPushButton*>("Puls1")->click();
        return captions;
    }

    static QTreeWidget* list() { return FOpAuto::instance().findChild<QTreeWidget*>("LstOp"); }
    static QString lastRun(const char* group)
    {
        return OpAutoFile::read(group, "DataEsecuzione", OpAutoFile::kMaxData);
    }

    // Pins the program's clock to the Monday as soon as the fixture is built, before SetUp, so the
    // due groups don't depend on the real date.
    vb::PinnedClock m_clock{QDateTime(kMonday, QTime(9, 0))};
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(FOpAutoTest, StartShowsTheDueGroupsTickedAndPrintsOnlyTheTickedOnes)
{
    FOpAuto::EseguiOperazioniAvvio();
    ASSERT_TRUE(ui::isLoaded(QStringLiteral("FOpAuto")));
    EXPECT_TRUE(FOpAuto::instance().isVisible());
    EXPECT_FALSE(FOpAuto::instance().isModal());
    // The list holds only the due groups, so row 1 is S2 and not S1.
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(list()->topLevelItem(0)->text(0), "Stampa Ordini in Consegna");
    EXPECT_EQ(list()->topLevelItem(1)->text(0), "Stampa Clienti da ricontattare");
    EXPECT_EQ(list()->topLevelItem(1)->checkState(0), Qt::Checked);

    list()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(stampa(), QStringList{"Stampa clienti selezionati per data richiamare"});
    EXPECT_EQ(lastRun("S2"), "14/12/2026");
    // The unticked group is not printed and gets no date, so it is still due afterwards.
    EXPECT_EQ(lastRun("S0"), "");
    EXPECT_FALSE(FOpAuto::OpDaEseguire("S2"));  // once on its Monday
    EXPECT_TRUE(FOpAuto::OpDaEseguire("S0"));
    EXPECT_EQ(FOpAuto::instance().findChild<QPushButton*>("Puls0")->text(), "Chiudi");
}

TEST_F(FOpAutoTest, AReportThatCannotBeOpenedLeavesItsGroupDue)
{
    // This report belongs to S2, the second group, so the first still has to print and be dated.
    // S2 must keep its old date, or it would not be offered again before the next Monday.
    QFile::remove(settings::PathProgramma + "StaClid2.rpt");
    FOpAuto::EseguiOperazioniAvvio();
    m_boxes.expectMsgBox(ui::vbOK, "Errore durante l'apertura del file stampa");
    const QStringList printed = stampa();
    EXPECT_EQ(printed, QStringList{"Stampa ordini da consegnare alla data odierna"});
    EXPECT_EQ(lastRun("S0"), "14/12/2026");
    EXPECT_EQ(lastRun("S2"), "07/12/2026");
    EXPECT_TRUE(FOpAuto::OpDaEseguire("S2"));
}

TEST_F(FOpAutoTest, NothingDueShowsNothing)
{
    // Switches S0 off and dates S2 today; S1 is already off, so no group is left and the window
    // must not even be loaded.
    OpAutoFile::write("S0", "Config", "0101");
    OpAutoFile::write("S2", "DataEsecuzione", "14/12/2026");
    FOpAuto::EseguiOperazioniAvvio();
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("FOpAuto")));
}

}  // namespace
}  // namespace ordivo::statistics
