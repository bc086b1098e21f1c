// The due-date window's "Stampe" panel and "Ristampa distinta " offscreen.
#include "accounts/duedates/FScadPag.h"
#include "reports/FpreviewReport.h"

#include "DueDatesWindowFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"

#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

// Adds to the window fixture what a print needs: the global archive handle and the report files in
// the program folder.
class FScadPagStampeWindowTest : public test::DueDatesWindowTest {
protected:
    void SetUp() override {
        test::DueDatesWindowTest::SetUp();
        common::DbPrincipale = m_db;  // the report window reads the main archive
        // The copy fails if the file is already in the program folder, as QFile::copy does not
        // overwrite.
        for (const char* rpt : {"sitcli.rpt", "Invioass.rpt"})
            ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + rpt,
                                    settings::PathProgramma + rpt));
    }
    void TearDown() override {
        // The window goes first, while the archive it was built on is still open; the base class's
        // own reset then finds nothing left to destroy.
        m_w.reset();
        common::DbPrincipale = db::Database();
        test::DueDatesWindowTest::TearDown();
    }
};

TEST_F(FScadPagStampeWindowTest, StampeShowsThePanelWhosePreviewPrintsTheListedDueDates) {
    // Dated ten days from the current day, so the row stays a future due date whenever the test
    // runs.
    scadenza({{"SCADENZA", QDate::currentDate().addDays(10)}, {"NUMFAT", "77"}});
    m_w = std::make_unique<FScadPag>(&m_db);
    m_w->Apri("S", "C1", "", "", "", "0");
    auto* pannello = m_w->findChild<QWidget*>("FrmStampe");
    ASSERT_NE(pannello, nullptr);
    EXPECT_TRUE(pannello->isHidden());
    m_w->findChild<QPushButton*>("Puls_3")->click();
    EXPECT_FALSE(pannello->isHidden());
    QStringList righe;
    // Queued before the preview key is clicked, because that click returns only after the preview
    // has been closed. The lambda takes the page lines first and then closes it with its own
    // button.
    QTimer::singleShot(0, [&] {
        auto& a = reports::FpreviewReport::instance();
        righe = a.Rpt()->render(m_db).pageLines(0);
        a.findChild<QPushButton*>("Puls")->click();
    });
    pannello->findChild<QPushButton*>("PulsStampe_0")->click();
    // The tabs on both sides match 77 as a whole column, so an amount or a longer number
    // containing 77 does not count.
    EXPECT_EQ(righe.filter("\t77\t").size(), 1);
    EXPECT_TRUE(pannello->isHidden());
}

}  // namespace
}  // namespace ordivo::accounts
