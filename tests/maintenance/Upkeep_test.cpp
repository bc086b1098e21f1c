// The upkeep windows offscreen: the automatic-copy settings as they are written on closing, the
// deletion by period typed and confirmed (or not), the repair from Ok to the reopened archive;
// both runs end by telling the user.
#include "maintenance/CancOrd.h"
#include "maintenance/FCopieautom.h"
#include "maintenance/Reindex.h"
#include "maintenance/SostituisciConCompattato.h"

#include "UpkeepRows.h"
#include "WhenShown.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/ui/ScopedPrompter.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

namespace ordivo::maintenance {
namespace {

const QString kParametri = QStringLiteral("Parametri");

// The default "<assente>" tells a key that was never written from one stored empty.
QString chiave(const char* key)
{
    return settings::LeggiParametro(kParametri, QString::fromLatin1(key),
                                    QStringLiteral("<assente>"));
}

template <class T>
T* figlio(QWidget& w, const char* name)
{
    T* child = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// click() does nothing on a disabled button, so a step that relies on it also needs the button
// enabled.
void click(QWidget& w, const char* name)
{
    figlio<QPushButton>(w, name)->click();
}

// The windows share two program-wide values with the tests, the open archive and the copy settings
// in memory. Both are set before each test and emptied after it, so no test inherits what another
// left.
class UpkeepTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        settings::ParametriIni.CopieAutomatiche = QStringLiteral("N");
    }
    void TearDown() override
    {
        // The windows must be gone and their events delivered before the archive handle they work
        // on is emptied.
        ui::unloadAll();
        QCoreApplication::processEvents();
        common::DbPrincipale = db::Database();
        settings::ParametriIni.CopieAutomatiche.clear();
        ArchiveTest::TearDown();
    }
    // Opens the settings window, lets act work on it, and checks it closed.
    void copie(std::function<void(FCopieautom&)> act)
    {
        // Without this flag a window that never appeared would pass, since the checks made by act
        // would simply not run.
        bool acted = false;
        test::whenShown<FCopieautom>([&](FCopieautom& w) {
            act(w);
            acted = true;
        });
        FCopieautom::Apri();
        EXPECT_TRUE(acted);
        EXPECT_FALSE(ui::isLoaded(QStringLiteral("FCopieautom")));
    }
    QString file(const char* name) const { return QDir(dataFolder()).filePath(name); }
};

// With the switch off, closing stores "N" and nothing else: folder and interval must stay absent,
// not be written empty or with the default shown on screen.
TEST_F(UpkeepTest, CopiesOffClosedAtOnceWriteOnlyTheSwitch)
{
    copie([](FCopieautom& w) {
        EXPECT_FALSE(figlio<QCheckBox>(w, "Check1")->isChecked());
        EXPECT_TRUE(figlio<QRadioButton>(w, "Option1_1")->isChecked());
        EXPECT_FALSE(figlio<QLineEdit>(w, "TxtPercorso")->isEnabled());
        click(w, "btChiudi");
    });
    EXPECT_EQ(chiave("CopieAutomatiche"), QStringLiteral("N"));
    EXPECT_EQ(chiave("PathCopieAutomatiche"), QStringLiteral("<assente>"));
    EXPECT_EQ(chiave("TimeCopieAutomatiche"), QStringLiteral("<assente>"));
}

// Switched on with a typed folder, the options untouched: every 3 days. A bad folder first keeps
// the window open with its message.
TEST_F(UpkeepTest, SwitchedOnTypedFolderStoresTheShownInterval)
{
    // One box only is scripted, for the first folder; the second attempt to close must pass
    // without a message.
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Percorso impostato per i salvataggi non corretto"));
    const QString cartella = programFolder();
    copie([&](FCopieautom& w) {
        QApplication::setActiveWindow(&w);
        // The space bar ticks the box as a user would, and this is what enables the folder field
        // checked next.
        QTest::keyClick(figlio<QCheckBox>(w, "Check1"), Qt::Key_Space);
        QLineEdit* percorso = figlio<QLineEdit>(w, "TxtPercorso");
        ASSERT_TRUE(percorso->isEnabled());
        QTest::keyClicks(percorso, QStringLiteral("/nessuna/cartella"));
        click(w, "btChiudi");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(chiave("CopieAutomatiche"), QStringLiteral("<assente>"));  // nothing yet
        // The wrong folder is still in the field, so it is selected for the new one to replace it.
        percorso->selectAll();
        QTest::keyClicks(percorso, cartella);
        QTest::keyClick(&w, Qt::Key_Escape);  // closing as the close box does
    });
    EXPECT_EQ(chiave("CopieAutomatiche"), QStringLiteral("S"));
    EXPECT_EQ(chiave("PathCopieAutomatiche"), cartella);
    // The stored number is the one at the end of the option's name: Option1_1, every 3 days, is
    // written as "1", and Option1_2 later as "2".
    EXPECT_EQ(chiave("TimeCopieAutomatiche"), QStringLiteral("1"));
    // The value in memory must follow the stored one, because the window opened next in the same
    // run starts from it.
    EXPECT_EQ(settings::ParametriIni.CopieAutomatiche, QStringLiteral("S"));

    // Reopened in the same run: shown on, with what was stored.
    copie([&](FCopieautom& w) {
        EXPECT_TRUE(figlio<QCheckBox>(w, "Check1")->isChecked());
        EXPECT_EQ(figlio<QLineEdit>(w, "TxtPercorso")->text(), cartella);
        EXPECT_TRUE(figlio<QRadioButton>(w, "Option1_1")->isChecked());
        figlio<QRadioButton>(w, "Option1_2")->click();
        click(w, "btChiudi");
    });
    EXPECT_EQ(chiave("TimeCopieAutomatiche"), QStringLiteral("2"));
}

// The folder and the interval are stored beforehand and must come through the switching off
// unchanged; the window opened again at the end shows them.
TEST_F(UpkeepTest, SwitchedOffKeepsFolderAndIntervalForLater)
{
    const QString cartella = programFolder();
    settings::ScriviParametro(kParametri, QStringLiteral("PathCopieAutomatiche"), cartella);
    settings::ScriviParametro(kParametri, QStringLiteral("TimeCopieAutomatiche"),
                              QStringLiteral("2"));
    // The stored switch is still absent here. The window shows itself on because of this value in
    // memory, so the click below switches it off.
    settings::ParametriIni.CopieAutomatiche = QStringLiteral("S");
    copie([](FCopieautom& w) {
        figlio<QCheckBox>(w, "Check1")->click();
        click(w, "btChiudi");
    });
    EXPECT_EQ(chiave("CopieAutomatiche"), QStringLiteral("N"));
    EXPECT_EQ(chiave("PathCopieAutomatiche"), cartella);
    EXPECT_EQ(chiave("TimeCopieAutomatiche"), QStringLiteral("2"));
    // The first closing left the copies off, so the switch is set on again by hand before the
    // window is reopened.
    settings::ParametriIni.CopieAutomatiche = QStringLiteral("S");
    copie([&](FCopieautom& w) {
        EXPECT_EQ(figlio<QLineEdit>(w, "TxtPercorso")->text(), cartella);
        EXPECT_TRUE(figlio<QRadioButton>(w, "Option1_2")->isChecked());
        click(w, "btChiudi");
    });
}

// One stored interval, the option it must show and the value that closing must write. "spesso" is
// not a number, so it shows Option1_0 and is written back as "0", while "5" matches no option and
// stays "5".
struct IntervalCase {
    const char* id;
    const char* stored;
    const char* checked;  // the option shown, empty for none
    const char* written;  // what closing writes back
};

const IntervalCase kIntervals[] = {
    // Read as the automatic copy reads it: an empty value is the default, every 3 days.
    {"empty_is_the_default", "", "Option1_1", "1"},
    {"word_is_daily", "spesso", "Option1_0", "0"},
    // Copied at every start by the automatic copy: shown as no option, kept as stored.
    {"other_number_kept", "5", "", "5"},
};

// UpkeepTest brings the archive and the windows' cleanup, WithParamInterface only the case, so
// each case runs on a fresh fixture.
class IntervalTest : public UpkeepTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalTest, StoredIntervalShownAndWrittenBack)
{
    const IntervalCase& c = GetParam();
    settings::ScriviParametro(kParametri, QStringLiteral("PathCopieAutomatiche"), programFolder());
    settings::ScriviParametro(kParametri, QStringLiteral("TimeCopieAutomatiche"),
                              QString::fromLatin1(c.stored));
    settings::ParametriIni.CopieAutomatiche = QStringLiteral("S");
    copie([&](FCopieautom& w) {
        // All three options are compared, not only the expected one. An empty name equals none of
        // them, so in that case all three must be off.
        for (const char* name : {"Option1_0", "Option1_1", "Option1_2"})
            EXPECT_EQ(figlio<QRadioButton>(w, name)->isChecked(), qstrcmp(name, c.checked) == 0)
                << name;
        click(w, "btChiudi");
    });
    EXPECT_EQ(chiave("TimeCopieAutomatiche"), QString::fromLatin1(c.written));
}

// The case id becomes the end of the test's name, so ids must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, IntervalTest, ::testing::ValuesIn(kIntervals),
                         [](const auto& info) { return std::string(info.param.id); });

class CancOrdTest : public UpkeepTest {
protected:
    // The orders fall on the first day of February, its last day and the day after. That makes 3
    // headers and 4 rows, enough to show whether both ends of a typed period are included.
    void SetUp() override
    {
        UpkeepTest::SetUp();
        test::seedOrder(m_db, 1, QDate(2025, 2, 1), 2);
        test::seedOrder(m_db, 2, QDate(2025, 2, 28), 1);
        test::seedOrder(m_db, 3, QDate(2025, 3, 1), 1);
    }
    // The date is given as digits alone, day, month and year, so "01022025" stands for 01/02/2025.
    static void typeDate(CancOrd& w, int box, const QString& digits)
    {
        QLineEdit* edit = figlio<QLineEdit>(w, box == 0 ? "MskEdit0" : "MskEdit1");
        edit->setFocus();
        // Anything the field does on receiving the focus is finished before the text is selected,
        // so it cannot undo the selection.
        QCoreApplication::processEvents();
        edit->selectAll();
        QTest::keyClicks(edit, digits);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

// The question comes before any effect. After Cancel the other window is still loaded, the archive
// open, the three orders there, and no safety copy has been made.
TEST_F(CancOrdTest, CancelAtTheQuestionChangesNothing)
{
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbCancel, QStringLiteral("TALE OPERAZIONE E' IRREVERSIBILE"));
    // A plain dialog registered under another window's name; whether it is still loaded afterwards
    // shows if the run got as far as closing the other windows.
    auto* other = new QDialog;
    ui::registerWindow(other, QStringLiteral("FClienti"));
    bool dopo = false;
    test::whenShown<CancOrd>([&](CancOrd& w) {
        figlio<QCheckBox>(w, "Ord")->click();
        click(w, "Ok");
        EXPECT_TRUE(w.isVisible());
        click(w, "Annulla");
    });
    // The function passed here is the caller's follow-up. It must not be called when the user
    // gives up.
    CancOrd::Apri([&] { dopo = true; });
    EXPECT_FALSE(dopo);
    EXPECT_TRUE(ui::isLoaded(QStringLiteral("FClienti")));
    EXPECT_TRUE(common::DbPrincipale.isOpen());
    EXPECT_EQ(test::count(m_db, "SELECT COUNT(*) FROM VENDITE"), 3);
    EXPECT_FALSE(QFileInfo::exists(file(kOldDataName)));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Attenzione"));
}

// For 01/02/2025 to 28/02/2025 both ends count: orders 1 and 2 go with their three rows, and order
// 3 of 1 March stays with its one. Hence the two counts of 1.
TEST_F(CancOrdTest, TypedPeriodConfirmedDeletesAndReopens)
{
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Conferma cancellazione"));
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Cancellazione archivi terminata."));
    auto* other = new QDialog;
    ui::registerWindow(other, QStringLiteral("FClienti"));
    bool dopo = false;
    test::whenShown<CancOrd>([&](CancOrd& w) {
        QApplication::setActiveWindow(&w);
        typeDate(w, 0, QStringLiteral("01022025"));
        typeDate(w, 1, QStringLiteral("28022025"));
        QTest::keyClick(figlio<QCheckBox>(w, "Ord"), Qt::Key_Space);
        click(w, "Ok");
    });
    CancOrd::Apri([&] { dopo = true; });
    EXPECT_TRUE(dopo);
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("CancOrd")));
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("FClienti")));
    // The run closes and reopens the archive, so the counts go through the program-wide handle and
    // not the fixture's own; the assertion stops the test before they are tried on a closed one.
    ASSERT_TRUE(common::DbPrincipale.isOpen());
    EXPECT_EQ(test::count(common::DbPrincipale, "SELECT COUNT(*) FROM VENDITE"), 1);
    EXPECT_EQ(test::count(common::DbPrincipale, "SELECT COUNT(*) FROM DETT_ORD"), 1);
    EXPECT_TRUE(QFileInfo::exists(file(kOldDataName)));
    EXPECT_EQ(boxes.pending(), 0);  // the run ended by saying so
}

// The boxes of a run, each with what the progress window showed on screen as it was asked.
class ProgressWatch : public test::ScriptedPrompter {
public:
    // The screen is examined before the scripted answer is given, so each entry holds what the
    // user would have seen behind that question.
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        QString seen = QStringLiteral("<nessun avanzamento>");
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // A window can be visible to Qt before it is really on screen; isExposed tells the two
            // apart. The native handle may not exist yet, so it is tested first.
            if (w->objectName() == u"wait" && w->isVisible() && w->windowHandle()
                && w->windowHandle()->isExposed())
                seen = w->findChild<QLabel*>(QStringLiteral("LDescr"))->text();
        }
        progress << seen;
        return ScriptedPrompter::msgBox(prompt, style, title);
    }
    QStringList progress;

private:
    // Being the last member, it is built after the list and destroyed before it, so the list
    // exists for as long as the prompter is installed.
    ui::ScopedPrompter m_install{*this};
};

TEST_F(UpkeepTest, RepairFromOkToTheReopenedArchive)
{
    test::seedOrder(m_db, 1, QDate(2025, 2, 1), 0);  // an order without rows
    test::seedOrder(m_db, 2, QDate(2025, 2, 1), 1);
    ProgressWatch boxes;
    // Only order 1 has no rows, hence the 1 in brackets. The answer Yes lets the repair delete it.
    boxes.expectMsgBox(ui::vbYes, QStringLiteral("[ 1 ] Ordini senza dettaglio "));
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Ricostruzione indici terminata."));
    auto* other = new QDialog;
    ui::registerWindow(other, QStringLiteral("FClienti"));
    bool dopo = false;
    Reindex::Apri([&] { dopo = true; });
    // Apri returns with the window still open, so the test finds it among the loaded windows and
    // works on it from outside, with no callback.
    QWidget* window = nullptr;
    for (QWidget* w : ui::loadedWindows()) {
        if (ui::windowClassName(w) == u"Reindex")
            window = w;
    }
    // An assertion and not an expectation, because the pointer is dereferenced from here on.
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isModal());
    figlio<QCheckBox>(*window, "Check1")->click();
    click(*window, "Ok");
    // Lets whatever the click has posted finish before the results are checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dopo);
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("Reindex")));
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("FClienti")));
    ASSERT_TRUE(common::DbPrincipale.isOpen());
    // Two orders were seeded and the one without rows was deleted.
    EXPECT_EQ(test::count(common::DbPrincipale, "SELECT COUNT(*) FROM VENDITE"), 1);
    EXPECT_TRUE(QFileInfo::exists(file(kOldDataName)));
    EXPECT_EQ(boxes.pending(), 0);
    // The question comes in the middle of the work, with its progress on screen; the end is
    // told once the progress has gone.
    EXPECT_EQ(boxes.progress, (QStringList{QStringLiteral("Verifica degli archivi"),
                                           QStringLiteral("<nessun avanzamento>")}));
}

}  // namespace
}  // namespace ordivo::maintenance
