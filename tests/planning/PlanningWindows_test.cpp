// The activity types and plans windows offscreen, typed into as a user does: the editing
// pattern's captions, colours and hidden keys, a type added, and the plan list's opener.
#include "planning/FPianificazione.h"
#include "planning/FTabAttivita.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/CodeWindowEditing.h"
#include "common/PlanningHooks.h"
#include "common/ProgramState.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

using namespace ordivo;
using namespace ordivo::planning;

namespace {

// Drives the two planning windows through the widgets a user would touch, then checks both the
// screen and the archive. Each case hands its steps to whenShown before calling Apri, because they
// run from the event loop while the window is modal, and ends them with Exit so that Apri can
// return. For the length of a case the fixture points the global DbPrincipale at its own archive,
// and a scripted prompter answers the message boxes.
class PlanningWindows : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that m_db is ready when it is copied into the global.
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
    }
    void TearDown() override
    {
        // A case's hook may capture a local list by reference, so it is cleared before anything
        // can call it once that list is gone.
        common::ApriPianifDett = nullptr;
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    // Runs act on the modal window once it is shown; act closes it.
    void whenShown(std::function<void(QWidget&)> act)
    {
        // The zero timer fires in the loop that the modal window starts inside Apri; calling act
        // here would run it before any window exists. The lambda keeps its own copy of act, but
        // whatever act captures by reference must outlive Apri.
        QTimer::singleShot(0, [act] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) {
                // ADD_FAILURE records the failure and goes on, so the return is needed to keep act
                // from getting a null window.
                ADD_FAILURE() << "the window is not shown";
                return;
            }
            act(*w);
        });
    }
    // Finds the action by object name, which stays the same while the caption changes: "Aggiungi"
    // still finds the button when it reads "Conferma". The name must exist, as neither lookup is
    // checked for null.
    static QAction* key(QWidget& w, const char* name)
    {
        return w.findChild<QToolBar*>()->findChild<QAction*>(QLatin1String(name));
    }
    static QLineEdit* box(QWidget& w, int i)
    {
        return w.findChild<QLineEdit*>(QStringLiteral("TxtFld_%1").arg(i));
    }
    static QColor base(QWidget* w) { return w->palette().color(QPalette::Base); }
};

TEST_F(PlanningWindows, ATypeTypedInIsAddedThroughTheEditingPattern)
{
    test::ScopedScriptedPrompter boxes;
    whenShown([&](QWidget& w) {
        EXPECT_EQ(base(box(w, 1)), common::coloreLegacy(common::kColoreConsultazione));
        key(w, "Aggiungi")->trigger();
        // Editing gives two buttons a second role, confirm and cancel, which is why the case
        // triggers "Aggiungi" once to start and once to save.
        EXPECT_EQ(key(w, "Aggiungi")->text(), "Conferma");
        EXPECT_EQ(key(w, "Modifica")->text(), "Annulla");
        for (const char* hidden : {"Elimina", "Help", "Exit"})
            EXPECT_FALSE(key(w, hidden)->isVisible()) << hidden;
        EXPECT_FALSE(w.findChild<QWidget*>("DbGAtt")->isEnabled());
        EXPECT_EQ(base(box(w, 1)), common::coloreLegacy(common::kColoreModifica));
        EXPECT_FALSE(box(w, 2)->isEnabled());  // "Non Definita": no duration
        QTest::keyClicks(box(w, 0), "VTEL");
        QTest::keyClick(box(w, 0), Qt::Key_Tab);
        QTest::keyClicks(box(w, 1), "Visita d'ufficio");
        auto* unit = w.findChild<QComboBox*>("CmbDur");
        // Two steps down go from "Non Definita" to "Ore", stored as "H". The unit has to come
        // before the duration, because a disabled box takes no typing.
        QTest::keyClick(unit, Qt::Key_Down);
        QTest::keyClick(unit, Qt::Key_Down);  // "Ore"
        EXPECT_TRUE(box(w, 2)->isEnabled());
        // Selecting first makes the typed digits replace what the box already holds instead of
        // joining it.
        box(w, 2)->selectAll();
        QTest::keyClicks(box(w, 2), "30");
        box(w, 3)->selectAll();
        // The cost is typed with a decimal comma and must reach the archive as 12.5.
        QTest::keyClicks(box(w, 3), "12,5");
        QTest::keyClick(box(w, 3), Qt::Key_Return);
        key(w, "Aggiungi")->trigger();
        EXPECT_EQ(key(w, "Aggiungi")->text(), "Aggiungi");
        EXPECT_TRUE(key(w, "Exit")->isVisible());
        EXPECT_EQ(base(box(w, 1)), common::coloreLegacy(common::kColoreConsultazione));
        EXPECT_EQ(box(w, 0)->text(), "VTEL");
        key(w, "Exit")->trigger();
    });
    FTabAttivita window(&m_db);
    window.Apri();
    db::Recordset rs = m_db.openRecordset(
        "SELECT DESCR, DURATA_V, DURATA_U, COSTO_DEF FROM TIPOINT WHERE COD = 'VTEL'");
    ASSERT_FALSE(rs.eof());
    // The apostrophe typed in the description is stored as the acute accent U+00B4, so comparing
    // with the typed text would fail.
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("Visita d\u00B4ufficio"));
    EXPECT_EQ(rs.value(1).toInt(), 30);
    EXPECT_EQ(rs.value(2).toString(), "H");
    EXPECT_DOUBLE_EQ(rs.value(3).toDouble(), 12.5);
}

TEST_F(PlanningWindows, AnEmptyCodeIsRefusedWithTheFocusInItsBox)
{
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Occorre specificare un codice univoco.");
    whenShown([&](QWidget& w) {
        key(w, "Aggiungi")->trigger();
        QTest::keyClicks(box(w, 1), "Senza codice");
        key(w, "Aggiungi")->trigger();
        // A refusal keeps the editing mode and the typed description, so the user can add the code
        // and confirm again.
        EXPECT_EQ(key(w, "Aggiungi")->text(), "Conferma");  // still editing
        EXPECT_EQ(w.focusWidget(), box(w, 0));
        EXPECT_EQ(box(w, 1)->text(), "Senza codice");
        // Editing is cancelled first because Exit is hidden until it ends.
        key(w, "Modifica")->trigger();  // "Annulla"
        key(w, "Exit")->trigger();
    });
    FTabAttivita window(&m_db);
    window.Apri();
    // value(0) gives an empty string when no box was shown, so a missing message fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(boxes.messages().value(0),
              QStringLiteral("Attenzione !!!\n\nOccorre specificare un codice univoco."));
}

TEST_F(PlanningWindows, DettaglioOnEveryPlanOpensTheWholeListEvenWithNoPlan)
{
    m_db.execute("DELETE FROM PIANIFICAZIONI", db::ExecuteMode::FailOnError);
    QStringList opened;
    common::ApriPianifDett = [&](const QString& a, const QString& b, const QString& c,
                                 const QString& d, const QString& e) {
        opened << QStringList{a, b, c, d, e}.join('|');
    };
    test::ScopedScriptedPrompter boxes;
    whenShown([&](QWidget& w) {
        QTest::mouseClick(w.findChild<QRadioButton*>("OptSel_0"), Qt::LeftButton);
        for (const char* hidden : {"Aggiungi", "Modifica", "Elimina"})
            EXPECT_FALSE(key(w, hidden)->isVisible()) << hidden;
        EXPECT_EQ(base(box(w, 1)), common::coloreLegacy(common::kColoreDisattivo));
        key(w, "DettAttivita")->trigger();
        key(w, "Exit")->trigger();
    });
    FPianificazione window(&m_db);
    window.Apri();
    // Five empty arguments joined by bars give "||||", and the single entry shows that the hook
    // ran once.
    EXPECT_EQ(opened, QStringList{"||||"});
}

TEST_F(PlanningWindows, ANewPlanConfirmedStaysShownWithItsOwnDates)
{
    m_db.execute("DELETE FROM PIANIFICAZIONI", db::ExecuteMode::FailOnError);
    m_db.execute("INSERT INTO TIPOINT (COD, DESCR) VALUES ('VIS', 'Visita')");
    m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A01', 'Bianchi')");
    // The date literals put the month first: #03/10/2025# is 10 March. P1 gives the list a second
    // row, which could wrongly become the current one after the reload.
    m_db.execute("INSERT INTO PIANIFICAZIONI (COD, DESCR, TIPO_ATT, CODAGE, DATA_INI, DATA_FINE) "
                 "VALUES ('P1', 'Primo', 'VIS', 'A01', #03/10/2025#, #03/31/2025#)");
    test::ScopedScriptedPrompter boxes;
    QStringList shown;
    // The new plan sorts before P1 in the list the window reads again.
    whenShown([&](QWidget& w) {
        key(w, "Aggiungi")->trigger();
        QTest::keyClicks(box(w, 0), "P2");
        QTest::keyClick(box(w, 0), Qt::Key_Tab);
        QTest::keyClicks(box(w, 1), "Aprile");
        QTest::keyClick(box(w, 1), Qt::Key_Tab);
        // Only the digits are typed, day first; the box shows them as 15/03/2025.
        QTest::keyClicks(box(w, 2), "15032025");
        QTest::keyClick(box(w, 2), Qt::Key_Tab);
        QTest::keyClicks(box(w, 3), "30042025");
        QTest::keyClick(box(w, 3), Qt::Key_Tab);
        QTest::keyClick(w.findChild<QComboBox*>("DbCmbAtt"), Qt::Key_Down);
        QTest::keyClick(w.findChild<QComboBox*>("DbCmbAge"), Qt::Key_Down);
        key(w, "Aggiungi")->trigger();  // "Conferma"
        // Pending events run before the boxes are read, so that work queued by the confirmation
        // has taken effect.
        QCoreApplication::processEvents();
        for (int i = 0; i < 4; ++i)
            shown << box(w, i)->text();
        key(w, "Exit")->trigger();
    });
    FPianificazione window(&m_db);
    window.Apri();
    EXPECT_TRUE(boxes.messages().isEmpty()) << boxes.messages().join('|').toStdString();
    EXPECT_EQ(shown, QStringList({"P2", "Aprile", "15/03/2025", "30/04/2025"}));
    db::Recordset rs = m_db.openRecordset("SELECT DATA_INI FROM PIANIFICAZIONI WHERE COD = 'P2'");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toDate(), QDate(2025, 3, 15));
}

}  // namespace
