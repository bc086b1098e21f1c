/*
 * Drives the currency window and the size window through their own widgets on the fixture's
 * archive, then reads the tables back with SQL. Apri and RichiestaTaglia come back only when the
 * window has closed, so a test first queues its user actions with whenShown and then opens the
 * window. The queued actions have to end by closing it. Message boxes are scripted in m_boxes just
 * before the action that raises them, and typed values, captions and stored rows are compared
 * afterwards.
 */
#include "masterdata/codetables/FTabValuta.h"
#include "masterdata/codetables/TabTaglie.h"

#include "platform/ui/GridTestRows.h"
#include "platform/ui/GridTyping.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/mail/Desktop.h"
#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace ordivo::masterdata {
namespace {

class RecordingDesktop : public mail::Desktop {
public:
    // The address is kept and success reported, so the caller carries on as if the page had
    // opened.
    bool openUrl(const QUrl& url) override { opened << url; return true; }
    bool composeMail(const mail::MailMessage&) override { return true; }
    QList<QUrl> opened;
};

class CurrencySizeWindowsTest : public test::ArchiveTest {
protected:
    // The table is emptied first because the tests address grid rows by number: Euro is row 0,
    // Lire row 1 and Dollaro row 2. One has the fixed type with a rate other than 1 and one the
    // variable type, which decides whether the rate can be edited.
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_db.execute("DELETE FROM VALUTE");
        m_db.execute("INSERT INTO VALUTE (VALUTA, TIPO, CONV, NDEC, RIF) VALUES "
                     "('Euro', 'F', 1, 2, True)");
        m_db.execute("INSERT INTO VALUTE (VALUTA, TIPO, CONV, NDEC, RIF) VALUES "
                     "('Lire', 'F', 1936.27, 0, False)");
        m_db.execute("INSERT INTO VALUTE (VALUTA, TIPO, CONV, NDEC, RIF) VALUES "
                     "('Dollaro', 'V', 0.9, 2, False)");
    }
    // Gives the first field of the first row. With no row it gives an invalid QVariant, which
    // converts to an empty string or 0, so a missing row fails the comparison instead of reading
    // past the end.
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    template <class W>
    static void whenShown(W& window, const std::function<void()>& act) {
        // A zero timer fires once an event loop runs, which here is the one of the window's
        // opening call. The window is also the context object, so the action is dropped if the
        // window is destroyed first.
        QTimer::singleShot(0, &window, act);
    }
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(CurrencySizeWindowsTest, CurrencyEditedRenamedAndFixedRateLocked) {
    // This customer refers to the currency by its name, so it shows whether a rename is carried
    // over to the rows that use it.
    m_db.execute("INSERT INTO CLIENTI (CODICE, VALUTA) VALUES ('C1', 'Dollaro')");
    FTabValuta window(&m_db);
    auto key = [&](const char* k) { return window.findChild<QAction*>(k); };
    auto edit = [&](const char* name) { return window.findChild<QLineEdit*>(name); };
    auto* grid = window.findChild<ui::BoundGrid*>("DBGrid1");
    whenShown(window, [&] {
        EXPECT_EQ(test::shownCell(*grid, 0, 0), "R");
        EXPECT_EQ(window.findChild<QLabel*>("LValPrin")->text(), "Euro");
        EXPECT_FALSE(window.findChild<QGroupBox*>("FrmEdit")->isVisible());
        grid->setCurrentIndex(grid->model()->index(1, 0));  // Lire, fixed rate
        key("Modifica")->trigger();
        // The same two actions serve both modes: during an edit Aggiungi confirms and Elimina
        // cancels. The caption therefore tells which mode the window is in.
        EXPECT_EQ(key("Aggiungi")->text(), "Conferma");
        EXPECT_FALSE(edit("txtConv")->isEnabled());
        key("Elimina")->trigger();  // Annulla
        grid->setCurrentIndex(grid->model()->index(2, 0));  // Dollaro, variable
        key("Modifica")->trigger();
        EXPECT_TRUE(edit("txtConv")->isEnabled());
        edit("TxtDescr")->setText("USD");
        // The label follows the name while it is being typed, before anything is confirmed.
        EXPECT_EQ(window.findChild<QLabel*>("LConv")->text(), "1 USD");
        edit("txtConv")->setText("0");
        m_boxes.expectMsgBox(ui::vbOK, "non puo' essere nullo");
        key("Aggiungi")->trigger();
        EXPECT_EQ(edit("TxtDescr")->text(), "USD");  // the edit stays open as typed
        // The rate is typed with a decimal comma and must be stored as the number 0.92.
        edit("txtConv")->setText("0,92");
        key("Aggiungi")->trigger();
        EXPECT_EQ(key("Aggiungi")->text(), "Aggiungi");
        key("Aggiungi")->trigger();  // a new one, starting from the current values
        EXPECT_EQ(edit("TxtDescr")->text(), "USD");
        // The stored name is "Lire", so the clash is found although the case differs.
        edit("TxtDescr")->setText("lire");  // taken: refused, nothing typed is lost
        m_boxes.expectMsgBox(ui::vbOK, "Non e' stato possibile validare le modifiche");
        key("Aggiungi")->trigger();
        EXPECT_EQ(key("Aggiungi")->text(), "Conferma");
        // Gives up the refused currency, which is why the table still counts three rows at the
        // end: Euro, Lire and USD.
        key("Elimina")->trigger();
        key("Exit")->trigger();
    });
    window.Apri();
    EXPECT_DOUBLE_EQ(stored("SELECT CONV FROM VALUTE WHERE VALUTA='USD'").toDouble(), 0.92);
    EXPECT_EQ(stored("SELECT VALUTA FROM CLIENTI").toString(), "USD");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM VALUTE").toInt(), 3);
}

TEST_F(CurrencySizeWindowsTest, HelpOpensThePdfManualWhenPresent) {
    RecordingDesktop desktop;
    // Declared after the recorder it refers to, so it is destroyed before it.
    mail::ScopedDesktop use(desktop);
    // Both manuals exist as empty files at first, so the first Help has to choose between them.
    // The second one runs after the PDF has been removed and must fall back to the other page.
    for (const char* page : {"manuale.htm", "manuale.pdf"}) {
        QFile f(programFolder() + "/" + page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FTabValuta window(&m_db);
    whenShown(window, [&] {
        window.findChild<QAction*>("Help")->trigger();
        QFile::remove(programFolder() + "/manuale.pdf");
        window.findChild<QAction*>("Help")->trigger();
        window.findChild<QAction*>("Exit")->trigger();
    });
    window.Apri();
    // Fatal on purpose: the two lines below index the list.
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_TRUE(desktop.opened[0].toLocalFile().endsWith("/manuale.pdf"));
    EXPECT_TRUE(desktop.opened[1].toLocalFile().endsWith("/manuale.htm"));
}

TEST_F(CurrencySizeWindowsTest, SizeRequestReturnsTheCurrentRow) {
    // The same window object is opened three times, so an answer kept from an earlier opening
    // would be noticed.
    TabTaglie window(&m_db);
    auto* grid = window.findChild<ui::BoundGrid*>("DBGrid1");
    whenShown(window, [&] { window.findChild<QPushButton*>("Command1")->click(); });
    EXPECT_EQ(window.RichiestaTaglia(), "");  // empty table

    m_db.execute("INSERT INTO TAGLIE (IDTAGLIA, T01) VALUES ('CONF', 'S')");
    m_db.execute("INSERT INTO TAGLIE (IDTAGLIA, T01) VALUES ('NUM', '40')");
    whenShown(window, [&] {
        EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "T0 2");
        EXPECT_EQ(grid->model()->headerData(10, Qt::Horizontal).toString(), "T 10");
        // Column 0 is the code and column 1 is T01, so column 2 is T02, here in row NUM. The text
        // has eleven characters; the final "+" is cut and "EXTRALARGE" is stored.
        QLineEdit* editor = test::typeInto(*grid, 1, 2, "EXTRALARGE+");  // T02 holds 10
        ASSERT_NE(editor, nullptr);
        test::press(editor, Qt::Key_Return);
        m_boxes.expectMsgBox(ui::vbOK, "Non si può inserire una taglia con codice nullo");
        // Clearing the code of row CONF is refused with the box scripted above. cancelRow then
        // drops the edit, and the count below finds CONF still there.
        editor = test::typeInto(*grid, 0, 0, "");
        ASSERT_NE(editor, nullptr);
        test::press(editor, Qt::Key_Return);
        grid->cancelRow();
        grid->setCurrentIndex(grid->model()->index(1, 0));
        window.findChild<QPushButton*>("Command1")->click();
    });
    EXPECT_EQ(window.RichiestaTaglia(), "NUM");
    EXPECT_EQ(stored("SELECT T02 FROM TAGLIE WHERE IDTAGLIA='NUM'").toString(), "EXTRALARGE");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM TAGLIE WHERE IDTAGLIA='CONF'").toInt(), 1);

    // A row typed on the new-row line is stored when the window closes.
    whenShown(window, [&] {
        // The last line of the grid is the empty one for new rows: with two rows stored it has
        // index 2.
        const int newRow = grid->model()->rowCount() - 1;
        QLineEdit* editor = test::typeInto(*grid, newRow, 0, "BAMB");
        ASSERT_NE(editor, nullptr);
        test::press(editor, Qt::Key_Tab);
        window.findChild<QPushButton*>("Command1")->click();
    });
    window.Apri();  // a plain opening after a request hands nothing back
    EXPECT_EQ(stored("SELECT COUNT(*) FROM TAGLIE WHERE IDTAGLIA='BAMB'").toInt(), 1);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM TAGLIE").toInt(), 3);
}

}  // namespace
}  // namespace ordivo::masterdata
