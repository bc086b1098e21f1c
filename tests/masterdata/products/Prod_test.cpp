/*
 * Drives the product card window as a user would, and checks the archive afterwards. Apri blocks
 * while the card is shown, so whileOpen queues the test's actions on a timer that fires inside it,
 * then closes the card with reject, which saves no pending list value. Actions find controls by
 * object name, trigger the keys and read the boxes back; answers to message boxes are scripted
 * before the action that raises them. Stored values are read with fresh snapshot queries once the
 * card has closed. Settings and login are globals that TearDown puts back.
 */
#include "masterdata/products/Prod.h"

#include "masterdata/products/RicPr.h"
#include "common/ProgramState.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/mail/Desktop.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace ordivo::masterdata {
namespace {

// Records what would have been handed to the desktop.
class RecordingDesktop : public mail::Desktop {
public:
    bool openUrl(const QUrl& url) override { opened << url; return true; }
    bool composeMail(const mail::MailMessage&) override { return true; }
    QList<QUrl> opened;
};

const QDateTime kAdesso(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC);

// Owns one card at a time, built on first use so that a test can change settings or add rows
// beforehand; resetting m_window gives a fresh card.
class ProdTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // These are globals that the card depends on; a test that changes them would otherwise
        // affect the next one.
        m_savedSettings = settings::ParametriIni;
        m_savedLogin = common::Login;
        // Proposed as the VAT value on new cards and new list rows, where the tests expect 22.
        common::ParametriFiscali.IVA = "22";
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('D1', 'Uno spa')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('D2', 'Due srl')");
        m_db.execute("INSERT INTO LINEE (LINEA, DESCR) VALUES ('L7', 'Ferramenta')");
        m_db.execute("INSERT INTO STAGIONI (DESCR) VALUES ('Estate')");
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, NUMDEC) VALUES ('PRINCIPALE', "
                     "'Principale', 2)");
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, NUMDEC, VALUTA) VALUES ('L2', "
                     "'Due', 0, 'Euro')");
        // Tied to firm D9, while the seeded products belong to D1 and D2, so this list refuses
        // them.
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, CD_DITTA) VALUES ('L3', 'Tre', "
                     "'D9')");
        // Code order is A10, B20, C30 and firm order B20, C30, A10, so the first product shows
        // which sort is active.
        prodotto("A10", "D2", "Vite zincata", 1.5);
        prodotto("B20", "D1", "Bullone", 2.25);
        prodotto("C30", "D1", "Dado cieco", 3);
        // With L2's 0 decimals this price shows as 1.234; B20 and C30 have no row in L2.
        m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) VALUES "
                     "('L2', 'A10', 'D2', 1234.4)");
    }
    void TearDown() override {
        // The card was given a pointer to m_db, so it is destroyed before the base fixture tears
        // down.
        m_window.reset();
        settings::ParametriIni = m_savedSettings;
        common::Login = m_savedLogin;
        test::ArchiveTest::TearDown();
    }
    void prodotto(const QString& codice, const QString& ditta, const QString& descr, double prezzo) {
        m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, PREZZO) VALUES (?, ?, ?, ?)",
                     db::ExecuteMode::FailOnError, {codice, ditta, descr, prezzo});
    }
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    Prod& window() {
        if (!m_window) m_window = std::make_unique<Prod>(&m_db);
        return *m_window;
    }
    // Opens the card, runs act while it is shown, then closes it with Esc (writing nothing).
    void whileOpen(const QString& cdPro, const QString& cdDitta, const QString& idList,
                   const std::function<void()>& act) {
        bool shown = false;
        Prod& w = window();
        // Queued before Apri, which runs the event loop until the card closes; code placed after
        // Apri would find it already closed. The captured references stay valid because Apri
        // returns after the lambda has run.
        QTimer::singleShot(0, &w, [&] {
            shown = w.isVisible();
            act();
            w.reject();
        });
        w.Apri(cdPro, cdDitta, idList);
        EXPECT_TRUE(shown);
    }
    // Index 3 is a multi-line box of another class, so box(3) would give null; descr serves it.
    QLineEdit* box(int i) { return window().findChild<QLineEdit*>(QString("TxtFld_%1").arg(i)); }
    QPlainTextEdit* descr() { return window().findChild<QPlainTextEdit*>("TxtFld_3"); }
    QLineEdit* rel(int i) { return window().findChild<QLineEdit*>(QString("TxtFldRel_%1").arg(i)); }
    QAction* key(const char* name) { return window().findChild<QAction*>(name); }
    QPushButton* button(const QString& name) { return window().findChild<QPushButton*>(name); }
    QString code() { return box(0)->text(); }
    // Sends the event directly, so the leave checks run without depending on which window has the
    // real focus.
    void leave(QWidget* w) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(w, &out);
    }
    // Row 0 is the main list, then the others by description: Due is 1, Tre is 2. Events are
    // processed so that a queued reaction to the selection is done before the test goes on.
    void chooseList(int row) {
        auto* grid = window().findChild<ui::BoundGrid*>("DbGList");
        grid->setCurrentIndex(grid->model()->index(row, 0));
        QApplication::processEvents();
    }

    std::unique_ptr<Prod> m_window;
    test::ScopedScriptedPrompter m_boxes;
    settings::InstallationSettings m_savedSettings;
    common::LoginState m_savedLogin;
};

TEST_F(ProdTest, OpeningPositions) {
    struct Case {
        const char* id; QString cdPro, cdDitta, idList; const char* code; const char* title;
        const char* price;
    };
    const Case cases[] = {
        {"main_menu", "", "", "", "A10", "Prodotti ordinati per Codice", "1,50"},
        {"firm", "", "D1", "", "B20", "Prodotti ordinati per Cod. Fornitore", "2,25"},
        {"firm_without_products", "", "D9", "", "B20", "Prodotti ordinati per Cod. Fornitore",
         "2,25"},
        {"unknown_code", "X99", "D2", "", "A10", "Prodotti ordinati per Codice", "1,50"},
        {"product_and_firm", "C30", "D1", "", "C30", "Prodotti ordinati per Codice", "3,00"},
        {"list_identifier", "", "", "L2", "A10", "Prodotti ordinati per Codice", "1.234"},
        {"unknown_list", "", "", "L9", "A10", "Prodotti ordinati per Codice", "1,50"},
    };
    // A firm alone selects the firm sort, a firm with a code the code sort, and an unknown list
    // falls back to the main one, so A10 shows its own 1,50 instead of L2's 1.234.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_window.reset();
        whileOpen(c.cdPro, c.cdDitta, c.idList, [&] {
            EXPECT_EQ(code(), c.code);
            EXPECT_EQ(window().windowTitle(), c.title);
            EXPECT_EQ(rel(0)->text(), c.price);
            EXPECT_TRUE(window().findChild<QLabel*>("DtProdCaption")->text().startsWith("Articolo N. "));
        });
    }
}

TEST_F(ProdTest, NewProductSavedThenListValueWrittenOnMoving) {
    vb::PinnedClock clock(kAdesso);
    whileOpen("", "", "", [&] {
        key("Aggiungi")->trigger();
        // The same key adds and saves: its text is Salva while a card is being edited, and returns
        // to Aggiungi once the save succeeds.
        EXPECT_EQ(key("Aggiungi")->text(), "Salva");
        EXPECT_EQ(window().findChild<QLabel*>("DtProdCaption")->text(), "Inserimento Nuovo Articolo");
        EXPECT_EQ(code(), "");  // no automatic codes
        EXPECT_EQ(rel(3)->text(), "22");
        box(0)->setText("nuovo1");
        descr()->setPlainText("Perno");
        auto* ditta = window().findChild<QComboBox*>("DbCmbDitta");
        ditta->setCurrentIndex(ditta->findData("D1"));
        box(9)->setText("PZ");
        auto* linea = window().findChild<QComboBox*>("dbCmbLinea");
        linea->setCurrentIndex(linea->findData("L7"));
        auto* stagione = window().findChild<QComboBox*>("DbCmbStag");
        stagione->setCurrentIndex(stagione->findData("Estate"));
        rel(0)->setText("10,5");
        key("Aggiungi")->trigger();
        EXPECT_EQ(key("Aggiungi")->text(), "Aggiungi");
        EXPECT_EQ(code(), "NUOVO1");
        // No save key follows: moving to another product is what writes the list value, and coming
        // back shows it formatted as 11,00.
        rel(0)->setText("11");
        button("DtProd1")->click();  // back one product
        button("DtProd3")->click();  // and forth again
        EXPECT_EQ(code(), "NUOVO1");
        EXPECT_EQ(rel(0)->text(), "11,00");
        // The next new card proposes the firm and unit just saved.
        key("Aggiungi")->trigger();
        EXPECT_EQ(ditta->currentData().toString(), "D1");
        EXPECT_EQ(box(5)->text(), "D1");
        EXPECT_EQ(box(9)->text(), "PZ");
        EXPECT_EQ(linea->currentData().toString(), "L7");
        EXPECT_EQ(box(4)->text(), "L7");
        EXPECT_EQ(stagione->currentText(), "Estate");
        // Elimina means cancel during editing, so this second card leaves no row and the final
        // count is 3 seeded plus 1.
        key("Elimina")->trigger();  // cancels the new card
    });
    EXPECT_DOUBLE_EQ(stored("SELECT PREZZO FROM PRODOTTI WHERE CODICE='NUOVO1'").toDouble(), 11);
    EXPECT_EQ(stored("SELECT FORNITORE FROM PRODOTTI WHERE CODICE='NUOVO1'").toString(), "D1");
    EXPECT_EQ(stored("SELECT LINEA FROM PRODOTTI WHERE CODICE='NUOVO1'").toString(), "L7");
    EXPECT_EQ(stored("SELECT STAGIONE FROM PRODOTTI WHERE CODICE='NUOVO1'").toString(), "Estate");
    EXPECT_DOUBLE_EQ(stored("SELECT IVA FROM PRODOTTI WHERE CODICE='NUOVO1'").toDouble(), 22);
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM PRODOTTI WHERE CODICE='NUOVO1'").toDateTime(), kAdesso);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM PRODOTTI").toInt(), 4);
}

TEST_F(ProdTest, SaveChecksDuplicateAndAutomaticCode) {
    settings::ParametriIni.IncrAutProd = true;
    whileOpen("", "", "", [&] {
        key("Aggiungi")->trigger();
        EXPECT_EQ(code(), "C31");  // counted over every firm's codes
        box(0)->setText("   ");
        // Scripted before the trigger, because the box is answered while the trigger call is still
        // running.
        m_boxes.expectMsgBox(ui::vbOK, "Codice prodotto non valido.");
        key("Aggiungi")->trigger();
        key("Elimina")->trigger();
        button("BT_1")->click();  // B
        ASSERT_EQ(code(), "B20");
        key("Modifica")->trigger();
        button("BT_2")->click();  // letters do nothing while editing
        EXPECT_EQ(code(), "B20");
        // A duplicate is the pair of code and firm: this B20 belongs to D1, and D1 already has
        // C30.
        box(0)->setText("c30");  // the same firm already has it
        m_boxes.expectMsgBox(ui::vbOK, "Attenzione codice duplicato.");
        key("Aggiungi")->trigger();
        EXPECT_EQ(key("Aggiungi")->text(), "Salva");  // still editing, typed values kept
        EXPECT_EQ(code(), "C30");
        key("Elimina")->trigger();
        EXPECT_EQ(code(), "B20");
    });
    EXPECT_EQ(stored("SELECT COUNT(*) FROM PRODOTTI WHERE CODICE='B20'").toInt(), 1);
}

TEST_F(ProdTest, SearchWrapsAndMisses) {
    whileOpen("", "", "", [&] {
        auto* sort = window().findChild<QComboBox*>("cmbOrd");
        sort->setCurrentIndex(4);  // Descrizione
        EXPECT_EQ(code(), "B20");  // Bullone first
        auto search = [&](const QString& text) {
            // The prompt is modal, so its input is queued before the click that opens it; the
            // timer fires while the click is still being handled.
            QTimer::singleShot(0, &window(), [text] {
                RicPr& prompt = RicPr::instance();
                prompt.findChild<QLineEdit*>("Txt")->setText(text);
                prompt.findChild<QPushButton*>("Puls_0")->click();
            });
            button("PulsRicerca_0")->click();
        };
        search("zinc");
        EXPECT_EQ(code(), "A10");
        EXPECT_FALSE(button("PulsRicerca_1")->isHidden());
        button("PulsRicerca_1")->click();  // only itself matches: wraps onto it
        EXPECT_EQ(code(), "A10");
        m_boxes.expectMsgBox(ui::vbOK, "Nessun prodotto trovato.");
        search("perno");
        EXPECT_EQ(code(), "A10");
        // PulsRicerca_1 repeats the last search; it appears after a hit and is hidden again after
        // a miss, while the current product stays.
        EXPECT_TRUE(button("PulsRicerca_1")->isHidden());
    });
}

// A list longer than the card reads at once: the navigator's position after moving to the end,
// a letter, a search, an add (the new product in its place in the order) and a delete.
TEST_F(ProdTest, LongListPositionsAfterMovesFindsAddAndDelete) {
    {
        // One transaction for the 600 inserts avoids a commit per row; together with the three
        // seeded products the list has 603.
        db::Transaction tx(m_db);
        for (int i = 0; i < 600; ++i)
            prodotto(QStringLiteral("M%1").arg(i, 3, 10, QChar(u'0')), "D1", "Molla", 1);
        tx.commit();
    }
    vb::PinnedClock clock(kAdesso);
    auto posizione = [&] { return window().findChild<QLabel*>("DtProdCaption")->text(); };
    whileOpen("", "", "", [&] {
        EXPECT_EQ(posizione(), "Articolo N. 1");
        button("DtProd4")->click();  // the last product
        EXPECT_EQ(code(), "M599");
        EXPECT_EQ(posizione(), "Articolo N. 603");
        button("BT_1")->click();  // B: wraps to the top
        EXPECT_EQ(code(), "B20");
        EXPECT_EQ(posizione(), "Articolo N. 2");
        QTimer::singleShot(0, &window(), [] {
            RicPr& prompt = RicPr::instance();
            prompt.findChild<QLineEdit*>("Txt")->setText("m30");
            prompt.findChild<QPushButton*>("Puls_0")->click();
        });
        button("PulsRicerca_0")->click();
        EXPECT_EQ(code(), "M300");
        // A10, B20, C30 and M000 to M299 come before it, 303 rows, hence 304.
        EXPECT_EQ(posizione(), "Articolo N. 304");
        key("Aggiungi")->trigger();
        box(0)->setText("b25");
        descr()->setPlainText("Perno");
        auto* ditta = window().findChild<QComboBox*>("DbCmbDitta");
        ditta->setCurrentIndex(ditta->findData("D1"));
        key("Aggiungi")->trigger();
        EXPECT_EQ(code(), "B25");
        // The new row takes its place in code order, between B20 and C30, instead of being
        // appended at the end.
        EXPECT_EQ(posizione(), "Articolo N. 3");
        button("DtProd4")->click();
        EXPECT_EQ(posizione(), "Articolo N. 604");
        button("BT_1")->click();  // B20, then its neighbour B25
        button("DtProd3")->click();
        EXPECT_EQ(code(), "B25");
        m_boxes.expectMsgBox(ui::vbYes, "da tutti i listini ?");
        key("Elimina")->trigger();
        // After the delete the card falls back to the previous product; when the first row is
        // deleted, as A10 is in a later test, it goes to the next.
        EXPECT_EQ(code(), "B20");
        EXPECT_EQ(posizione(), "Articolo N. 2");
        button("DtProd4")->click();
        EXPECT_EQ(posizione(), "Articolo N. 603");
    });
    EXPECT_EQ(stored("SELECT COUNT(*) FROM PRODOTTI").toInt(), 603);
}

TEST_F(ProdTest, EscapeWritesNothingExitWritesListValues) {
    whileOpen("", "", "", [&] { rel(0)->setText("99"); });
    EXPECT_DOUBLE_EQ(stored("SELECT PREZZO FROM PRODOTTI WHERE CODICE='A10'").toDouble(), 1.5);
    m_window.reset();
    Prod& w = window();
    // Closes by Exit instead of whileOpen's reject: Exit writes the pending list value on its way
    // out.
    QTimer::singleShot(0, &w, [&] {
        rel(0)->setText("99");
        key("Exit")->trigger();
    });
    w.Apri("", "", "");
    EXPECT_DOUBLE_EQ(stored("SELECT PREZZO FROM PRODOTTI WHERE CODICE='A10'").toDouble(), 99);
}

TEST_F(ProdTest, DeletingOnMainAndSecondaryLists) {
    whileOpen("", "", "L2", [&] {
        button("BT_1")->click();  // B20: no row in L2, nothing asked
        // A product absent from the current list has its list boxes disabled, and Elimina there
        // has nothing to delete, so no answer is scripted.
        EXPECT_FALSE(rel(0)->isEnabled());
        key("Elimina")->trigger();
        button("BT_0")->click();  // A10 has one
        m_boxes.expectMsgBox(ui::vbYes, "Eliminare il prodotto dal listino corrente ?");
        key("Elimina")->trigger();
        EXPECT_FALSE(rel(0)->isEnabled());
        chooseList(0);  // the main list
        // On the main list the same key deletes the product itself and its rows in all lists,
        // hence the other question.
        m_boxes.expectMsgBox(ui::vbYes, "da tutti i listini ?");
        key("Elimina")->trigger();
        EXPECT_EQ(code(), "B20");
    });
    EXPECT_EQ(stored("SELECT COUNT(*) FROM PRODOTTI WHERE CODICE='A10'").toInt(), 0);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM LISTINI_DETT").toInt(), 0);
}

TEST_F(ProdTest, AddingToASecondaryListChecksItsHead) {
    whileOpen("", "", "L3", [&] {
        // L3 accepts firm D9 alone, and the current A10 belongs to D2.
        m_boxes.expectMsgBox(ui::vbOK, "Non è possibile inserire questo articolo");
        key("Aggiungi")->trigger();
        EXPECT_EQ(key("Aggiungi")->text(), "Aggiungi");
        chooseList(2);  // "Tre" sorts after "Due"
    });
    EXPECT_EQ(stored("SELECT COUNT(*) FROM LISTINI_DETT WHERE ID_INTERNO='L3'").toInt(), 0);
    m_window.reset();
    whileOpen("C30", "D1", "L2", [&] {
        key("Aggiungi")->trigger();  // L2 has no firm or line: accepted
        EXPECT_TRUE(rel(0)->isEnabled());
        EXPECT_EQ(rel(3)->text(), "22");
        // C30 was added a moment ago, so a second add asks first; No keeps the single row counted
        // below.
        m_boxes.expectMsgBox(ui::vbNo, "Esiste già un immissione");
        key("Aggiungi")->trigger();
    });
    EXPECT_EQ(stored("SELECT COUNT(*) FROM LISTINI_DETT WHERE CODICE='C30'").toInt(), 1);
}

TEST_F(ProdTest, BoxesGuardTheirInput) {
    whileOpen("", "", "", [&] {
        key("Modifica")->trigger();
        QTest::keyClicks(box(0), "A*1?");
        EXPECT_EQ(box(0)->text(), "A10A1");
        descr()->clear();
        QTest::keyClicks(descr(), "l'asta \"x\"");
        EXPECT_EQ(descr()->toPlainText(), QString("l\u00B4asta \u00B4x\u00B4"));
        box(6)->setText("tre");
        leave(box(6));
        EXPECT_EQ(box(6)->text(), "0");
        // Four digits are read as day and month, so 0503 becomes 05/03 with the current year; no
        // clock is pinned here, hence vb::today.
        box(16)->setText("0503");
        leave(box(16));
        EXPECT_EQ(box(16)->text(), QString("05/03/%1").arg(vb::today().year()));
        // Ends editing: the list boxes below accept input and run their leave checks outside it as
        // well.
        key("Elimina")->trigger();
        rel(17)->setText("5");
        rel(21)->setText("0,50");
        // A percentage of 5 and a unit value of 0,50 exclude each other: the box being left is
        // reset to 0 and the other keeps its value.
        m_boxes.expectMsgBox(ui::vbOK, "sia in percentuale che unitario");
        leave(rel(17));
        EXPECT_EQ(rel(17)->text(), "0");
        EXPECT_EQ(rel(21)->text(), "0,50");
        rel(21)->clear();
        // Leaving box 0 also fills the emptied box 21 with 0; box 21 itself gets no leave event.
        leave(rel(0));
        EXPECT_EQ(rel(21)->text(), "0");
    });
}

TEST_F(ProdTest, LinkGoesToTheDesktopOrIsRefused) {
    RecordingDesktop desktop;
    // Takes the place of the desktop until the end of the scope, so the card's links land in
    // desktop.opened.
    mail::ScopedDesktop use(desktop);
    whileOpen("", "", "", [&] {
        auto* link = window().findChild<QLineEdit*>("TxtLink");
        link->setText("https://example.com/scheda");
        button("Command1")->click();
        link->setText("rm -rf ~ ; xdg-open x");
        m_boxes.expectMsgBox(ui::vbOK, "non è un indirizzo web né un file esistente");
        button("Command1")->click();
        key("Modifica")->trigger();
        // The chosen path is copied into the link box without being opened, so the desktop list
        // stays at one entry.
        m_boxes.expectOpenFile(m_dir.path() + "/scheda.pdf");
        button("Command2")->click();
        EXPECT_EQ(link->text(), m_dir.path() + "/scheda.pdf");
        key("Elimina")->trigger();
    });
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toString(), "https://example.com/scheda");
}

TEST_F(ProdTest, PageKeysStopAtTheEnds) {
    whileOpen("", "", "", [&] {
        auto page = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            // Keys are sent to a text box, not to the window, and must still move the card to
            // another product.
            QTest::keyClick(rel(3), key, mods);
            return code();
        };
        EXPECT_EQ(page(Qt::Key_PageDown), "B20");
        EXPECT_EQ(page(Qt::Key_PageDown, Qt::ShiftModifier), "C30");
        EXPECT_EQ(page(Qt::Key_PageDown), "C30");  // past the end: stays on the last
        // Shift jumps to the end of the list: from C30 this passes over B20 and lands on A10.
        EXPECT_EQ(page(Qt::Key_PageUp, Qt::ShiftModifier), "A10");
        EXPECT_EQ(page(Qt::Key_PageUp), "A10");
        EXPECT_EQ(window().findChild<QLabel*>("DtProdCaption")->text(), "Articolo N. 1");
    });
}

TEST_F(ProdTest, ExitWhileEditingAsksFirst) {
    struct Case { const char* id; int answer; bool closes; const char* stored; };
    const Case cases[] = {
        {"cancel_keeps_editing", ui::vbCancel, false, "Vite zincata"},
        {"no_discards", ui::vbNo, true, "Vite zincata"},
        {"yes_saves", ui::vbYes, true, "Vite nuova"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_window.reset();
        bool open = true;
        whileOpen("", "", "", [&] {
            key("Modifica")->trigger();
            descr()->setPlainText("Vite nuova");
            // One answer per case: Cancel keeps the card open and editing, No closes and drops the
            // text, Yes saves it and closes.
            m_boxes.expectMsgBox(c.answer, "Salvare le modifiche prima di chiudere ?");
            // The key is hidden while editing; the close question is the same flow.
            QMetaObject::invokeMethod(key("Exit"), "trigger");
            open = window().isVisible();
            // Leaves edit mode first, so that whileOpen's reject does not meet a card with unsaved
            // changes.
            if (open) key("Elimina")->trigger();
        });
        EXPECT_EQ(!open, c.closes);
        EXPECT_EQ(stored("SELECT DESCR FROM PRODOTTI WHERE CODICE='A10'").toString(), c.stored);
    }
}

TEST_F(ProdTest, SettingsShapeTheCard) {
    settings::ParametriIni.TaglieColori = false;
    whileOpen("", "", "", [&] {
        EXPECT_TRUE(box(8)->isHidden());
        EXPECT_TRUE(button("FindTaglia")->isHidden());
    });
    settings::ParametriIni.TaglieColori = true;
    settings::ParametriIni.SettoreTessile = true;
    // The first card was built with the other settings; a new one is built so that its layout
    // follows these.
    m_window.reset();
    whileOpen("", "", "", [&] {
        EXPECT_FALSE(box(8)->isHidden());
        EXPECT_EQ(window().findChild<QComboBox*>("cmbOrd")->itemText(2), "Articolo");
    });
}

TEST_F(ProdTest, RestrictedUserSeesReservedFieldsLockedOrHidden) {
    common::Login.UtenteLimitato = true;
    common::Login.ModalitaRistretta = true;
    whileOpen("", "", "", [&] {
        EXPECT_TRUE(rel(0)->isReadOnly());
        EXPECT_TRUE(rel(9)->isReadOnly());
        for (int i : {2, 10, 11, 18, 19, 21, 22}) EXPECT_TRUE(rel(i)->isHidden()) << i;
        EXPECT_FALSE(rel(3)->isReadOnly());
    });
    common::Login.ModalitaRistretta = false;
    // With ModalitaRistretta off but UtenteLimitato still on, the price and box 2 are open again,
    // while box 10 stays locked.
    m_window.reset();
    whileOpen("", "", "", [&] {
        EXPECT_FALSE(rel(0)->isReadOnly());
        EXPECT_FALSE(rel(2)->isHidden());
        EXPECT_TRUE(rel(10)->isReadOnly());  // commissions masked for a plain user
    });
}

}  // namespace
}  // namespace ordivo::masterdata
