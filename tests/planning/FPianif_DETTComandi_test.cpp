// The activity list's commands offscreen: a new activity typed into with real keys, refused and
// discarded, or confirmed; deleting picked rows; a restricted user's rights; the planning tab
// and the repeat tab on the rows they write.
#include "planning/FPianif_DETT.h"

#include "Quando.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/ProgramState.h"

#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace ordivo;
using namespace ordivo::planning;
using ordivo::test::quando;

namespace {

// Supplies one agent, one client and one activity type, and helpers that work the window through
// clicks and keys. Tests register their actions with whenShown and then call Apri, which blocks
// until the window is closed.
class ActivityCommands : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A01', 'Rossi')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Uno')");
        // The defaults matter to the tests: the planning tab shows 30 and Minuti from this row,
        // and the cost of 12.5 differs from the 0.50 typed by hand.
        m_db.execute("INSERT INTO TIPOINT (COD, DESCR, COSTO_DEF, DURATA_V, DURATA_U) VALUES "
                     "('VIS', 'Visita', 12.5, 30, 'M')");
    }
    void TearDown() override
    {
        common::DbPrincipale = db::Database();
        // One test logs in a restricted user through this global, so it is reset here for the
        // tests that follow.
        common::Login = {};
        ArchiveTest::TearDown();
    }
    // Adds an activity of client C1 with an empty state. Without a creator the column is NULL.
    void attivita(const QDateTime& data, const QVariant& creator = {})
    {
        m_db.execute("INSERT INTO NOTECLI (CODCLI, TIPOATT, AGENTE, DATA, STATO, CREATOR) "
                     "VALUES ('C1', 'C', 'A01', ?, '', ?)",
                     db::ExecuteMode::FailOnError, {data, creator});
    }
    int righe()
    {
        return m_db.openRecordset("SELECT COUNT(*) FROM NOTECLI", db::RecordsetType::Snapshot)
            .value(0)
            .toInt();
    }
    // Key events and focus checks need an active window, hence the wait before act. Puls_3 then
    // closes the window so that Apri returns; it is clicked even after a failed ASSERT in act,
    // which returns from act only. act is captured by value because it runs after this function
    // has ended.
    static void whenShown(std::function<void(QWidget&)> act)
    {
        test::whenOpen("FPianif_DETT", [act](QWidget& w) {
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            act(w);
            w.findChild<QPushButton*>("Puls_3")->click();
        });
    }
    template <class T>
    static T* c(QWidget& w, const char* nome)
    {
        return test::childNamed<T>(w, nome);
    }
    // Row selectors clicked as a user picks rows, Ctrl held after the first.
    static void scegli(QWidget& w, const QList<int>& righe)
    {
        // Section positions are relative to the header's viewport, and each click lands halfway
        // down its row. The order of the list matters, since the last row clicked becomes the
        // current one.
        QHeaderView* h = c<ui::BoundGrid>(w, "DbgLista")->verticalHeader();
        for (int i = 0; i < righe.size(); ++i)
            QTest::mouseClick(h->viewport(), Qt::LeftButton,
                              i ? Qt::ControlModifier : Qt::NoModifier,
                              QPoint(5, h->sectionViewportPosition(righe[i])
                                            + h->sectionSize(righe[i]) / 2));
    }
    // Typed over the box's text, then Tab leaves it.
    static void tipo(QLineEdit* box, const char* testo)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, testo);
        // Leaving the box matters: the tests compare its text after this Tab, when 930 already
        // reads 09.30.
        QTest::keyClick(box, Qt::Key_Tab);
    }

    // Dates that the window fills in by itself depend on this clock: the year of a date typed as
    // 1203, the default end of a series and its first day.
    vb::PinnedClock m_clock{QDateTime(QDate(2024, 3, 10), QTime(9, 15))};
};

TEST_F(ActivityCommands, ANewActivityWithoutTypeIsRefusedAndDiscarded)
{
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Tipo attivita non definita");
    whenShown([&](QWidget& w) {
        c<QPushButton>(w, "Puls_0")->click();
        // The new activity is in the table as soon as the button is clicked, before anything is
        // typed. Cancelling must therefore delete a row, which the count of 0 at the end confirms.
        ASSERT_EQ(righe(), 1);
        auto* pannello = c<QWidget>(w, "FrmDett");
        ASSERT_TRUE(pannello->isVisible());
        ASSERT_TRUE(c<QPushButton>(w, "PulsAnnullaDett")->isVisible());
        auto* ora = c<QLineEdit>(w, "TxtFld_1");
        tipo(ora, "930");
        EXPECT_EQ(ora->text(), "09.30");
        // Closing the panel counts as confirming. Without a type it is refused with the scripted
        // message and the panel stays open; the cancel button then closes it.
        QTest::mouseClick(c<QPushButton>(w, "PulsChiudiDett"), Qt::LeftButton);
        EXPECT_TRUE(pannello->isVisible());
        QTest::mouseClick(c<QPushButton>(w, "PulsAnnullaDett"), Qt::LeftButton);
        EXPECT_FALSE(pannello->isVisible());
        EXPECT_EQ(c<QLabel>(w, "Label4")->text(), "");
    });
    FPianif_DETT window(&m_db);
    window.Apri({}, "C1", {}, {}, "C");
    EXPECT_EQ(boxes.messages(),
              QStringList{ui::displayText("Attenzione !!!\r\rTipo attivita non definita")});
    EXPECT_EQ(righe(), 0);
}

TEST_F(ActivityCommands, ANewActivityTypedInIsSavedWithItsCreator)
{
    test::ScopedScriptedPrompter boxes;
    whenShown([&](QWidget& w) {
        c<QPushButton>(w, "Puls_0")->click();
        // Day and month are enough: 1203 becomes 12/03/2024, with the year of the pinned clock.
        tipo(c<QLineEdit>(w, "TxtFld_0"), "1203");
        EXPECT_EQ(c<QLineEdit>(w, "TxtFld_0")->text(), "12/03/2024");
        tipo(c<QLineEdit>(w, "TxtFld_1"), "1045");
        // The decimal comma is read as such, giving 0.5. The type is picked afterwards, and its
        // default of 12.5 does not replace the typed cost.
        tipo(c<QLineEdit>(w, "TxtFld_3"), "0,50");
        // A combo box that has focus selects by the letters typed, so Vis finds Visita.
        QTest::keyClicks(c<QComboBox>(w, "DbCmbAtt"), "Vis");
        QTest::keyClick(c<QComboBox>(w, "DbCmbAge"), Qt::Key_Down);
        QTest::mouseClick(c<QPushButton>(w, "PulsChiudiDett"), Qt::LeftButton);
        EXPECT_FALSE(c<QWidget>(w, "FrmDett")->isVisible());
        EXPECT_EQ(c<ui::BoundGrid>(w, "DbgLista")->model()->index(0, 1).data().toString(),
                  "10:45");
    });
    FPianif_DETT window(&m_db);
    window.Apri({}, "C1", {}, {}, "C");
    // Saving a complete activity raises no box at all; if one did appear, its text is printed with
    // the failure.
    EXPECT_TRUE(boxes.messages().isEmpty()) << boxes.messages().join('|').toStdString();
    db::Recordset rs = m_db.openRecordset("SELECT * FROM NOTECLI", db::RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(quando(rs.value("DATA")), QDateTime(QDate(2024, 3, 12), QTime(10, 45)));
    EXPECT_EQ(rs.value("TIPO").toString(), "VIS");
    EXPECT_EQ(rs.value("CODCLI").toString(), "C1");
    EXPECT_DOUBLE_EQ(rs.value("COSTO").toDouble(), 0.5);
    // The test sets no login, and the creator is then written as ADMIN.
    EXPECT_EQ(rs.value("CREATOR").toString(), "ADMIN");
}

TEST_F(ActivityCommands, ATimeWithAPointIsRefusedNotChanged)
{
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Ora non valida");
    whenShown([&](QWidget& w) {
        c<QPushButton>(w, "Puls_0")->click();
        auto* ora = c<QLineEdit>(w, "TxtFld_1");
        tipo(ora, "9.5");
        EXPECT_EQ(ora->text(), "09..5");  // kept as typed, not made 09.00
        // Type and agent are filled in so that the time is the one thing left to refuse. The focus
        // goes back to its box.
        QTest::keyClicks(c<QComboBox>(w, "DbCmbAtt"), "Vis");
        QTest::keyClick(c<QComboBox>(w, "DbCmbAge"), Qt::Key_Down);
        QTest::mouseClick(c<QPushButton>(w, "PulsChiudiDett"), Qt::LeftButton);
        EXPECT_TRUE(c<QWidget>(w, "FrmDett")->isVisible());
        EXPECT_EQ(w.focusWidget(), ora);
        QTest::mouseClick(c<QPushButton>(w, "PulsAnnullaDett"), Qt::LeftButton);
    });
    FPianif_DETT window(&m_db);
    window.Apri({}, "C1", {}, {}, "C");
    EXPECT_EQ(boxes.messages(),
              QStringList{ui::displayText("Attenzione !!!\r\rOra non valida")});
    EXPECT_EQ(righe(), 0);
}

TEST_F(ActivityCommands, DeleteTakesThePickedRowsAfterTheQuestion)
{
    for (int g = 1; g <= 4; ++g)
        attivita(QDateTime(QDate(2024, 3, g), QTime(9, 0)));
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Nessuna attività selezionata per la cancellazione.");
    boxes.expectMsgBox(ui::vbYes, "Eliminare le attività selezionate ?");
    whenShown([&](QWidget& w) {
        c<QPushButton>(w, "Puls_2")->click();  // nothing picked yet
        // The list runs from the latest to the earliest, so rows 0, 2 and 3 are 4, 2 and 1 March,
        // and the 3rd is left.
        scegli(w, {0, 2, 3});
        c<QPushButton>(w, "Puls_2")->click();
        EXPECT_EQ(c<QLabel>(w, "Label4")->text(), "N. Attività: 1");
    });
    FPianif_DETT window(&m_db);
    window.Apri({}, "C1", {}, {}, "C");
    db::Recordset rs = m_db.openRecordset("SELECT DATA FROM NOTECLI", db::RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0).toDate(), QDate(2024, 3, 3));  // the latest first: row 1 is the 3rd
}

TEST_F(ActivityCommands, ARestrictedUserDeletesTheirOwnActivitiesOnly)
{
    attivita(QDateTime(QDate(2024, 3, 2), QTime(9, 0)), "A01");
    attivita(QDateTime(QDate(2024, 3, 1), QTime(9, 0)), "A02");
    // Set before the window is built. The rights then follow from comparing CREATOR with this
    // agent code: row 0 is A01's own, row 1 belongs to A02.
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = "A01";
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Eliminare le attività selezionate ?");
    whenShown([&](QWidget& w) {
        auto* elimina = c<QPushButton>(w, "Puls_2");
        EXPECT_TRUE(elimina->isEnabled());  // the first row is the user's
        scegli(w, {1});
        EXPECT_FALSE(elimina->isEnabled());
        scegli(w, {0, 1});
        EXPECT_FALSE(elimina->isEnabled());  // the current row is the last picked
        // The same two rows as before, but now row 0 is picked last and becomes the current one,
        // which enables the button.
        scegli(w, {1, 0});
        EXPECT_TRUE(elimina->isEnabled());
        // Both rows are selected at this point, yet only the user's own is deleted: the enabled
        // button does not extend to the row of A02.
        elimina->click();
    });
    FPianif_DETT window(&m_db);
    window.Apri({}, "C1", {}, {}, "C");
    db::Recordset rs = m_db.openRecordset("SELECT CREATOR FROM NOTECLI", db::RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0).toString(), "A02");
}

TEST_F(ActivityCommands, ThePlanningTabSetsRunningTimesOnThePickedRows)
{
    m_db.execute("INSERT INTO PIANIFICAZIONI (COD, DESCR, CODAGE, TIPO_ATT) VALUES "
                 "('P1', 'Piano', 'A01', 'VIS')");
    for (int g = 1; g <= 3; ++g)
        attivita(QDateTime(QDate(2024, 3, g), QTime(8, 0)));
    // Puts the three activities in the plan, as the window is opened for P1 and not for a client.
    m_db.execute("UPDATE NOTECLI SET ID_PIANO = 'P1'");
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Applicare le modifiche impostate");
    whenShown([&](QWidget& w) {
        auto* tab = c<QTabWidget>(w, "SSTab");
        // Opened for a plan, the window offers the planning tab and disables the repeat tab;
        // opened for a client it is the other way round.
        EXPECT_FALSE(tab->isTabEnabled(1));
        tab->setCurrentIndex(2);
        EXPECT_EQ(c<QLineEdit>(w, "TxtDataIni")->text(), "01/03/2024");  // the earliest to do
        // A check box reacts to clicks on its indicator and text, and the centre of a wide box can
        // miss both. The point near the left edge hits the indicator.
        QTest::mouseClick(c<QCheckBox>(w, "ChkMod_0"), Qt::LeftButton, {}, QPoint(6, 6));
        QTest::mouseClick(c<QCheckBox>(w, "ChkMod_1"), Qt::LeftButton, {}, QPoint(6, 6));
        auto* tipi = c<QComboBox>(w, "DbCmbImpAtt");
        EXPECT_EQ(tipi->currentText(), "Visita");  // the plan's type shown, not yet loaded
        // Moving up and back down makes the combo take the type it already shows, which brings in
        // its duration of 30 and its unit.
        QTest::keyClick(tipi, Qt::Key_Up);
        QTest::keyClick(tipi, Qt::Key_Down);
        EXPECT_EQ(c<QLineEdit>(w, "TxtValIncr")->text(), "30");  // the type's defaults
        EXPECT_EQ(c<QComboBox>(w, "CmbDur")->currentText(), "Minuti");
        tipo(c<QLineEdit>(w, "TxtDataIni"), "100324");
        tipo(c<QLineEdit>(w, "TxtOraIni"), "9");
        scegli(w, {2, 0, 1});  // 1, 3 and 2 March, latest first in the list
        // Times are given out in the order of picking, 30 minutes apart from 09:00 on 10 March: 1
        // March gets 09:00, 3 March 09:30 and 2 March 10:00.
        c<QPushButton>(w, "PulsMod")->click();
    });
    FPianif_DETT window(&m_db);
    window.Apri("P1", {}, {}, {}, {});
    // Sorted by creation, the rows are the former 1, 2 and 3 March, so the times read 09:00,
    // 10:00, 09:30 and not in rising order.
    db::Recordset rs = m_db.openRecordset("SELECT DATA FROM NOTECLI ORDER BY ID_ATTIV",
                                          db::RecordsetType::Snapshot);
    QStringList ore;
    for (; !rs.eof(); rs.moveNext())
        ore << quando(rs.value(0)).toString("dd/MM/yyyy hh:mm");
    // Picked 1, 3 and 2 March: the first created is the first picked.
    EXPECT_EQ(ore, (QStringList{"10/03/2024 09:00", "10/03/2024 10:00", "10/03/2024 09:30"}));
}

TEST_F(ActivityCommands, TheRepeatTabReportsEveryProblemThenWritesTheSeries)
{
    test::ScopedScriptedPrompter boxes;
    // One click on Command1 with nothing filled in raises these three in turn; it does not stop at
    // the first. The fourth answer is for the second click.
    boxes.expectMsgBox(ui::vbOK, "Attività non definita");
    boxes.expectMsgBox(ui::vbOK, "Agente non definito");
    boxes.expectMsgBox(ui::vbOK, "Giorni per ripetere");
    boxes.expectMsgBox(ui::vbYes, "Conferma creazione attività ripetuta?");
    whenShown([&](QWidget& w) {
        auto* tab = c<QTabWidget>(w, "SSTab");
        EXPECT_FALSE(tab->isTabEnabled(2));
        tab->setCurrentIndex(1);
        // The proposed end is the last day of the pinned clock's year.
        EXPECT_EQ(c<QLineEdit>(w, "DataFin")->text(), "31/12/2024");
        c<QPushButton>(w, "Command1")->click();
        c<QComboBox>(w, "DBCombo1")->setCurrentIndex(0);
        c<QComboBox>(w, "DBComboAge")->setCurrentIndex(0);
        tipo(c<QLineEdit>(w, "Giorni"), "7");
        tipo(c<QLineEdit>(w, "Ore"), "09");
        EXPECT_EQ(c<QLineEdit>(w, "Ore")->text(), "09.00");
        // With 7 days between them and today being 10 March, the series is 17, 24 and 31 March.
        // The next date, 7 April, is past this limit, so three activities are created and today
        // gets none.
        c<QLineEdit>(w, "DataFin")->setText("01/04/2024");
        c<QPushButton>(w, "Command1")->click();
        EXPECT_EQ(c<QLabel>(w, "Label4")->text(), "N. Attività: 3");
    });
    FPianif_DETT window(&m_db);
    window.Apri({}, "C1", {}, {}, "C");
    db::Recordset rs = m_db.openRecordset("SELECT DATA, TIPOATT FROM NOTECLI ORDER BY DATA",
                                          db::RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(quando(rs.value(0)), QDateTime(QDate(2024, 3, 17), QTime(9, 0)));
    // The kind of activity comes from the last argument of Apri, C here and D for a firm.
    EXPECT_EQ(rs.value(1).toString(), "C");
}

// A firm's series is the firm's own: its list shows it.
TEST_F(ActivityCommands, AFirmsSeriesShowsInTheFirmsList)
{
    m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Ditta Uno')");
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Conferma creazione attività ripetuta?");
    whenShown([&](QWidget& w) {
        c<QTabWidget>(w, "SSTab")->setCurrentIndex(1);
        c<QComboBox>(w, "DBCombo1")->setCurrentIndex(0);
        c<QComboBox>(w, "DBComboAge")->setCurrentIndex(0);
        c<QLineEdit>(w, "Giorni")->setText("7");
        c<QLineEdit>(w, "DataFin")->setText("01/04/2024");
        c<QPushButton>(w, "Command1")->click();
        EXPECT_EQ(c<QLabel>(w, "Label4")->text(), "N. Attività: 3");
    });
    FPianif_DETT window(&m_db);
    window.Apri({}, "F1", {}, "F1", "D");
    // DISTINCT folds the three activities into one row only if they all carry the same pair, so a
    // count of 1 checks the whole series.
    db::Recordset rs = m_db.openRecordset("SELECT DISTINCT CODCLI, TIPOATT FROM NOTECLI",
                                          db::RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0).toString(), "F1");
    EXPECT_EQ(rs.value(1).toString(), "D");
}

}  // namespace
