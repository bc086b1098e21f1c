/*
 * Drives the customer card through its own widgets against a small archive and checks both what
 * the card shows and what is left in the tables. Each test starts from the three clients of SetUp,
 * and the card is built at the first card() call, so changes to the archive or to the login made
 * before that call decide what it loads. Keys and named actions go in; captions, box texts and SQL
 * read-backs come out. Message boxes are announced to a scripted prompter before the step that
 * raises them. Modal dialogs are worked by a zero-delay timer queued beforehand, because the call
 * that opens one returns only when the dialog closes.
 */
#include "masterdata/clients/FClienti.h"

#include "masterdata/clients/FClientiLogicElenco.h"
#include "masterdata/clients/Ricer.h"

#include "common/ProgramState.h"
#include "support/ArchiveFixture.h"
#include "support/PianifDettRecorder.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/mail/Desktop.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include "platform/ui/WindowRegistry.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace ordivo::masterdata {
namespace {

class FClientiTest : public test::ArchiveTest {
protected:
    // The base fixture goes first, since m_dir and m_db, used by the lines after it, belong to it.
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        // Settings found through XDG_CONFIG_HOME now land inside the fixture's directory, so the
        // recent list starts without entries from the user's own configuration. This has to happen
        // before a card is built.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + "/config"));
        // The names sort in the same order as the codes, and only Alfa carries a group sign. Tests
        // that count positions or expect 00000004 as the next free code rely on exactly these
        // three rows.
        cliente("00000001", "Alfa", "G");
        cliente("00000002", "Beta");
        cliente("00000003", "Gamma");
    }
    void TearDown() override {
        // The card holds a pointer to m_db and may still use the settings folder, so it goes
        // before both the variable and the base fixture are put back.
        m_card.reset();
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        test::ArchiveTest::TearDown();
    }
    // An empty insegna is stored as NULL, not as an empty text. FailOnError makes a refused row
    // show up here and not later as a puzzling card.
    void cliente(const QString& codice, const QString& ragSoc, const QString& insegna = {}) {
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, INSEGNA) VALUES (?, ?, ?)",
                     db::ExecuteMode::FailOnError,
                     {codice, ragSoc, insegna.isEmpty() ? QVariant() : QVariant(insegna)});
    }
    // Built on demand and then reused. After m_card.reset() the next call loads a new card from
    // the archive as it stands at that moment, which the lamp and activity tests depend on.
    FClienti& card() {
        if (!m_card) m_card = std::make_unique<FClienti>(&m_db);
        return *m_card;
    }
    QAction* key(const char* name) { return card().findChild<QAction*>(name); }
    QString caption() { return card().findChild<QLabel*>("DtCliCaption")->text(); }
    QString shownName() { return card().TxtRagSoc()->text(); }
    // Gives the first column of the first row. Without a row it returns an invalid QVariant, whose
    // isNull() is true, whose toString() is empty and whose toInt() is 0.
    QVariant stored(const QString& sql, const QVariantList& p = {}) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, p);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // The key goes to the card itself, whichever box has the focus, so what is tested is the
    // card's own key handling.
    void press(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(&card(), Qt::Key(k), m);
    }

    QByteArray m_savedConfig;
    // Declared in this class, while the database belongs to the base class, so the card would be
    // destroyed before it even without the reset in TearDown.
    std::unique_ptr<FClienti> m_card;
};

TEST_F(FClientiTest, LoadsOrderedByNameOnTheFirstClient) {
    EXPECT_EQ(card().windowTitle(), "Clienti - ordinati per Ragione Sociale");
    EXPECT_EQ(caption(), "Cliente N. 1");
    EXPECT_EQ(shownName(), "Alfa");
    EXPECT_EQ(key("Aggiungi")->text(), "Aggiungi");
    EXPECT_TRUE(key("Elimina")->isEnabled());
    EXPECT_TRUE(key("Stampa")->isEnabled());
    EXPECT_TRUE(key("Testi")->isEnabled());        // the correspondence list
    EXPECT_FALSE(key("InvioTesti")->isEnabled());  // the wizard's hook is not set here
    EXPECT_TRUE(card().TxtRagSoc()->isReadOnly());
    // The first client shown is the newest of the recent list.
    settings::UserStore store = settings::UserStore::forCurrentUser();
    // An entry is the code and the name joined by a bar. Loading the card is enough to record it;
    // no key has been pressed yet.
    EXPECT_EQ(store.value(kSezioneRecenti, "Pos0"), "00000001|Alfa");
}

// A name longer than its box is read from its start, on the first client and on the next one.
TEST_F(FClientiTest, ALongNameShowsItsStart) {
    m_db.execute("UPDATE CLIENTI SET RAGSOC='Alfa Bottega Alimentare Unique Aurora di Rossi Anna', "
                 "INDIR='Via delle Botteghe Artigiane del Centro Storico 120' WHERE CODICE='00000001'");
    m_db.execute("UPDATE CLIENTI SET RAGSOC='Beta Forniture Alberghiere e Ristorazione Collettiva' "
                 "WHERE CODICE='00000002'");
    // Narrow on purpose: the names must not fit their box. The ASSERT_GT below confirms it, for in
    // a box wide enough the start would show wherever the cursor stood.
    card().resize(400, 700);
    card().show();
    QLineEdit* name = card().TxtRagSoc();
    ASSERT_GT(name->fontMetrics().horizontalAdvance(name->text()), name->width());
    // QLineEdit::setText leaves the cursor at the end of the text, so position 0 means the card
    // moved it back after filling the box.
    EXPECT_EQ(name->cursorPosition(), 0);
    // The address box is found by what it shows, so this check does not depend on its number among
    // the card's boxes.
    for (QLineEdit* box : card().findChildren<QLineEdit*>())
        if (box->text() == QLatin1String("Via delle Botteghe Artigiane del Centro Storico 120")) {
            EXPECT_EQ(box->cursorPosition(), 0);
        }
    press(Qt::Key_PageDown);
    ASSERT_EQ(shownName(), "Beta Forniture Alberghiere e Ristorazione Collettiva");
    EXPECT_EQ(name->cursorPosition(), 0);
}

// Takes the place of the desktop and keeps only the file name of each page, so the test does not
// depend on the folder. Returning true reports the page as opened; mail is refused.
class PageRecorder : public mail::Desktop {
public:
    bool openUrl(const QUrl& url) override {
        pages << url.fileName();
        return true;
    }
    bool composeMail(const mail::MailMessage&) override { return false; }
    QStringList pages;
};

TEST_F(FClientiTest, HelpFromTheKeyAndF1ThenExit) {
    PageRecorder desktop;
    // Declared after the recorder, so it is destroyed first and the recorder outlives its use as
    // the desktop.
    mail::ScopedDesktop use(desktop);
    // The page is created empty under the program folder: its presence is enough for this test,
    // and its content is not read back.
    QDir(settings::PathProgramma).mkpath("manuale2008");
    QFile page(QDir(settings::PathProgramma).filePath("manuale2008/clienti.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    card().show();
    key("Help")->trigger();
    press(Qt::Key_F1);
    // Two equal entries, one from the key and one from F1, show that both ways lead to the same
    // page and that neither opens it twice.
    EXPECT_EQ(desktop.pages, QStringList({"clienti.htm", "clienti.htm"}));
    key("Exit")->trigger();
    EXPECT_FALSE(card().isVisible());
}

TEST_F(FClientiTest, KeysPageThroughTheList) {
    card();
    press(Qt::Key_PageDown);
    EXPECT_EQ(shownName(), "Beta");
    // With Shift the page keys jump to the ends of the list; without it they move by one client.
    // The jump is seen here as a single step because Beta is next to last.
    press(Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(shownName(), "Gamma");
    press(Qt::Key_PageDown);  // past the last: stays
    EXPECT_EQ(caption(), "Cliente N. 3");
    press(Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(shownName(), "Alfa");
    // The letter buttons count from A as 0, so G is 6. The click comes from Alfa and lands on the
    // client whose name begins with G.
    card().findChild<QToolButton*>("BT_6")->click();  // G
    EXPECT_EQ(shownName(), "Gamma");
}

// A long list reads its codes a page at a time from the last one read: a client another
// workstation deletes or adds further on is neither shown gone nor missed as the keys walk
// the card, and the last client and a search typed in the dialog land where the archive says.
TEST_F(FClientiTest, PagesOfALongListFollowAnotherWorkstation) {
    // One transaction holds the 400 inserts. Numbers are padded with zeros so that text order is
    // number order: i = 7 gives code 10000007 and name "Cliente 007". All of them sort between
    // Beta and Gamma, which makes 403 clients.
    m_db.beginTrans();
    for (int i = 1; i <= 400; ++i)
        cliente(QString("1%1").arg(i, 7, 10, QChar('0')),
                QString("Cliente %1").arg(i, 3, 10, QChar('0')));
    m_db.commitTrans();
    card().show();
    ASSERT_EQ(shownName(), "Alfa");
    {
        // A second connection to the same archive plays the other workstation. It writes after the
        // card has loaded and shown Alfa, and the inner block closes it before the walk starts.
        db::Database other = db::Database::open(mainPath());
        // Cliente 120 lies well beyond the client shown, and the two added names sort right after
        // Cliente 300 and Cliente 400. The archive then has 403 - 1 + 2 = 404 clients.
        other.execute("DELETE FROM CLIENTI WHERE RAGSOC = 'Cliente 120'");
        other.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('20000001', 'Cliente 300bis')");
        other.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('20000002', 'Cliente 400bis')");
    }
    QStringList shown{shownName()};
    // The bound of 500 is above the 404 clients, so a correct walk ends at the break; it only
    // stops a card that never reaches an end. Comparing names works as the end test because no two
    // clients here share one.
    for (int i = 0; i < 500; ++i) {
        press(Qt::Key_PageDown);
        if (shownName() == shown.last()) break;  // past the last: stays
        shown << shownName();
    }
    QStringList expected;
    // The expected list is read from the archive in its own sort order, so the test makes no
    // assumption of its own about how names such as "Cliente 300bis" are ordered.
    db::Recordset now = m_db.openRecordset("SELECT RAGSOC FROM CLIENTI ORDER BY RAGSOC",
                                           db::RecordsetType::Snapshot);
    for (; !now.eof(); now.moveNext()) expected << now.value(0).toString();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(caption(), QString("Cliente N. %1").arg(expected.size()));
    press(Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(shownName(), "Alfa");
    press(Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(shownName(), "Gamma");
    // One step back from Gamma is the client the other workstation added last in name order, which
    // proves that the jump to the end did not rest on codes read earlier.
    press(Qt::Key_PageUp);
    EXPECT_EQ(shownName(), "Cliente 400bis");
    // Enter opens the search; the name typed is found from the top, past the last client.
    QString found;
    // Runs inside the dialog's own event loop, once the Return sent further down has opened it.
    QTimer::singleShot(0, &card(), [&] {
        auto* dialog = qobject_cast<Ricer*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* testo = dialog->findChild<QLineEdit*>("Text1");
        // Selecting first makes the typed text replace what the dialog proposes instead of being
        // added to it.
        testo->selectAll();
        QTest::keyClicks(testo, "Cliente 30");
        QTest::keyClick(testo, Qt::Key_Return);
        // Taken while the dialog is still open, so it shows what the search itself found. "Cliente
        // 300" is the first name in order that begins with "Cliente 30"; "Cliente 030" does not,
        // and "Cliente 300bis" comes later.
        found = shownName();
        dialog->findChild<QPushButton*>("Ok_2")->click();
    });
    press(Qt::Key_Return);
    EXPECT_EQ(found, "Cliente 300");
}

TEST_F(FClientiTest, EmptyArchiveShowsNoClient) {
    // The rows go before the first card() call, so the card loads from an empty table and not from
    // a list emptied behind it.
    m_db.execute("DELETE FROM CLIENTI");
    EXPECT_EQ(caption(), "Nessun Cliente");
    card().show();
    press(Qt::Key_Escape);  // nothing to act on
    EXPECT_TRUE(card().isVisible());
    // The first client of an empty archive.
    test::ScopedScriptedPrompter boxes;
    key("Aggiungi")->trigger();
    // The proposed code is a number padded to eight digits: 1 without clients, 4 when codes 1 to 3
    // are taken.
    EXPECT_EQ(card().TxtFld(0)->text(), "00000001");
    card().TxtRagSoc()->setText("Primo");
    // The same action that began the add now confirms it, since its role changes with the card's
    // state.
    key("Aggiungi")->trigger();
    EXPECT_EQ(caption(), "Cliente N. 1");
    EXPECT_EQ(shownName(), "Primo");
}

TEST_F(FClientiTest, EscOnAnOpenMenuClosesTheMenuOnly) {
    card().show();
    QMenu* menu = card().findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    // popup() returns at once, where exec() would wait for the menu to close and the test could
    // not send it the key.
    menu->popup(card().mapToGlobal(QPoint(10, 10)));
    ASSERT_EQ(QApplication::activePopupWidget(), menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(card().isVisible());
    press(Qt::Key_Escape);  // no menu open: the card's own Esc
    EXPECT_FALSE(card().isVisible());
}

TEST_F(FClientiTest, DoubleClickOnAMemberShowsIt) {
    // Alfa already has the sign G from SetUp, so CPG makes it the head of that group. With Gamma
    // given the same sign the grid has one row: the head is not listed among its own members.
    m_db.execute("UPDATE CLIENTI SET CPG = True WHERE CODICE = '00000001'");
    m_db.execute("UPDATE CLIENTI SET INSEGNA = 'G' WHERE CODICE = '00000003'");
    auto* membri = card().findChild<ui::BoundGrid*>("DBGrid1");
    ASSERT_EQ(membri->model()->rowCount(), 1);
    membri->setCurrentIndex(membri->model()->index(0, 0));
    // The signal is emitted by hand on the current row, which spares the test from finding the
    // row's place on the screen.
    emit membri->doubleClicked(membri->currentIndex());
    EXPECT_EQ(shownName(), "Gamma");
    EXPECT_TRUE(membri->isHidden());  // Gamma heads nothing
}

TEST_F(FClientiTest, AddWithATakenCodeThenAnother) {
    test::ScopedScriptedPrompter boxes;
    card().show();
    // Aggiungi and Modifica change roles while a client is being added or edited: the first
    // becomes the confirm key, the second the cancel key. Their object names stay the same, so
    // key() still finds them.
    key("Aggiungi")->trigger();
    EXPECT_EQ(key("Aggiungi")->text(), "Conferma");
    EXPECT_EQ(key("Modifica")->text(), "Annulla");
    EXPECT_FALSE(key("Ricerca")->isVisible());
    EXPECT_EQ(caption(), "Aggiunta nuovo cliente ...");
    EXPECT_EQ(card().TxtFld(0)->text(), "00000004");
    EXPECT_FALSE(card().TxtFld(0)->isReadOnly());
    // Another workstation takes the proposed code meanwhile.
    cliente("00000004", "Altrove");
    card().TxtRagSoc()->setText("Delta");
    // Announced before the trigger, because the box is raised and answered inside it. The clash is
    // found on confirming, not when the code was proposed.
    boxes.expectMsgBox(ui::vbOK, "Codice cliente già esistente.");
    key("Aggiungi")->trigger();
    EXPECT_EQ(key("Aggiungi")->text(), "Conferma");  // still editing, what was typed kept
    EXPECT_EQ(card().TxtRagSoc()->text(), "Delta");
    card().TxtFld(0)->setText("00000005");
    key("Aggiungi")->trigger();
    EXPECT_EQ(key("Aggiungi")->text(), "Aggiungi");
    EXPECT_EQ(shownName(), "Delta");
    // The position follows the name order, not the order of entry: the client just added is fourth
    // because Gamma comes after it.
    EXPECT_EQ(caption(), "Cliente N. 4");  // Alfa, Altrove, Beta, Delta
    // The test fills in neither the country nor the date of change, so both are supplied on the
    // way to the archive.
    EXPECT_EQ(stored("SELECT STATO FROM CLIENTI WHERE CODICE = '00000005'").toString(), "ITALIA");
    EXPECT_FALSE(stored("SELECT LASTUPDATE FROM CLIENTI WHERE CODICE = '00000005'").isNull());
}

TEST_F(FClientiTest, EditThenCancelKeepsTheStoredValues) {
    test::ScopedScriptedPrompter boxes;
    card().show();
    key("Modifica")->trigger();
    EXPECT_TRUE(card().TxtFld(0)->isReadOnly());  // an existing client keeps its code
    card().TxtRagSoc()->setText("Alfa Nuova");
    // Answering no leaves the card in edit mode with the typed name. Only the yes further down
    // brings back the stored one, and neither answer writes to the archive.
    boxes.expectMsgBox(ui::vbNo, "Annullare le modifiche ?");
    key("Modifica")->trigger();
    EXPECT_EQ(card().TxtRagSoc()->text(), "Alfa Nuova");
    boxes.expectMsgBox(ui::vbYes, "Annullare le modifiche ?");
    key("Modifica")->trigger();
    EXPECT_EQ(shownName(), "Alfa");
    EXPECT_EQ(stored("SELECT RAGSOC FROM CLIENTI WHERE CODICE = '00000001'").toString(), "Alfa");
    // A change confirmed is written.
    key("Modifica")->trigger();
    card().TxtRagSoc()->setText("Alfa Nuova");
    key("Aggiungi")->trigger();
    EXPECT_EQ(stored("SELECT RAGSOC FROM CLIENTI WHERE CODICE = '00000001'").toString(),
              "Alfa Nuova");
}

TEST_F(FClientiTest, ExitWhileEditingAsksAndWritesNothing) {
    test::ScopedScriptedPrompter boxes;
    card().show();
    key("Modifica")->trigger();
    card().TxtRagSoc()->setText("Cambiato");
    // The Exit key closes directly while browsing, but has to ask once a client is being edited. A
    // no leaves the card open.
    boxes.expectMsgBox(ui::vbNo, "La scheda cliente è in fase di modifica. Uscire comunque ?");
    key("Exit")->trigger();
    EXPECT_TRUE(card().isVisible());
    boxes.expectMsgBox(ui::vbYes, "Uscire comunque ?");
    // After the yes the card closes and the typed name is dropped: the read-back still gives Alfa.
    card().close();  // the close box asks too
    EXPECT_FALSE(card().isVisible());
    EXPECT_EQ(stored("SELECT RAGSOC FROM CLIENTI WHERE CODICE = '00000001'").toString(), "Alfa");
}

TEST_F(FClientiTest, NotesTypedWhileBrowsingFollowTheClient) {
    // Modifica is not pressed: the notes can be typed while browsing. Moving to the next client is
    // what writes them, to the client being left and not to the one arriving, and stamps its
    // LASTUPDATE.
    card().findChild<QPlainTextEdit*>("Text1")->setPlainText("richiamare");
    press(Qt::Key_PageDown);
    EXPECT_EQ(stored("SELECT NOTE FROM CLIENTI WHERE CODICE = '00000001'").toString(),
              "richiamare");
    EXPECT_FALSE(stored("SELECT LASTUPDATE FROM CLIENTI WHERE CODICE = '00000001'").isNull());
}

TEST_F(FClientiTest, VisSchedaAndRecentEntries) {
    // VisScheda shows the card as well as choosing the client, so no show() is needed before it.
    card().VisScheda("00000003");
    EXPECT_TRUE(card().isVisible());
    EXPECT_EQ(shownName(), "Gamma");
    card().VisScheda("NOPE");  // unknown: the client stays
    EXPECT_EQ(shownName(), "Gamma");
    QMenu* recenti = card().findChild<QAction*>("MNRicUlt")->menu();
    // The menu is not really opened, so the signal that goes before its showing is emitted by
    // hand. The entries read after it are newest first: Gamma from VisScheda, then Alfa from the
    // first load. The unknown code left no entry.
    emit recenti->aboutToShow();
    QAction* primo = card().findChild<QAction*>("mnCli_0");
    QAction* secondo = card().findChild<QAction*>("mnCli_1");
    EXPECT_EQ(primo->text(), "Gamma");
    EXPECT_EQ(secondo->text(), "Alfa");
    secondo->trigger();
    EXPECT_EQ(shownName(), "Alfa");
}

TEST_F(FClientiTest, APlainAgentUserBrowsesOnly) {
    // The same client is tied to the agent through two firms. The list must still hold Beta once,
    // so that PageDown finds nothing after it and the caption stays at 1.
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('00000002', 'D1', 'AG')");
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('00000002', 'D2', 'AG')");
    // Set before card() is first called, since the load is what narrows the list to the agent's
    // clients.
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = "AG";
    test::ScopedScriptedPrompter boxes;
    card().show();
    // Login is a global that outlives the test, so it is put back to its default. The card keeps
    // what it settled while loading: the checks below still find the short list, the read-only
    // notes and the disabled buttons.
    common::Login = {};
    EXPECT_EQ(shownName(), "Beta");
    press(Qt::Key_PageDown);  // his only client, listed once
    EXPECT_EQ(caption(), "Cliente N. 1");
    EXPECT_TRUE(card().findChild<QPlainTextEdit*>("Text1")->isReadOnly());
    EXPECT_FALSE(card().findChild<QPushButton*>("AddNew")->isEnabled());
    EXPECT_FALSE(card().findChild<QPushButton*>("PulsCont_0")->isEnabled());
    // Limited again for the two keys, which stay open to a click but refuse with a message. One
    // box is expected for each of them.
    common::Login.UtenteLimitato = true;
    boxes.expectMsgBox(ui::vbOK, "Funzione non abilitata").expectMsgBox(ui::vbOK, "Funzione non abilitata");
    key("Aggiungi")->trigger();
    key("Modifica")->trigger();
    common::Login = {};
    EXPECT_EQ(key("Aggiungi")->text(), "Aggiungi");
}

// Types the word, leaves the box as a click on "Ok" does, then clicks it.
void confermaEliminazione(FClienti& card, const QString& parola) {
    auto* box = card.findChild<QLineEdit*>("TxElimina");
    auto* ok = card.findChild<QPushButton*>("btOkElimina");
    // A failed ASSERT leaves only this helper, not the test that called it, so the calling test
    // goes on with its own checks.
    ASSERT_TRUE(box->isVisible());
    box->setText(parola);
    // Leaving the box is what turns the word into capitals, so the focus has to move before the
    // click, as it does for a user.
    ok->setFocus();
    if (!parola.isEmpty() && box->text() != parola.toUpper()) {
        // The offscreen platform may not move the focus without an active window.
        QFocusEvent uscita(QEvent::FocusOut);
        // Sent only when the focus did not move and the text is still as typed. The event runs the
        // same leaving step without an active window.
        QApplication::sendEvent(box, &uscita);
    }
    EXPECT_EQ(box->text(), parola.toUpper());
    ok->click();
    // Right or wrong, the word closes the panel and is wiped, so the next Elimina starts from an
    // empty box.
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(box->text().isEmpty());
}

TEST_F(FClientiTest, DeleteAsksTheWordAndMovesToTheClientBefore) {
    // A row in a dependent table, to show further down that it goes together with its client.
    m_db.execute("INSERT INTO DESTINAZ (CODCLI) VALUES ('00000002')");
    card().show();
    press(Qt::Key_PageDown);
    key("Elimina")->trigger();
    confermaEliminazione(card(), "brive");  // wrong: nothing goes
    EXPECT_EQ(stored("SELECT COUNT(*) FROM CLIENTI").toInt(), 3);
    key("Elimina")->trigger();
    confermaEliminazione(card(), "brivel");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM CLIENTI WHERE CODICE = '00000002'").toInt(), 0);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM DESTINAZ").toInt(), 0);
    // Beta was second, so the card falls back to the client before it. When Alfa, the first, is
    // deleted next there is none before, and Gamma moves up to position 1.
    EXPECT_EQ(shownName(), "Alfa");
    // The first client of the list: the new first one shows.
    key("Elimina")->trigger();
    confermaEliminazione(card(), "BRIVEL");
    EXPECT_EQ(shownName(), "Gamma");
    EXPECT_EQ(caption(), "Cliente N. 1");
    key("Elimina")->trigger();
    // Mixed case is accepted too, because the box is in capitals by the time the word is compared.
    confermaEliminazione(card(), "Brivel");
    EXPECT_EQ(caption(), "Nessun Cliente");
    key("Elimina")->trigger();  // no client: no panel
    EXPECT_FALSE(card().findChild<QLineEdit*>("TxElimina")->isVisible());
}

TEST_F(FClientiTest, DeleteFailureIsShownAndKeepsTheClient) {
    test::ScopedScriptedPrompter boxes;
    // With this table missing the delete cannot run to its end. The three rows counted below show
    // that the client itself is not lost when it stops with an error.
    m_db.execute("DROP TABLE DETT_FAT");
    card().show();
    key("Elimina")->trigger();
    // The engine's words for the missing table (a server names it in lower case).
    boxes.expectMsgBox(ui::vbOK, "Impossibile trovare la tabella");
    confermaEliminazione(card(), "BRIVEL");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM CLIENTI").toInt(), 3);
    EXPECT_EQ(shownName(), "Alfa");
}

TEST_F(FClientiTest, APlainAgentUserCannotDelete) {
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('00000002', 'D1', 'AG')");
    // Stays set until after the trigger, unlike in the browsing test, so the refusal meets a
    // limited login both at load and at the key. The panel with the word must not open at all.
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = "AG";
    test::ScopedScriptedPrompter boxes;
    card().show();
    boxes.expectMsgBox(ui::vbOK, "Eliminazione non consentita");
    key("Elimina")->trigger();
    common::Login = {};
    EXPECT_FALSE(card().findChild<QLineEdit*>("TxElimina")->isVisible());
}

TEST_F(FClientiTest, CloneFromTheTreeJoinsTheList) {
    test::ScopedScriptedPrompter boxes;
    // Gives the source a destination row, so that the count for N1 below tells whether such rows
    // are copied. They are not: the clone takes the client's data alone.
    m_db.execute("INSERT INTO DESTINAZ (CODCLI) VALUES ('00000001')");
    card().show();
    auto* albero = card().findChild<QTreeWidget*>("Trv");
    ASSERT_NE(albero, nullptr);
    QTreeWidgetItem* radice = albero->topLevelItem(0);
    EXPECT_EQ(radice->text(0), "Tabelle e utilità");
    EXPECT_EQ(radice->childCount(), 9);
    // The groups open modeless beside the card.
    ASSERT_FALSE(radice->child(1)->isDisabled());
    emit albero->itemClicked(radice->child(1), 0);
    EXPECT_TRUE(ui::isLoaded(QStringLiteral("Insegne")));
    // Closes the window just opened. The card is named in the list and stays, as the rest of the
    // test goes on using it.
    ui::unloadAll({QStringLiteral("FClienti")});
    QTreeWidgetItem* clona = radice->child(8);
    EXPECT_EQ(clona->text(0), "Clona cliente");
    // Listed in the order they come up: the first answers the code 00000002, which belongs to
    // Beta, and the second closes the successful copy.
    boxes.expectMsgBox(ui::vbOK, "Il codice specificato esiste già")
        .expectMsgBox(ui::vbOK, "Duplicazione cliente terminata");
    QTimer::singleShot(0, &card(), [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Clona cliente");
        dialog->findChild<QLineEdit*>("TxCodice")->setText("00000002");
        dialog->findChild<QPushButton*>("btOk")->click();
        // A taken code leaves the dialog open for another try; with N1 the click ends it and
        // itemClicked returns.
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QLineEdit*>("TxCodice")->setText("N1");
        dialog->findChild<QPushButton*>("btOk")->click();
    });
    emit albero->itemClicked(clona, 0);
    EXPECT_EQ(stored("SELECT RAGSOC FROM CLIENTI WHERE CODICE = 'N1'").toString(), "Alfa");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM DESTINAZ WHERE CODCLI = 'N1'").toInt(), 0);
    EXPECT_EQ(shownName(), "Alfa");
    press(Qt::Key_PageDown);  // the clone is in the list, beside its source
    EXPECT_EQ(shownName(), "Alfa");
    // Source and clone have the same name, so only the code tells that PageDown has moved on.
    EXPECT_EQ(card().TxtFld(0)->text(), "N1");
}

TEST_F(FClientiTest, LampsFollowTheClientShown) {
    m_db.execute("INSERT INTO PAGAM (IDPAG, CODCLI) VALUES (1, '00000001')");
    // isHidden() looks at the label's own flag. isVisible() would be false for every lamp, since
    // the card is not shown in this test.
    auto lampada = [&](const QString& nome) { return !card().findChild<QLabel*>(nome)->isHidden(); };
    EXPECT_TRUE(lampada("LuceSiPagam"));
    EXPECT_FALSE(lampada("LuceNoPagam"));
    EXPECT_TRUE(lampada("LuceNoAttività"));
    press(Qt::Key_PageDown);
    EXPECT_FALSE(lampada("LuceSiPagam"));
    EXPECT_TRUE(lampada("LuceNoPagam"));
    m_db.execute("DELETE FROM CLIENTI");
    // A new card is needed, because the old one has already loaded its client.
    m_card.reset();
    EXPECT_TRUE(lampada("LuceNoOfferte"));
    EXPECT_FALSE(lampada("LuceNoAttività"));  // no client: neither activity lamp
    EXPECT_FALSE(lampada("LuceSiAttività"));
}

TEST_F(FClientiTest, BankDataIntoTheTermsAsTyped) {
    test::ScopedScriptedPrompter boxes;
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT) VALUES ('00000001', 'D1')");
    card().show();
    // The boxes are filled without entering edit mode, so the button takes the text as it stands
    // on the card. The two parts are trimmed and joined by one space: " Banca " and "Centro" give
    // "Banca Centro".
    card().TxtFld(13)->setText(" Banca ");
    card().TxtFld(14)->setText("Centro");
    boxes.expectMsgBox(ui::vbNo, "Vuoi aggiornare le relazioni cliente-ditta");
    card().findChild<QPushButton*>("AggRelCli")->click();
    // Still NULL: the no must leave the relation as it was.
    EXPECT_TRUE(stored("SELECT BANCADEST FROM CLIDITT").isNull());
    boxes.expectMsgBox(ui::vbYes, "Vuoi aggiornare le relazioni cliente-ditta");
    card().findChild<QPushButton*>("AggRelCli")->click();
    EXPECT_EQ(stored("SELECT BANCADEST FROM CLIDITT").toString(), "Banca Centro");
}

TEST_F(FClientiTest, MapSearchOpensAnEncodedAddress) {
    test::ScopedScriptedPrompter boxes;
    // Keeps the whole address where PageRecorder keeps only a file name, because the encoding is
    // what is checked here.
    class Recorder : public mail::Desktop {
    public:
        bool openUrl(const QUrl& url) override { urls << url; return true; }
        bool composeMail(const mail::MailMessage&) override { return false; }
        QList<QUrl> urls;
    } desktop;
    mail::ScopedDesktop use(desktop);
    card().show();
    // The clients of SetUp have no address, so the first click must end in this message and open
    // nothing.
    boxes.expectMsgBox(ui::vbOK, "Dati insufficienti per la localizzazione");
    card().findChild<QPushButton*>("btMappa")->click();
    EXPECT_TRUE(desktop.urls.isEmpty());
    card().TxtFld(3)->setText("Via dell'Orto, 5 & C");
    card().TxtFld(4)->setText("20100");
    card().TxtFld(5)->setText("Milano");
    card().findChild<QPushButton*>("btMappa")->click();
    ASSERT_EQ(desktop.urls.size(), 1);
    // The parts are joined by spaces and encoded. The comma becomes a space, so with the one after
    // it "Orto, 5" gives two %20; the apostrophe becomes %27 and the ampersand %26. Only the end
    // is compared, which leaves the service's own address out of the test.
    EXPECT_TRUE(desktop.urls.first().toString(QUrl::FullyEncoded).endsWith(
        "/Via%20dell%27Orto%20%205%20%26%20C%2020100%20Milano"));
}

TEST_F(FClientiTest, EnterOpensTheSearchDialogUsable) {
    card().show();
    bool usable = false;
    QTimer::singleShot(0, &card(), [&] {
        auto* dialog = qobject_cast<Ricer*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Both halves matter: the card is blocked while the search is open, yet the dialog must
        // not be blocked with it. The result goes out through a variable, to be checked once the
        // key press has returned.
        usable = dialog->isEnabled() && !card().isEnabled();
        dialog->findChild<QPushButton*>("Ok_2")->click();
    });
    press(Qt::Key_Return);
    EXPECT_TRUE(usable);
    EXPECT_TRUE(card().isEnabled());
    card().findChild<QTabWidget*>("SSTabDati")->setCurrentIndex(3);
    // No timer is queued this time, so if Enter opened the search here nothing would close it and
    // the press would not return.
    press(Qt::Key_Return);  // on the notes tab Enter is the notes' own
}

TEST_F(FClientiTest, FieldRulesWhileEditing) {
    test::ScopedScriptedPrompter boxes;
    // Holds today at 10 May 2024, from which the relative date typed below is counted.
    const vb::PinnedClock clock(QDateTime(QDate(2024, 5, 10), QTime(8, 0)));
    card().show();
    // Sends a box the event of losing the focus, which runs its checks at once without depending
    // on an active window.
    auto leave = [](QWidget* w) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(w, &out);
    };
    auto* giorno = card().findChild<QLabel*>("LGGC_2");
    QTest::mouseClick(giorno, Qt::LeftButton);  // browsing: nothing
    EXPECT_EQ(giorno->property("Tag").toString(), "");
    key("Modifica")->trigger();
    QTest::mouseClick(giorno, Qt::LeftButton);
    EXPECT_EQ(giorno->property("Tag").toString(), "X");
    // Marks months 0 to 10 and leaves one free. A twelfth mark would exclude every month, so the
    // click on LM_NoScad_11 is refused and its Tag stays empty.
    for (int m = 0; m < 11; ++m) QTest::mouseClick(card().findChild<QLabel*>(QString("LM_NoScad_%1").arg(m)), Qt::LeftButton);
    boxes.expectMsgBox(ui::vbOK, "Deve esistere almeno un mese in cui generare le scadenze !");
    QTest::mouseClick(card().findChild<QLabel*>("LM_NoScad_11"), Qt::LeftButton);
    EXPECT_EQ(card().findChild<QLabel*>("LM_NoScad_11")->property("Tag").toString(), "");
    // A signed number is read as days from today: -1 from 10/05/2024 gives 09/05/2024.
    card().TxtFld(21)->setText("-1");
    leave(card().TxtFld(21));
    EXPECT_EQ(card().TxtFld(21)->text(), "09/05/2024");
    // Six digits are read as day, month and year. There is no 31 February, so the box is emptied,
    // here without a message.
    card().TxtFld(19)->setText("310224");
    leave(card().TxtFld(19));
    EXPECT_EQ(card().TxtFld(19)->text(), "");
    card().TxtFld(7)->setText("tanto");
    boxes.expectMsgBox(ui::vbOK, "Inserire un valore numerico");
    leave(card().TxtFld(7));
    EXPECT_EQ(card().TxtFld(7)->text(), "");
    boxes.expectMsgBox(ui::vbOK, "DEVE ESSERE DI 7 CARATTERI");
    leave(card().TxtFld(51));
    QTest::keyClicks(card().TxtFld(0), "A*?'\"");
    EXPECT_EQ(card().TxtFld(0)->text(), "00000001");  // an existing client's code is locked
    auto* iva = card().findChild<QCheckBox*>("CheckIva");
    auto* natura = card().findChild<QComboBox*>("CmbNatEseIva");
    iva->setChecked(true);
    // The list's text starts with the code, and only that is kept: "N6.9 e altro" becomes "N6.9".
    // Removing the tick clears the box and locks it, so no code is left without its exemption.
    natura->setEditText("N6.9 e altro");
    EXPECT_EQ(natura->currentText(), "N6.9");
    iva->setChecked(false);
    EXPECT_EQ(natura->currentText(), "");
    EXPECT_FALSE(natura->isEnabled());
    key("Aggiungi")->trigger();
    // One digit for each day, 1 where the label is marked: LGGC_2 counts from 0 and sets the
    // third. The months are written the same way, eleven marked and the last free.
    EXPECT_EQ(stored("SELECT GGCHIUSURA FROM CLIENTI WHERE CODICE = '00000001'").toString(), "0010000");
    EXPECT_EQ(stored("SELECT MESI_SCADENZE FROM CLIENTI WHERE CODICE = '00000001'").toString(),
              "111111111110");
    EXPECT_EQ(stored("SELECT DATA_ULT FROM CLIENTI WHERE CODICE = '00000001'").toDateTime().date(),
              QDate(2024, 5, 9));
}

TEST_F(FClientiTest, NewCodeBoxRefusesQuotesAndPatterns) {
    test::ScopedScriptedPrompter boxes;
    card().show();
    key("Aggiungi")->trigger();
    card().TxtFld(0)->clear();
    // Typed key by key, so each character meets the box's filter: of the five, only the two
    // letters get through.
    QTest::keyClicks(card().TxtFld(0), "A*?\"B");
    EXPECT_EQ(card().TxtFld(0)->text(), "AB");
    boxes.expectMsgBox(ui::vbYes, "Annullare le modifiche ?");
    key("Modifica")->trigger();
}

TEST_F(FClientiTest, GroupHeadMovesFromGToH) {
    // INSEGNE holds the code of each group's head, while CPG on the client says that it is one.
    // Both are set here so that the two sides agree before the move.
    m_db.execute("INSERT INTO INSEGNE (DESCR, CODCAPO) VALUES ('G', '00000001')");
    m_db.execute("INSERT INTO INSEGNE (DESCR, CODCAPO) VALUES ('H', '')");
    m_db.execute("UPDATE CLIENTI SET CPG = True WHERE CODICE = '00000001'");
    m_db.execute("UPDATE CLIENTI SET INSEGNA = 'G' WHERE CODICE = '00000002'");
    test::ScopedScriptedPrompter boxes;
    card().show();
    // A head sees its group's other clients.
    EXPECT_FALSE(card().findChild<QWidget*>("DBGrid1")->isHidden());
    key("Modifica")->trigger();
    auto* gruppo = card().findChild<QComboBox*>("DbCmbfld_0");
    gruppo->setCurrentIndex(gruppo->findText("H"));
    key("Aggiungi")->trigger();
    // Moving the head touches both groups: G is left with an empty head and H receives Alfa's
    // code.
    EXPECT_EQ(stored("SELECT CODCAPO FROM INSEGNE WHERE DESCR = 'G'").toString(), "");
    EXPECT_EQ(stored("SELECT CODCAPO FROM INSEGNE WHERE DESCR = 'H'").toString(), "00000001");
    // A client that heads nothing, saved, leaves every head alone.
    press(Qt::Key_PageDown);
    // Beta belongs to G but has no CPG. Saving it unchanged must neither clear nor take over a
    // CODCAPO.
    key("Modifica")->trigger();
    key("Aggiungi")->trigger();
    EXPECT_EQ(stored("SELECT CODCAPO FROM INSEGNE WHERE DESCR = 'H'").toString(), "00000001");
}

TEST_F(FClientiTest, RicerStepsThroughTheCard) {
    test::ScopedScriptedPrompter boxes;
    QString codice = "CODICE";
    // Starts in code order on purpose, so that the change to name order made by opening the dialog
    // can be seen.
    card().Caricadati(codice);
    card().show();
    Ricer dialog(card(), &card());
    QTimer::singleShot(0, &dialog, [&] {
        // Opening sorts the card by company name and proposes "**".
        EXPECT_EQ(card().CampoOrd(), "RAGSOC");
        auto* testo = dialog.findChild<QLineEdit*>("Text1");
        EXPECT_EQ(testo->text(), "**");
        EXPECT_EQ(testo->cursorPosition() + 0 >= 1, true);
        testo->setText("**mm*");
        QTest::keyClick(testo, Qt::Key_Return);  // Enter steps forward
        EXPECT_EQ(shownName(), "Gamma");
        // Without an active window the application may have no focus widget at all, which is
        // accepted too.
        EXPECT_TRUE(dialog.findChild<QPushButton*>("Ok_2")->hasFocus() ||
                    QApplication::focusWidget() == nullptr);
        // All three names end in "a", so the nearest one before Gamma is Beta. The search starts
        // beside the client shown and not on it, otherwise it would stay where it is.
        testo->setText("*a");
        dialog.findChild<QPushButton*>("Ok_1")->click();  // backward from Gamma
        EXPECT_EQ(shownName(), "Beta");
        dialog.findChild<QRadioButton*>("CCod")->click();
        EXPECT_EQ(card().CampoOrd(), "CODICE");
        testo->setText("00000003");
        QTest::keyClick(testo, Qt::Key_Return);
        EXPECT_EQ(shownName(), "Gamma");
        // Focus stands on "Chiudi": a second Enter closes the dialog.
        auto* chiudi = dialog.findChild<QPushButton*>("Ok_2");
        chiudi->setFocus();
        QTest::keyClick(chiudi, Qt::Key_Return);
        // Should the second Enter fail to close the dialog, this rejects it, so exec() still
        // returns and the check on Accepted fails instead of the test hanging.
        QTimer::singleShot(0, &dialog, [&] { if (dialog.isVisible()) dialog.reject(); });
    });
    const int esito = dialog.exec();
    EXPECT_EQ(esito, QDialog::Accepted);
    // The order chosen in the dialog stays on the card after it closes.
    EXPECT_EQ(card().windowTitle(), "Clienti - ordinati per Codice");
}

// "Attività" waits for the activity list and then opens it on the card's client.
TEST_F(FClientiTest, ActivitiesOpenTheListOfTheCardsClient) {
    ASSERT_FALSE(common::ApriPianifDett);
    EXPECT_FALSE(key("Attività")->isEnabled());
    // The card settles whether the key is enabled when it is built, so the old one is dropped and
    // the next key() call builds another with the recorder in place.
    m_card.reset();
    test::PianifDettRecorder registro;
    ASSERT_TRUE(key("Attività")->isEnabled());
    key("Attività")->trigger();
    // One call, with its arguments joined by bars: the client's code is the second and "C" the
    // last, the others being empty.
    EXPECT_EQ(registro.chiamate, QStringList{"|00000001|||C"});
}

}  // namespace
}  // namespace ordivo::masterdata
