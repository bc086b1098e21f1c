// The web-statistics window offscreen: the code typed, refused or built, and stored on closing.
#include "exchange/webstats/InvioOWebStat.h"
#include "exchange/webstats/OWebStatVuoto.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/vb/Clock.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace ordivo::exchange::webstats {
namespace {

// The window finds its template and leaves its copies in the program folder, and takes the archive
// from DbPrincipale, so the fixture prepares both before a test opens it.
class InvioOWebStatTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        test::ArchiveTest::SetUp();
        creaOWebStatVuoto(QDir(programFolder()).filePath(QString::fromLatin1(kOWebStatVuoto)));
        common::DbPrincipale = m_db;
    }
    void TearDown() override
    {
        // The windows are unloaded while the archive is still there; the global lets go of it
        // before the base fixture tears down.
        ui::unloadAll();
        common::DbPrincipale = db::Database();
        test::ArchiveTest::TearDown();
    }

    // Reads the ini directly, not through the window, and gives an empty string when no code was
    // ever stored.
    QString codiceSalvato() const
    {
        return settings::ProfileFile(settings::FileIni)
            .readString(QStringLiteral("OWebStat"), QStringLiteral("Codcli"), QString());
    }
    QString copia(const char* codice) const
    {
        return QDir(programFolder()).filePath(QStringLiteral("OWebStat%1.mdb").arg(codice));
    }

    // Opens the window, types the code with the keys, presses "Genera Dati", then closes it
    // when the build left it open.
    void generaCon(const char* codice)
    {
        // The callback is set up before Apri, which opens the window it waits for.
        test::whenOpen("InvioOWebStat", [codice](QWidget& w) {
            auto* box = test::childNamed<QLineEdit>(w, "CodCli");
            // The box may already hold a stored code; without the selection the keys would be
            // added to it instead of replacing it.
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(codice));
            test::childNamed<QPushButton>(w, "btInvio")->click();
            if (w.isVisible())
                test::childNamed<QPushButton>(w, "btClose")->click();
        });
        InvioOWebStat::Apri();
    }

    // Fixes today at 15 June 2026, so the results do not change with the day the tests run.
    vb::PinnedClock m_clock{QDateTime(QDate(2026, 6, 15), QTime(10, 0))};
};

TEST_F(InvioOWebStatTest, ShortCodeIsRefusedAndNothingBuilt)
{
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Manca il codice cliente"));
    generaCon("abc");
    // Exactly one message: closing the window with the short code still in the box must not bring
    // up a second.
    EXPECT_EQ(boxes.messages(), QStringList{QStringLiteral("Manca il codice cliente")});
    EXPECT_FALSE(QFile::exists(copia("abc")));
    // Closing stores the code, but not one that was refused, so the ini still has none.
    EXPECT_EQ(codiceSalvato(), QString());
}

// A code of four characters builds the copy and is kept for the next opening.
TEST_F(InvioOWebStatTest, GoodCodeBuildsTheCopyAndIsStored)
{
    test::ScopedScriptedPrompter boxes;
    // No box is scripted, since a successful build is expected to say nothing.
    generaCon("AB12");
    EXPECT_TRUE(boxes.messages().isEmpty()) << boxes.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(copia("AB12")));
    EXPECT_EQ(codiceSalvato(), QStringLiteral("AB12"));

    // A second opening shows that the code comes back from the ini into the box.
    test::whenOpen("InvioOWebStat", [](QWidget& w) {
        EXPECT_EQ(test::childNamed<QLineEdit>(w, "CodCli")->text(), QStringLiteral("AB12"));
        test::childNamed<QPushButton>(w, "btClose")->click();
    });
    InvioOWebStat::Apri();
}

// A window opened on 31 December and used after midnight takes the period of the day it builds.
TEST_F(InvioOWebStatTest, PeriodStartsThreeYearsBeforeTheBuildNotTheOpening)
{
    // 1 June 2023 separates the two possible periods: a build on 31 December 2026 starts from 1
    // January 2023 and would take the row, one on 1 January 2027 starts from 1 January 2024 and
    // leaves it out.
    m_db.execute(QStringLiteral("INSERT INTO VENDITE (ID_KEY, CODCLI, DITTA, DATA) VALUES "
                                "(1, 'C1', 'D1', #06/01/2023#)"),
                 db::ExecuteMode::FailOnError);
    // Overrides the fixture's June date for this test, putting the opening one minute before
    // midnight.
    vb::PinnedClock sera(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
    test::ScopedScriptedPrompter boxes;
    test::whenOpen("InvioOWebStat", [](QWidget& w) {
        // The clock moves on while the window is open and before the build is asked for, from
        // 23:59 to 00:01 of the next year.
        vb::Clock::instance().setNowForTests(QDateTime(QDate(2027, 1, 1), QTime(0, 1)));
        auto* box = test::childNamed<QLineEdit>(w, "CodCli");
        box->setText(QStringLiteral("AB12"));
        test::childNamed<QPushButton>(w, "btInvio")->click();
    });
    InvioOWebStat::Apri();
    // Checked first, so that the zero below comes from a copy really built.
    ASSERT_TRUE(QFile::exists(copia("AB12")));
    db::Database uscita = db::Database::open(copia("AB12"));
    EXPECT_EQ(uscita.openRecordset(QStringLiteral("SELECT Count(*) FROM VENDITE"))
                  .value(0).toInt(), 0);
}

}  // namespace
}  // namespace ordivo::exchange::webstats
