/*
 * Drives the window holding the terms between one client and its firms through its real widgets,
 * then reads CLIDITT back with SQL to see what was saved. The tests share one archive with client
 * C1, firms D1 and D2 and a single relation C1/D2, so a row count of 1 means that nothing was
 * added. The window is a shared instance that win() creates on demand and TearDown unloads.
 * Message boxes are scripted and must be queued before the click that raises them. Adding and
 * modifying are both confirmed by triggering Aggiungi again, while Exit abandons them.
 */
#include "masterdata/clients/CLIDITT.h"

#include "common/ProgramState.h"

#include "masterdata/clients/FClienti.h"
#include "masterdata/clients/Postit.h"

#include "CardArchiveTest.h"
#include "reports/FpreviewReport.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace ordivo::masterdata {
namespace {

// The fixture keeps D1 without a relation on purpose: it is the firm left to add, to paste onto or
// to create as missing. Tests that need it related insert the row themselves.
class CLIDITTTest : public CardArchiveTest {
protected:
    void SetUp() override {
        CardArchiveTest::SetUp();
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Alfa')");
        // FIDOBASE is given to D1 only, so 1500 appearing in a new relation can come from nowhere
        // but the chosen firm.
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC, FIDOBASE) VALUES ('D1', 'Uno', 1500)");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('D2', 'Due')");
        m_db.execute("INSERT INTO MODPAGAM (COD, DES) VALUES ('RD', 'Rimessa')");
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, PAGAM, SCONTOTESTO, CODINT) "
                     "VALUES ('C1', 'D2', 'RD', '10+5', 'K')");
    }
    void TearDown() override {
        // The loaded() check matters because win() would create a window just to close it. Closing
        // comes before unloading, and both before the base class takes the archive down, since
        // window and note work on m_db. processEvents then lets pending events run while the
        // archive is still there.
        if (ui::SharedInstance<CLIDITT>::loaded()) win().close();
        ui::SharedInstance<CLIDITT>::unload();
        Postit::Chiudi();
        QApplication::processEvents();
        m_card.reset();
        CardArchiveTest::TearDown();
    }
    CLIDITT& win() { return ui::SharedInstance<CLIDITT>::get(&m_db); }
    // The name is the widget's object name and must match exactly: findChild gives null for an
    // unknown one, and the tests use the result directly.
    template <typename T> T* w(const char* name) { return win().findChild<T*>(name); }
    void key(const char* name) { w<QAction>(name)->trigger(); }
    // Reads the first column of the first row, past the window, so it shows what reached the
    // archive. A query without rows gives a null QVariant, which isNull() cannot tell from a NULL
    // field and toInt() turns into 0.
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    std::unique_ptr<FClienti> m_card;
};

TEST_F(CLIDITTTest, OpenedFromTheCardOnTheFirstRelatedFirm) {
    test::ScopedScriptedPrompter boxes;
    m_card = std::make_unique<FClienti>(&m_db);
    // Goes through the client card's own menu action, so the step that hands the card's client to
    // the window is covered too. The other tests call ApriQui directly.
    m_card->findChild<QAction*>("RelazioneCliDit")->trigger();
    ASSERT_TRUE(win().isVisible());
    EXPECT_EQ(win().windowTitle(), "Gestione relazioni tra [Alfa] e le ditte");
    EXPECT_EQ(w<QLineEdit>("txtFields_3")->text(), "10+5");
    EXPECT_EQ(w<QComboBox>("DBCombo1")->currentText(), "Rimessa");
    // The fields open read-only: editing has to be started with Aggiungi or Modifica.
    EXPECT_TRUE(w<QLineEdit>("txtFields_3")->isReadOnly());
    EXPECT_FALSE(w<QCheckBox>("ChkTrasp")->isChecked());
    EXPECT_FALSE(w<QLineEdit>("txtFields_14")->isEnabled());
}

TEST_F(CLIDITTTest, AddARelationThenRefuseAFailingSave) {
    test::ScopedScriptedPrompter boxes;
    win().ApriQui("C1", "", 0);
    // The first trigger only enters adding mode and renames the action to Conferma; the next one
    // saves. The action's text is therefore how these tests tell which mode the window is in.
    key("Aggiungi");
    EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Conferma");
    auto* ditte = w<QComboBox>("DbCmbFld");
    ASSERT_EQ(ditte->count(), 1);  // D2 has its relation already
    ditte->setCurrentIndex(0);
    w<QPushButton>("Command1")->click();
    EXPECT_EQ(w<QLineEdit>("txtFields_11")->text(), "1500");
    EXPECT_EQ(w<QLineEdit>("txtFields_1")->text(), "-");
    w<QLineEdit>("txtFields_0")->setText("  ab");
    // setText does not emit editingFinished, so the signal is sent by hand to run the tidying done
    // on leaving a field. Here "  ab" loses its leading blanks and becomes "AB"; below, "5,50"
    // becomes "5,5", with the comma as decimal sign.
    emit w<QLineEdit>("txtFields_0")->editingFinished();
    EXPECT_EQ(w<QLineEdit>("txtFields_0")->text(), "AB");
    w<QLineEdit>("txtFields_8")->setText("5,50");
    emit w<QLineEdit>("txtFields_8")->editingFinished();
    EXPECT_EQ(w<QLineEdit>("txtFields_8")->text(), "5,5");
    // A text longer than its field is refused by the engine: the values stay for correcting.
    w<QLineEdit>("txtFields_15")->setText(QString(40, u'I'));
    boxes.expectMsgBox(ui::vbOK, "Errore di inserimento: ");
    key("Aggiungi");
    // A refused save must leave the window in adding mode with the typed values in place, and the
    // count still at the fixture's one row. Correcting the long field is then enough to confirm
    // again.
    EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Conferma");
    EXPECT_EQ(w<QLineEdit>("txtFields_0")->text(), "AB");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM CLIDITT").toInt(), 1);
    w<QLineEdit>("txtFields_15")->setText("IT00");
    w<QCheckBox>("ChkTrasp")->click();
    // "x" is not a number, yet the save goes through and TRASPORTO_PERC reads as 0 below. The box
    // is clicked first because the field starts disabled while it is unchecked.
    w<QLineEdit>("txtFields_14")->setText("x");
    key("Aggiungi");
    EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Aggiungi");
    EXPECT_EQ(stored("SELECT CODINT FROM CLIDITT WHERE CODDIT = 'D1'").toString(), "AB");
    // Typed as "5,50" with a comma, the commission must reach the archive as the number 5.5.
    EXPECT_DOUBLE_EQ(stored("SELECT PROVAGE FROM CLIDITT WHERE CODDIT = 'D1'").toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(stored("SELECT TRASPORTO_PERC FROM CLIDITT WHERE CODDIT = 'D1'").toDouble(), 0.0);
    // The test never touches the payment, and still the new relation ends up with RD.
    EXPECT_EQ(stored("SELECT PAGAM FROM CLIDITT WHERE CODDIT = 'D1'").toString(), "RD");
}

TEST_F(CLIDITTTest, PasteDeleteAndPrint) {
    test::ScopedScriptedPrompter boxes;
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODINT) VALUES ('C1', 'D1', '*#*')");
    // D2 is named explicitly because it is the source of the copy; D1, inserted just above, is the
    // relation that receives it.
    win().ApriQui("C1", "D2", 0);
    EXPECT_EQ(w<QLineEdit>("txtFields_3")->text(), "10+5");
    w<QPushButton>("btCopiaRel")->click();
    EXPECT_TRUE(w<QRadioButton>("OptIncolla_1")->isChecked());
    // This box brings the discount text into the paste. The test that creates missing relations
    // does not tick it, and there SCONTOTESTO stays NULL.
    w<QCheckBox>("ChkIncolla_0")->setChecked(true);
    boxes.expectMsgBox(ui::vbOK, "Copia completata");
    w<QPushButton>("PulsIncolla_1")->click();
    EXPECT_EQ(stored("SELECT SCONTOTESTO FROM CLIDITT WHERE CODDIT = 'D1'").toString(), "10+5");
    EXPECT_EQ(stored("SELECT CODINT FROM CLIDITT WHERE CODDIT = 'D1'").toString(), "");

    ASSERT_TRUE(QFile::copy(ORDIVO_SOURCE_DIR "/resources/reports/Clidit.rpt",
                            settings::PathProgramma + "Clidit.rpt"));
    QString formula, titolo;
    // The timer is armed before the print is triggered because its callback can run only inside an
    // event loop, and formula and titolo are checked as soon as trigger() returns. It reads the
    // preview while it is open, then clicks Puls so that the print can finish.
    QTimer::singleShot(0, [&] {
        auto& anteprima = reports::FpreviewReport::instance();
        formula = anteprima.Rpt()->layout().selectionFormula;
        titolo = reports::FpreviewReport::state().TitoloReport;
        anteprima.findChild<QPushButton*>("Puls")->click();
    });
    win().findChild<QAction*>("MnStaRel")->trigger();
    // The print is limited to the client and to the firm on show, D2, although C1 now has two
    // relations. The text is compared exactly, spaces included.
    EXPECT_EQ(formula, "{CLIDITT.CODCLI} = 'C1' AND {CLIDITT.CODDIT}='D2'");
    EXPECT_EQ(titolo, "Stampa situazione cliente/ditte");

    // A rule for the same client and firm is added to prove that deleting the relation takes its
    // rules along. Afterwards the only row left in CLIDITT is D1's.
    m_db.execute("INSERT INTO REGOLE (COD_CLIENTE, COD_DITTA) VALUES ('C1', 'D2')");
    boxes.expectMsgBox(ui::vbYes, "Eliminare la relazione con la ditta corrente ?");
    win().findChild<QAction*>("MnEliRel")->trigger();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM CLIDITT").toInt(), 1);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM REGOLE").toInt(), 0);
}


TEST_F(CLIDITTTest, UnknownClientShowsNothing) {
    win().ApriQui("", "", 0);
    // C9 is not in CLIENTI, so the call has to end without showing the window.
    win().ApriQui("C9", "", 0);
    EXPECT_FALSE(win().isVisible());
}

TEST_F(CLIDITTTest, TreeNodesAndAgentUser) {
    test::ScopedScriptedPrompter boxes;
    win().ApriQui("C1", "", 0);
    auto* albero = w<QTreeWidget>("Trv");
    QTreeWidgetItem* radice = albero->topLevelItem(0);
    ASSERT_EQ(radice->childCount(), 3);
    EXPECT_EQ(radice->text(0), "Tabelle e utilità");
    emit albero->itemClicked(radice, 0);  // nothing
    QStringList aperte;
    // The hook is static and the lambda holds a reference to the local list, so it is set back to
    // null before the test ends. Otherwise a later click on the node would write into a list that
    // no longer exists.
    CLIDITT::ApriRegole = [&aperte](const QString& c, const QString& d) { aperte << c + "/" + d; };
    emit albero->itemClicked(radice->child(2), 0);
    EXPECT_EQ(aperte, QStringList({"C1/D2"}));
    // The same click as before is now refused with a message, and the final size of 1 proves that
    // the hook was not called a second time.
    common::Login.UtenteLimitato = true;
    boxes.expectMsgBox(ui::vbOK, "Accesso non consentito.");
    emit albero->itemClicked(radice->child(2), 0);
    m_db.execute("UPDATE CLIDITT SET PROVAGE = 3.3");
    // Reopened so that the window reads the new commission and the limited user. key() and w()
    // look in win(), so this relies on Nuova leaving its window as the shared instance.
    CLIDITT::Nuova(&m_db).ApriQui("C1", "", 0);
    key("Modifica");
    EXPECT_EQ(w<QLineEdit>("txtFields_8")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(w<QLineEdit>("txtFields_8")->isReadOnly());
    // text() returns the real content whatever the echo mode, so the value is still held by the
    // field and only its display is masked.
    EXPECT_EQ(w<QLineEdit>("txtFields_8")->text(), "3,3");
    key("Exit");
    common::Login.UtenteLimitato = false;
    CLIDITT::ApriRegole = nullptr;
    EXPECT_EQ(aperte.size(), 1);
}

// An agent's user sees the commissions as asterisks whatever the style, also while modifying.
TEST_F(CLIDITTTest, AgentUserSeesCommissionsAsAsterisksOnEveryStyle) {
    test::ScopedScriptedPrompter boxes;
    const QString stile = QApplication::style()->name();
    // The style and the login are global to the process, so the guard puts both back however the
    // test is left.
    const auto ripristina = qScopeGuard([&] {
        QApplication::setStyle(stile);
        common::Login.UtenteLimitato = false;
    });
    common::Login.UtenteLimitato = true;
    m_db.execute("UPDATE CLIDITT SET PROVAGE = 3.3, PROVSUB = 12.25");
    // In Qt the style picks the password character, so the check is repeated for each style
    // installed on the machine; the style's name is added to a failure for that reason.
    for (const QString& nome : QStyleFactory::keys()) {
        QApplication::setStyle(nome);
        CLIDITT::Nuova(&m_db).ApriQui("C1", "", 0);
        auto* barra = w<QToolBar>("Toolbar1");
        // Uses the toolbar button with a real mouse click, where the other tests trigger the
        // action.
        QTest::mouseClick(barra->widgetForAction(w<QAction>("Modifica")), Qt::LeftButton);
        EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Conferma") << nome.toStdString();
        // displayText() is what the user sees, one asterisk per character: "3,3" gives three and
        // "12,25" gives five.
        EXPECT_EQ(w<QLineEdit>("txtFields_8")->displayText(), "***") << nome.toStdString();
        EXPECT_EQ(w<QLineEdit>("txtFields_9")->displayText(), "*****") << nome.toStdString();
        key("Exit");
    }
}

TEST_F(CLIDITTTest, ChangeForAllFirmsAndCreateMissing) {
    test::ScopedScriptedPrompter boxes;
    win().ApriQui("C1", "", 0);
    w<QPushButton>("btCambia1")->click();
    auto* campo = w<QComboBox>("Combo1");
    campo->setCurrentIndex(2);
    // Changing the index from code does not emit activated, which Qt reserves for the user's
    // choice, so it is sent by hand. It is what brings up the TextCambia field.
    emit campo->activated(2);
    EXPECT_FALSE(w<QLineEdit>("TextCambia")->isHidden());
    // The quote checks that the typed value survives the trip into SQL. It must come back
    // unchanged both from the archive and in the field on screen.
    w<QLineEdit>("TextCambia")->setText("IT'60");
    boxes.expectMsgBox(ui::vbYes, "Sicuro di voler eseguire il cambiamento per tutte le ditte?");
    w<QPushButton>("EseguiCambia")->click();
    EXPECT_EQ(stored("SELECT IBAN FROM CLIDITT").toString(), "IT'60");
    EXPECT_EQ(w<QLineEdit>("txtFields_15")->text(), "IT'60");

    w<QPushButton>("btCopiaRel")->click();
    // With this option the paste also creates the relations that do not exist yet: D1 had none and
    // now has one, with D2's payment, and the grid goes from one row to two.
    w<QRadioButton>("OptIncolla_2")->setChecked(true);
    boxes.expectMsgBox(ui::vbOK, "Copia completata");
    w<QPushButton>("PulsIncolla_1")->click();
    EXPECT_EQ(stored("SELECT PAGAM FROM CLIDITT WHERE CODDIT = 'D1'").toString(), "RD");
    EXPECT_TRUE(stored("SELECT SCONTOTESTO FROM CLIDITT WHERE CODDIT = 'D1'").isNull());
    EXPECT_EQ(w<ui::BoundGrid>("grdDataGrid")->model()->rowCount(), 2);
}

TEST_F(CLIDITTTest, TheRelationsNoteOpensByItselfAndEscDropsAnEdit) {
    test::ScopedScriptedPrompter boxes;
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT) VALUES ('C1', 'D1')");
    m_db.execute("UPDATE CLIDITT SET POSTIT = 'ricordare' WHERE CODDIT = 'D2'");
    win().ApriQui("C1", "D2", 0);
    EXPECT_TRUE(ui::SharedInstance<Postit>::loaded());
    EXPECT_TRUE(w<QPushButton>("BtPostIt")->isEnabled());
    win().ApriQui("C1", "D1", 0);  // the same window, another firm without a note
    // Moving to a firm without a note must also unload the one left open, or D2's note would stay
    // beside D1's terms.
    EXPECT_FALSE(ui::SharedInstance<Postit>::loaded());
    key("Modifica");
    w<QLineEdit>("txtFields_3")->setText("99");
    // Sent to the window as a key press: Esc both closes it and abandons the edit, so "99" never
    // reaches the archive.
    QTest::keyClick(&win(), Qt::Key_Escape);
    EXPECT_FALSE(win().isVisible());
    EXPECT_TRUE(stored("SELECT SCONTOTESTO FROM CLIDITT WHERE CODDIT = 'D1'").isNull());
}

TEST_F(CLIDITTTest, PickingAPriceListWhileModifyingAndExitDropsIt) {
    test::ScopedScriptedPrompter boxes;
    m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, CD_DITTA) VALUES ('L1', 'Listino uno', '')");
    // This list belongs to D1 while the relation shown is D2's, so it must be left out and only L1
    // is offered.
    m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, CD_DITTA) VALUES ('L2', 'Altra ditta', 'D1')");
    m_db.execute("UPDATE CLIDITT SET ID_LISTINO = 'SPARITO'");
    win().ApriQui("C1", "", 0);
    auto* listini = w<QComboBox>("DbCmbList");
    ASSERT_EQ(listini->count(), 1);
    EXPECT_EQ(listini->currentIndex(), -1);  // a list no longer offered: empty, and kept
    EXPECT_FALSE(listini->isEnabled());
    key("Modifica");
    listini->setCurrentIndex(0);
    emit listini->activated(0);
    // Leaving without confirming keeps the old code, even though it matches no list any more. The
    // second half repeats the same pick with Aggiungi, and only then is L1 stored.
    key("Exit");
    EXPECT_EQ(stored("SELECT ID_LISTINO FROM CLIDITT").toString(), "SPARITO");
    CLIDITT::Nuova(&m_db).ApriQui("C1", "", 0);
    key("Modifica");
    w<QComboBox>("DbCmbList")->setCurrentIndex(0);
    emit w<QComboBox>("DbCmbList")->activated(0);
    key("Aggiungi");
    EXPECT_EQ(stored("SELECT ID_LISTINO FROM CLIDITT").toString(), "L1");
}

// A client's first terms: the chosen firm's lists are offered before anything is saved.
TEST_F(CLIDITTTest, ChoosingTheFirmOfANewRelationFillsThePriceLists) {
    test::ScopedScriptedPrompter boxes;
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'Nuovo')");
    m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, CD_DITTA) VALUES ('L1', 'Listino uno', 'D1')");
    m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, CD_DITTA) VALUES ('L2', 'Listino due', 'D2')");
    win().ApriQui("C2", "", 0);
    auto* listini = w<QComboBox>("DbCmbList");
    EXPECT_EQ(listini->count(), 0);  // no firm yet
    key("Aggiungi");
    auto* ditte = w<QComboBox>("DbCmbFld");
    // C2 has no relations, so both firms are on offer and the right one is found by name rather
    // than by position.
    ditte->setCurrentIndex(ditte->findText("Uno"));
    w<QPushButton>("Command1")->click();
    ASSERT_EQ(listini->count(), 1);
    EXPECT_EQ(listini->itemText(0), "Listino uno");
    EXPECT_TRUE(listini->isEnabled());
    listini->setCurrentIndex(0);
    emit listini->activated(0);
    key("Aggiungi");
    EXPECT_EQ(stored("SELECT ID_LISTINO FROM CLIDITT WHERE CODCLI = 'C2'").toString(), "L1");
}

TEST_F(CLIDITTTest, ChooseWithoutAFirmThenConfirmWritesNothing) {
    test::ScopedScriptedPrompter boxes;
    win().ApriQui("C1", "", 0);
    key("Aggiungi");
    EXPECT_FALSE(w<QWidget>("Frameditte")->isHidden());
    // No firm has been picked. The panel closes but adding mode stays on, and the confirmation
    // that follows ends it without inserting a row, going back to D2's terms.
    w<QPushButton>("Command1")->click();
    EXPECT_TRUE(w<QWidget>("Frameditte")->isHidden());
    EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Conferma");
    key("Aggiungi");
    EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Aggiungi");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM CLIDITT").toInt(), 1);
    EXPECT_EQ(w<QLineEdit>("txtFields_3")->text(), "10+5");
}

}  // namespace
}  // namespace ordivo::masterdata
