/*
 * Drives the note window through its shared instance: Apri binds it to an owner and loads the
 * text, and Chiudi closes it, writing the text back only if the last Apri allowed saving. The
 * current owner and the loaded flag are static, so each test has to close the note before the next
 * one starts. The last test goes through the client card, where focus and record moves decide when
 * a note appears.
 */
#include "masterdata/clients/Postit.h"

#include "masterdata/clients/FClienti.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/SharedInstance.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace ordivo::masterdata {
namespace {

class PostitTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + "/config"));
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, POSTIT) VALUES ('C1', 'Alfa', 'di A')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, POSTIT) VALUES ('C2', 'Beta', 'di B')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C3', 'Gamma')");
    }
    void TearDown() override {
        // The note is closed and pending events are run while m_db still exists, so nothing of the
        // window outlives the database it works on.
        Postit::Chiudi();
        QApplication::processEvents();
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        test::ArchiveTest::TearDown();
    }
    QString stored(const char* codice) {
        db::Recordset rs = m_db.openRecordset("SELECT POSTIT FROM CLIENTI WHERE CODICE = ?",
                                              db::RecordsetType::Snapshot, {codice});
        // Keeps a Null apart from an empty note. The code must exist, as the row is read without
        // an eof check.
        return rs.value(0).isNull() ? "<null>" : rs.value(0).toString();
    }
    // Creates the note when none is loaded, so a test that expects no note has to ask loaded() and
    // not call this.
    Postit& note() { return ui::SharedInstance<Postit>::get(&m_db); }
    QPlainTextEdit* testo() { return note().findChild<QPlainTextEdit*>("Testo"); }
    QByteArray m_savedConfig;
};

TEST_F(PostitTest, OwnerSwitchAndSaveFlag) {
    note().Apri("C1", "", true, 9000, 6000);
    EXPECT_TRUE(Postit::Loaded);
    EXPECT_EQ(testo()->toPlainText(), "di A");
    // Typed while saving was allowed, yet the switch to C2 drops it: changing owner does not save,
    // only closing does.
    testo()->setPlainText("perso");
    // The third argument is the save flag. False here makes the later Chiudi discard "scartato",
    // while the same steps with true store "nuova".
    note().Apri("C2", "", false, 9000, 6000);  // another owner: what was typed is gone
    EXPECT_EQ(Postit::CodCli, "C2");
    EXPECT_EQ(testo()->toPlainText(), "di B");
    testo()->setPlainText("scartato");
    Postit::Chiudi();  // the caller was editing this client: nothing written
    QApplication::processEvents();
    EXPECT_EQ(stored("C1"), "di A");
    EXPECT_EQ(stored("C2"), "di B");
    note().Apri("C2", "", true, 9000, 6000);
    testo()->setPlainText("nuova");
    Postit::Chiudi();
    QApplication::processEvents();
    EXPECT_EQ(stored("C2"), "nuova");
}

TEST_F(PostitTest, AnOwnerThatCannotBeReadGetsNoOtherOwnersText) {
    note().Apri("C1", "", true, 9000, 6000);
    testo()->setPlainText("di A cambiata");
    // The failed Apri leaves C1's text on screen with saving requested. Closing must then write
    // nothing, or that text would go to an owner it was not opened for.
    note().Apri("C9", "", true, 9000, 6000);  // no such client: the box keeps its text
    EXPECT_EQ(testo()->toPlainText(), "di A cambiata");
    Postit::Chiudi();
    QApplication::processEvents();
    EXPECT_EQ(stored("C1"), "di A");  // never written into the previous owner's row
}

TEST_F(PostitTest, TheCardOpensANoteOnArrivalButNotAtLoad) {
    test::ScopedScriptedPrompter boxes;
    FClienti card(&m_db);
    card.show();
    EXPECT_FALSE(ui::SharedInstance<Postit>::loaded());  // Alfa's note waits at load
    // The focus events are built by hand because the reason is what matters: window activation
    // must not open the note, a Tab into the code box must.
    QFocusEvent attivazione(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(card.TxtFld(0), &attivazione);  // nor does the window coming forward
    EXPECT_FALSE(ui::SharedInstance<Postit>::loaded());
    QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(card.TxtFld(0), &tab);  // tabbing into the code box on the first client
    ASSERT_TRUE(ui::SharedInstance<Postit>::loaded());
    EXPECT_EQ(Postit::CodCli, "C1");
    // Moving to C2 shows that client's note through the same shared instance.
    card.findChild<QToolButton*>("DtCliNext")->click();
    ASSERT_TRUE(ui::SharedInstance<Postit>::loaded());
    EXPECT_EQ(Postit::CodCli, "C2");
    EXPECT_EQ(testo()->toPlainText(), "di B");
    EXPECT_TRUE(note().isVisible());
    // C3 was inserted without POSTIT, and its Null note makes the card close the window instead of
    // showing it blank.
    card.findChild<QToolButton*>("DtCliNext")->click();  // Gamma has none: the note closes
    QApplication::processEvents();
    EXPECT_FALSE(ui::SharedInstance<Postit>::loaded());
}

}  // namespace
}  // namespace ordivo::masterdata
