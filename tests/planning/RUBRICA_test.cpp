// The phone book window offscreen, typed into as a user does: the first card of an empty book,
// the modes, the initials, the grid's limits, the IBAN and the card saved on closing.
#include "planning/RUBRICA.h"

#include "RubricaNomi.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/CodeWindowEditing.h"
#include "common/ProgramState.h"

#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WindowRegistry.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace ordivo;
using namespace ordivo::planning;

namespace {

// Drives the phone book window through its toolbar, boxes, letter buttons and grid, and compares
// what it shows with the RUBRICA table. Cases seed the table, script the message boxes they expect
// and then call apri, which opens the shared window and runs its pending events. The window is not
// modal, so the steps act on it straight from the test body. TearDown unloads it, so the next case
// starts with a new window on its own archive.
class RubricaWindow : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // RUBRICA::Apri takes no database, so the global is set to the case's archive before a
        // window opens.
        common::DbPrincipale = m_db;
    }
    void TearDown() override
    {
        // The window goes first, while the archive is still open, because closing it can save a
        // card.
        ui::unloadAll();
        QCoreApplication::processEvents();
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    // Gives each card the phone "1", a known value by which the grid case sees that a refused edit
    // changed nothing.
    void semina(const QStringList& nomi)
    {
        for (const QString& n : nomi)
            m_db.execute(QStringLiteral("INSERT INTO RUBRICA (COGNOME, TELAB1) VALUES (?, '1')"),
                         db::ExecuteMode::FailOnError, {n});
    }
    QStringList nomi() { return test::nomiRubrica(m_db); }
    // The reference is to the one shared window and must not be used after the window is closed or
    // unloaded.
    RUBRICA& apri()
    {
        RUBRICA::Apri();
        QCoreApplication::processEvents();
        return ui::SharedInstance<RUBRICA>::get();
    }
    static QAction* tasto(QWidget& w, const char* chiave)
    {
        // Searching direct children alone keeps an action of the same name deeper in the toolbar
        // from being picked up.
        return w.findChild<QToolBar*>(QStringLiteral("Toolbar1"))
            ->findChild<QAction*>(QLatin1String(chiave), Qt::FindDirectChildrenOnly);
    }
    static QLineEdit* casella(QWidget& w, int i)
    {
        // Among the boxes used below, 1 is the name, 4 the city, 7 the first phone, 11 to 14 the
        // bank parts and 15 the IBAN.
        return w.findChild<QLineEdit*>(QStringLiteral("txtFields_%1").arg(i));
    }
    static QColor base(QWidget* w) { return w->palette().color(QPalette::Base); }
};

TEST_F(RubricaWindow, EmptyBookTakesItsFirstCardThroughModificaAndConferma)
{
    test::ScopedScriptedPrompter boxes;
    RUBRICA& w = apri();
    EXPECT_EQ(base(casella(w, 1)), common::coloreLegacy(common::kColoreConsultazione));
    EXPECT_TRUE(casella(w, 1)->isReadOnly());
    // On an empty book Modifica is enough to start the first card, without going through Aggiungi.
    tasto(w, "Modifica")->trigger();
    EXPECT_EQ(tasto(w, "Modifica")->text(), QStringLiteral("Conferma"));
    for (const char* nascosto : {"Aggiungi", "Elimina", "Stampa"})
        EXPECT_FALSE(tasto(w, nascosto)->isVisible()) << nascosto;
    EXPECT_EQ(base(casella(w, 1)), common::coloreLegacy(common::kColoreModifica));
    casella(w, 1)->setFocus();
    QTest::keyClicks(casella(w, 1), QStringLiteral("Rossi Mario"));
    QTest::keyClick(casella(w, 1), Qt::Key_Tab);
    // The text goes to whatever widget Tab reached, so the case does not tie the tab order to a
    // box number.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Via Roma 1"));
    tasto(w, "Modifica")->trigger();
    EXPECT_EQ(tasto(w, "Modifica")->text(), QStringLiteral("Modifica"));
    EXPECT_TRUE(tasto(w, "Aggiungi")->isVisible());
    EXPECT_EQ(nomi(), QStringList{QStringLiteral("Rossi Mario")});
    EXPECT_EQ(casella(w, 1)->text(), QStringLiteral("Rossi Mario"));
    EXPECT_TRUE(boxes.messages().isEmpty());
}

TEST_F(RubricaWindow, NamelessCardIsRefusedWhenTheNameBoxIsLeft)
{
    semina({QStringLiteral("Bianchi")});
    test::ScopedScriptedPrompter boxes;
    // A fragment of the message is enough here; its full text is compared further down.
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("senza nome"));
    RUBRICA& w = apri();
    // Keyboard focus belongs to the active window, so without this the focus checks below could
    // find no widget.
    w.activateWindow();
    tasto(w, "Aggiungi")->trigger();
    ASSERT_EQ(QApplication::focusWidget(), casella(w, 1));
    // Leaving the empty name box is what brings up the refusal, before any confirmation, and the
    // focus then returns to that box.
    QTest::keyClick(casella(w, 1), Qt::Key_Tab);
    EXPECT_EQ(boxes.messages(),
              QStringList{QString::fromUtf8("Non è consentito aggiungere una scheda senza nome.")});
    EXPECT_EQ(QApplication::focusWidget(), casella(w, 1));
    tasto(w, "Modifica")->trigger();  // "Conferma" with no name: nothing stored
    EXPECT_EQ(nomi(), QStringList{QStringLiteral("Bianchi")});
}

TEST_F(RubricaWindow, LetterButtonsJumpOrSayNoName)
{
    semina({QStringLiteral("Bianchi"), QStringLiteral("Conti")});
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Nessun nominativo con questa iniziale"));
    RUBRICA& w = apri();
    auto* k = w.findChild<QToolButton*>(QStringLiteral("BT_10"));
    ASSERT_NE(k, nullptr);
    // BT_10 is the eleventh letter, counting A as 0, and the ampersand marks K as its shortcut.
    EXPECT_EQ(k->text(), QStringLiteral("&K"));
    k->click();
    EXPECT_EQ(boxes.messages().size(), 1);
    // Bianchi and Conti both come before K, so the jump finds nothing and the first card stays
    // shown.
    EXPECT_EQ(casella(w, 1)->text(), QStringLiteral("Bianchi"));

    semina({QStringLiteral("Moro")});
    // The window is closed and opened again so that it reads the list with Moro in it. The
    // reference w is not used from here on.
    ui::unloadAll();
    QCoreApplication::processEvents();
    RUBRICA& altra = apri();
    altra.findChild<QToolButton*>(QStringLiteral("BT_10"))->click();
    EXPECT_EQ(casella(altra, 1)->text(), QStringLiteral("Moro"));
    // The count is still one, so the jump to Moro showed no message.
    EXPECT_EQ(boxes.messages().size(), 1);
}

TEST_F(RubricaWindow, GridRefusesCellsLongerThanTheirColumn)
{
    semina({QStringLiteral("Bianchi")});
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Dato troppo lungo per il campo"));
    RUBRICA& w = apri();
    auto* grid = w.findChild<ui::BoundGrid*>(QStringLiteral("DBGrid1"));
    ASSERT_NE(grid, nullptr);
    // Edits the phone cell of the first row as a user does. F2 opens an editor that takes the
    // focus, so the text and Return go to the focused widget and not to the grid, and the closing
    // event pass lets the grid finish its update.
    const auto scrivi = [&](const QString& testo) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), testo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // Sixteen digits are one more than the phone column holds.
    scrivi(QString(16, u'9'));
    EXPECT_EQ(boxes.messages(), QStringList{QStringLiteral("Dato troppo lungo per il campo")});
    // A refused cell can leave its row in editing, and cancelling it lets the next edit start from
    // the stored value.
    if (grid->isEditing())
        grid->cancelRow();
    db::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT TELAB1 FROM RUBRICA"));
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("1"));

    scrivi(QString(15, u'8'));
    EXPECT_EQ(boxes.messages().size(), 1);
    // The recordset was opened before the second edit, so it is queried again to read the new
    // phone.
    rs.requery();
    EXPECT_EQ(rs.value(0).toString(), QString(15, u'8'));
    EXPECT_EQ(casella(w, 7)->text(), QString(15, u'8'));  // the box follows the grid

    // The name limit is checked by calling the grid's hook directly: 41 characters are one too
    // many, and the handler refuses the value by setting cancel.
    ui::CellUpdate nome;
    nome.column = 0;
    nome.newValue = QString(41, u'n');
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Dato troppo lungo per il campo"));
    grid->hooks().beforeColUpdate(nome);
    EXPECT_TRUE(nome.cancel);
}

struct IbanCase { const char* id; const char* stato; const char* iban; };
// The bank parts are the same in each row and the country alone changes. An empty box counts as
// Italy, and the San Marino spellings may differ in case, spacing and abbreviation. The two digits
// after the country code are check digits that depend on it, hence IT60 but SM88.
const IbanCase kIban[] = {
    {"empty_country", "", "IT60X0542811101000000123456"},
    {"italia", "ITALIA", "IT60X0542811101000000123456"},
    {"san_marino_lower", "s. marino", "SM88X0542811101000000123456"},
    {"sanmarino", "SanMarino", "SM88X0542811101000000123456"},
};

class RubricaIban : public RubricaWindow, public ::testing::WithParamInterface<IbanCase> {};

TEST_P(RubricaIban, GeneraIbanFromTheBankBoxes)
{
    test::ScopedScriptedPrompter boxes;
    RUBRICA& w = apri();
    tasto(w, "Modifica")->trigger();
    // The IBAN takes the parts in another order than the boxes: the CIN "X" from box 13 comes
    // first, then "05428", "11101" and "000000123456", all after the country code and its check
    // digits.
    const std::pair<int, const char*> parti[] = {
        {11, "05428"}, {12, "11101"}, {13, "X"}, {14, "000000123456"}, {5, GetParam().stato}};
    for (const auto& [i, testo] : parti)
        casella(w, i)->setText(QString::fromUtf8(testo));
    w.findChild<QPushButton*>(QStringLiteral("ButtonPlus1"))->click();
    EXPECT_EQ(casella(w, 15)->text(), QString::fromUtf8(GetParam().iban));
    EXPECT_TRUE(boxes.messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Iban, RubricaIban, ::testing::ValuesIn(kIban),
                         [](const auto& info) { return std::string(info.param.id); });

// The country box entered and left empty stays empty, so the IBAN is still Italian; a CIN box
// takes one character, and a wrong part empties the IBAN with the routine's message.
TEST_F(RubricaWindow, CountryBoxLeftEmptyStaysItalianAndWrongPartsAreRefused)
{
    test::ScopedScriptedPrompter boxes;
    RUBRICA& w = apri();
    w.activateWindow();
    tasto(w, "Modifica")->trigger();
    casella(w, 1)->setText(QStringLiteral("Banca Rossi"));
    for (const auto& [i, testo] : {std::pair{11, "05428"}, {12, "11101"},
                                   {14, "000000123456"}})
        casella(w, i)->setText(QString::fromLatin1(testo));
    casella(w, 13)->setFocus();
    // Two characters are typed and the second is dropped.
    QTest::keyClicks(casella(w, 13), QStringLiteral("XY"));
    EXPECT_EQ(casella(w, 13)->text(), QStringLiteral("X"));
    // The focus goes in and out of the empty country box, so that a default filled in on either
    // move would show.
    casella(w, kCasellaStato)->setFocus();
    QTest::keyClick(casella(w, kCasellaStato), Qt::Key_Tab);
    EXPECT_EQ(casella(w, kCasellaStato)->text(), QString());
    w.findChild<QPushButton*>(QStringLiteral("ButtonPlus1"))->click();
    EXPECT_EQ(casella(w, 15)->text(), QStringLiteral("IT60X0542811101000000123456"));

    // Four digits where the CAB needs five. The IBAN worked out before must be emptied, or it
    // would stay beside parts it no longer matches.
    casella(w, 12)->setText(QStringLiteral("1110"));
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("CAB"));
    w.findChild<QPushButton*>(QStringLiteral("ButtonPlus1"))->click();
    EXPECT_EQ(casella(w, 15)->text(), QString());
    EXPECT_EQ(boxes.messages().size(), 1);
}

TEST_F(RubricaWindow, EliminaAsksThenShowsTheNextCard)
{
    semina({QStringLiteral("Bianchi"), QStringLiteral("Conti")});
    test::ScopedScriptedPrompter boxes;
    // The answers are used in this order: the first deletion is cancelled and the next two are
    // confirmed.
    boxes.expectMsgBox(ui::vbCancel, QStringLiteral("Conferma cancellazione nominativo"));
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Conferma cancellazione nominativo"));
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Conferma cancellazione nominativo"));
    RUBRICA& w = apri();
    tasto(w, "Elimina")->trigger();
    EXPECT_EQ(nomi(), QStringList({"Bianchi", "Conti"}));
    tasto(w, "Elimina")->trigger();
    EXPECT_EQ(nomi(), QStringList{QStringLiteral("Conti")});
    // Bianchi was the first card, so the one after it takes its place.
    EXPECT_EQ(casella(w, 1)->text(), QStringLiteral("Conti"));
    tasto(w, "Elimina")->trigger();
    EXPECT_EQ(nomi(), QStringList());
    // With the last card gone the box is emptied and does not keep the deleted name.
    EXPECT_EQ(casella(w, 1)->text(), QString());
}

// What was typed is kept when the window closes; opening it again brings the one instance.
TEST_F(RubricaWindow, ClosingSavesTheCardAndTheWindowIsShared)
{
    semina({QStringLiteral("Bianchi")});
    test::ScopedScriptedPrompter boxes;
    RUBRICA& w = apri();
    EXPECT_EQ(&apri(), &w);
    tasto(w, "Modifica")->trigger();
    casella(w, 4)->setText(QStringLiteral("Como"));
    // Exit comes without a "Conferma", so the city found in the table was saved by the closing
    // itself.
    tasto(w, "Exit")->trigger();
    // The closing is given its events before the shared instance is asked whether it is still
    // loaded.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui::SharedInstance<RUBRICA>::loaded());
    db::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT CITTA FROM RUBRICA"));
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("Como"));
}

}  // namespace
