/*
 * Drives the AGENTI card as a user would, through its actions, boxes, keys and modal dialogs, and
 * then reads the AGENTI table back with SQL. The fixture seeds two agents and builds the card on
 * first use, so a test can set the login, the zone or a hook before the card exists. Actions that
 * open a dialog block until it closes, so the steps to run inside it are queued first through
 * nelDialogo. Message boxes are scripted in the same way, before the step that raises them. The
 * correspondence tests record the calls made for the agent shown and compare the whole list.
 */
#include "masterdata/agents/AGENTI.h"

#include "common/CorrespondenceHooks.h"
#include "common/ProgramState.h"

#include "support/ScadPagRecorder.h"
#include "support/VisDocRecorder.h"
#include "support/ArchiveFixture.h"
#include "support/PianifDettRecorder.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace ordivo::masterdata {
namespace {

// The clock is pinned to this moment, so LASTUPDATE can be compared for equality.
const QDateTime kAdesso(QDate(2026, 3, 12), QTime(10, 30), Qt::UTC);

class AgentiCardTest : public test::ArchiveTest {
protected:
    // The three common:: values are globals that outlive a test, and the card's behaviour depends
    // on them: the search test, for one, leaves "CODAGE" in CampoRicercaAgenti. They are reset
    // here, before any card is built.
    void SetUp() override {
        test::ArchiveTest::SetUp();
        common::Login = {};
        common::ModoApertura = 0;
        common::CampoRicercaAgenti.clear();
        agente("0001", "Rinaldi");
        agente("0002", "Russo");
    }
    // The card was given a pointer to m_db, so it is destroyed before the base class takes the
    // archive down.
    void TearDown() override {
        m_card.reset();
        test::ArchiveTest::TearDown();
    }
    void agente(const QString& cod, const QString& ragSoc) {
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES (?, ?)",
                     db::ExecuteMode::FailOnError, {cod, ragSoc});
    }
    // Builds the card on the first call and returns the same one afterwards. Whatever the card
    // reads while it is being built must be in place before the first card(), key(), box() or
    // nelDialogo() call. After m_card.reset() the next call builds a new card.
    AGENTI& card() {
        if (!m_card) m_card = std::make_unique<AGENTI>(&m_db);
        return *m_card;
    }
    QAction* key(const char* nome) { return card().findChild<QAction*>(nome); }
    QLineEdit* box(const char* campo) { return card().casella(campo); }
    // Returns the first column of the first row, or an invalid QVariant when no row matches. An
    // invalid QVariant also answers true to isNull(), so a check for Null says something about the
    // field only if the row exists.
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // Call this before the action that opens the dialog: the zero timer fires once the dialog's
    // own event loop runs, and by then the dialog is the active modal widget. The action has to
    // close the dialog, or the trigger() that opened it does not return. The card is the timer's
    // context object, so the call also builds the card if there is none yet.
    void nelDialogo(const std::function<void(QDialog&)>& azione) {
        QTimer::singleShot(0, &card(), [azione] {
            auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogo, nullptr);
            azione(*dialogo);
        });
    }

    // The clock and the prompter are members, so they are in force before SetUp runs and before
    // any card is built.
    vb::PinnedClock m_clock{kAdesso};
    test::ScopedScriptedPrompter m_boxes;
    std::unique_ptr<AGENTI> m_card;
};

// Follows one new agent from Add to the list and then deletes a different one. The card runs in
// name order: Rinaldi and Russo at first, then Neri, Rinaldi, Russo once the new agent has its
// name.
TEST_F(AgentiCardTest, AddTypeListNotesAndDelete) {
    EXPECT_EQ(box("RAGSOC")->text(), "Rinaldi");
    EXPECT_EQ(card().findChild<QLabel*>("Data1Caption")->text(), "1/2");
    key("Aggiungi")->trigger();
    // The highest stored code is 0002, so the new agent is offered 0003.
    EXPECT_EQ(box("CODAGE")->text(), "0003");
    EXPECT_FALSE(box("CODAGE")->isReadOnly());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM AGENTI WHERE CODAGE = '0003'").toInt(),
              1);  // stored at once

    // Quotes and wildcards never reach the code box.
    box("CODAGE")->clear();
    box("CODAGE")->setFocus();
    // Real key clicks are needed here, because setText() bypasses an input filter on typing. Of
    // the four characters, the apostrophe and the question mark are dropped, which leaves "a1".
    QTest::keyClicks(box("CODAGE"), "a'?1");
    EXPECT_EQ(box("CODAGE")->text(), "a1");
    // 0002 is Russo's code, so leaving the box raises the message. setText() does not emit
    // editingFinished, so the signal is emitted by hand.
    m_boxes.expectMsgBox(ui::vbOK, "Codice agente già esistente, operazione annullata");
    box("CODAGE")->setText("0002");
    emit box("CODAGE")->editingFinished();
    // A free code is accepted without a box and is tidied on leaving: " z9 " loses its spaces and
    // becomes "Z9".
    box("CODAGE")->setText(" z9 ");
    emit box("CODAGE")->editingFinished();
    EXPECT_EQ(box("CODAGE")->text(), "Z9");
    box("RAGSOC")->setText("Neri");
    box("LOC")->setText("Bari");

    // The list settles the agent first, then refuses a change of a stored code.
    nelDialogo([this](QDialog& d) {
        auto* griglia = d.findChild<ui::BoundGrid*>("DBGrid1");
        EXPECT_EQ(d.findChild<QLabel*>("DataL")->text(), "1/3");  // Neri first by name
        m_boxes.expectMsgBox(ui::vbOK, "Non è consentito variare il codice agente");
        // Row 0 is Neri with the stored code Z9. The refusal is scripted just before the edit, and
        // the count for 0009 below confirms that nothing was written.
        griglia->model()->setData(griglia->model()->index(0, 0), "0009");
        // Row 2 is Russo. The card must stand on this agent after the list closes, and the rest of
        // the test relies on that.
        griglia->setCurrentIndex(griglia->model()->index(2, 1));
        d.findChild<QPushButton*>("Command1")->click();
    });
    // Returns after the queued steps have closed the list, so the queries below see the final
    // state.
    key("Lista")->trigger();
    EXPECT_EQ(stored("SELECT RAGSOC FROM AGENTI WHERE CODAGE = 'Z9'").toString(), "Neri");
    EXPECT_EQ(stored("SELECT LOC FROM AGENTI WHERE CODAGE = 'Z9'").toString(), "Bari");
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM AGENTI WHERE CODAGE = 'Z9'").toDateTime(), kAdesso);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM AGENTI WHERE CODAGE = '0009'").toInt(), 0);
    EXPECT_EQ(box("RAGSOC")->text(), "Russo");  // where the list was left
    EXPECT_TRUE(box("CODAGE")->isReadOnly());

    // Notes: an emptied note is cleared.
    m_db.execute("UPDATE AGENTI SET [NOTE] = 'vecchia' WHERE CODAGE = '0002'");
    // The old note was put straight into the table while the card already stood on Russo, so the
    // dialog has to show the table's value.
    auto* albero = card().findChild<QTreeWidget*>("Trv");
    nelDialogo([](QDialog& d) {
        EXPECT_EQ(d.findChild<QPlainTextEdit*>("Text1")->toPlainText(), "vecchia");
        d.findChild<QPlainTextEdit*>("Text1")->clear();
        d.findChild<QPushButton*>("Command1")->click();
    });
    // A click on the first child of the tree's first branch opens the note dialog. The signal is
    // emitted directly, with no mouse event.
    emit albero->itemClicked(albero->topLevelItem(0)->child(0), 0);
    // The field must be Null and not an empty string. Russo's row still exists at this point, so
    // Null cannot come from a missing row.
    EXPECT_TRUE(stored("SELECT NOTE FROM AGENTI WHERE CODAGE = '0002'").isNull());

    // Answering OK confirms the deletion. Of Neri, Rinaldi and Russo the last one goes, which
    // leaves two agents and moves the card back to Rinaldi.
    m_boxes.expectMsgBox(ui::vbOK, "Conferma cancellazione agente");
    key("Elimina")->trigger();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM AGENTI").toInt(), 2);
    EXPECT_EQ(box("RAGSOC")->text(), "Rinaldi");  // the one before
}

// The list edits the commissions and limits in place; the zone is shown, never typed over.
TEST_F(AgentiCardTest, TheListStoresCommissionsAndLimitsAndKeepsTheZone) {
    // Written before nelDialogo builds the card, so the card and its list start with the zone in
    // place.
    m_db.execute("UPDATE AGENTI SET ZONA = 'Nord' WHERE CODAGE = '0001'");
    struct Cella {
        int colonna;
        const char* didascalia;
        const char* campo;
        QVariant valore;
    };
    // Columns are addressed by position, so the captions are checked along with the values. The
    // four numbers are exact in binary, so a round trip through the database cannot blur the
    // comparison.
    const Cella celle[] = {
        {11, "Provvig.%", "PROVV1", 12.5},
        {12, "Provv2%", "PROVV2", 3.25},
        {13, "Imp.limite 1", "IMP1", 1500.75},
        {14, "Imp.Limite 2", "IMP2", 20000.0},
    };
    nelDialogo([&](QDialog& d) {
        auto* griglia = d.findChild<ui::BoundGrid*>("DBGrid1");
        QAbstractItemModel* m = griglia->model();
        ASSERT_EQ(m->columnCount(), 17);
        EXPECT_EQ(m->headerData(15, Qt::Horizontal).toString(), "Note");
        EXPECT_EQ(m->headerData(16, Qt::Horizontal).toString(), "Zona");
        for (const Cella& c : celle) {
            EXPECT_EQ(m->headerData(c.colonna, Qt::Horizontal).toString(), c.didascalia);
            // The cell is made current before it is set, as it would be when a user edits it.
            griglia->setCurrentIndex(m->index(0, c.colonna));
            EXPECT_TRUE(m->setData(m->index(0, c.colonna), c.valore)) << c.campo;
        }
        EXPECT_EQ(m->data(m->index(0, 16)).toString(), "Nord");
        // The zone is guarded twice: the cell is not offered for editing, and a direct setData()
        // is refused as well.
        EXPECT_FALSE(m->flags(m->index(0, 16)) & Qt::ItemIsEditable);
        EXPECT_FALSE(m->setData(m->index(0, 16), "Sud"));
        // Moves off the edited row before the list is closed. The values are read from the table
        // after that.
        griglia->setCurrentIndex(m->index(1, 1));
        d.findChild<QPushButton*>("Command1")->click();
    });
    key("Lista")->trigger();
    for (const Cella& c : celle)
        EXPECT_DOUBLE_EQ(
            stored(QStringLiteral("SELECT %1 FROM AGENTI WHERE CODAGE = '0001'").arg(c.campo))
                .toDouble(),
            c.valore.toDouble())
            << c.campo;
    EXPECT_EQ(stored("SELECT ZONA FROM AGENTI WHERE CODAGE = '0001'").toString(), "Nord");
}

// Leaving the card is refused while the code is a duplicate or empty, and what was typed stays in
// the boxes. With the free code 0007 no box is scripted, the agent is stored and the card moves on
// to Rinaldi.
TEST_F(AgentiCardTest, MovingOffAnAgentWithAnotherAgentsCodeStays) {
    key("Aggiungi")->trigger();
    box("CODAGE")->setText("0001");
    box("RAGSOC")->setText("Doppio");
    m_boxes.expectMsgBox(ui::vbOK, "Codice agente già esistente, operazione annullata");
    QTest::keyClick(&card(), Qt::Key_PageUp);
    EXPECT_EQ(box("RAGSOC")->text(), "Doppio");
    // The count stays at 1: the refused agent was not written under Rinaldi's code.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM AGENTI WHERE CODAGE = '0001'").toInt(), 1);
    box("CODAGE")->setText("");
    m_boxes.expectMsgBox(ui::vbOK, "Manca codice agente");
    QTest::keyClick(&card(), Qt::Key_PageUp);
    EXPECT_EQ(box("RAGSOC")->text(), "Doppio");
    box("CODAGE")->setText("0007");
    QTest::keyClick(&card(), Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(box("RAGSOC")->text(), "Rinaldi");  // the agent was stored on leaving it
    EXPECT_EQ(stored("SELECT RAGSOC FROM AGENTI WHERE CODAGE = '0007'").toString(), "Doppio");
}

// A limited login sees one agent, its own. The login is set before the first box() call, since
// that call builds the card.
TEST_F(AgentiCardTest, APlainUserSeesHisAgentWithoutAddOrDelete) {
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = "0002";
    EXPECT_EQ(box("RAGSOC")->text(), "Russo");
    EXPECT_EQ(card().findChild<QLabel*>("Data1Caption")->text(), "1/1");
    EXPECT_FALSE(key("Aggiungi")->isEnabled());
    EXPECT_FALSE(key("Elimina")->isEnabled());
    // The search is confirmed with an empty text. Re-sorting by code must not bring the other
    // agent into view or enable Add again.
    nelDialogo([](QDialog& d) {
        d.findChild<QRadioButton*>("Ccod")->click();
        d.findChild<QPushButton*>("Ok")->click();
    });
    key("Ricerca")->trigger();
    EXPECT_EQ(box("RAGSOC")->text(), "Russo");
    EXPECT_FALSE(key("Aggiungi")->isEnabled());
    // Login is a global, so it is cleared for tests that do not use this fixture.
    common::Login = {};
}

// The chosen order is kept in the global CampoRicercaAgenti as well as in the window title, and
// the card jumps to the code typed.
TEST_F(AgentiCardTest, SearchDialogOrdersByCodeAndJumps) {
    nelDialogo([](QDialog& d) {
        d.findChild<QRadioButton*>("Ccod")->click();
        d.findChild<QLineEdit*>("Text1")->setText("0002");
        d.findChild<QPushButton*>("Ok")->click();
    });
    key("Ricerca")->trigger();
    EXPECT_EQ(common::CampoRicercaAgenti, "CODAGE");
    EXPECT_EQ(card().windowTitle(), "Sub Agenti - ordinati per codice");
    EXPECT_EQ(box("RAGSOC")->text(), "Russo");
}

// Add stores the row at once, so the table holds three agents until the card closes. The count of
// 2 shows that closing deletes the row again.
TEST_F(AgentiCardTest, ClosingDropsANewAgentLeftWithoutCodeAndName) {
    key("Aggiungi")->trigger();
    box("CODAGE")->clear();
    card().close();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM AGENTI").toInt(), 2);
}

// The menu entry and F5 must make the same call, so the recorder is expected to hold two equal
// entries for 0001, the first agent by name.
TEST_F(AgentiCardTest, PaymentsOpenTheDueDatesOfTheCardsRecord) {
    test::ScadPagRecorder registro;
    card();
    QAction* pagamenti = key("MnPagam");
    ASSERT_NE(pagamenti, nullptr);
    EXPECT_TRUE(pagamenti->isEnabled());
    pagamenti->trigger();
    QTest::keyClick(&card(), Qt::Key_F5);
    EXPECT_EQ(registro.chiamate, QStringList({"S|||0001||0", "S|||0001||0"}));
}

// The offers, orders and invoices of the card's record open the document browser, from the
// menu and with F2 to F4.
TEST_F(AgentiCardTest, DocumentEntriesOpenTheBrowserOnTheCardsRecord) {
    test::VisDocRecorder registro;
    card();
    for (const char* voce : {"MNOff", "MNOrd", "MNFatt"}) {
        QAction* a = key(voce);
        ASSERT_NE(a, nullptr) << voce;
        EXPECT_TRUE(a->isEnabled()) << voce;
        a->trigger();
    }
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4}) QTest::keyClick(&card(), k);
    // The menu entries and the keys run in the same order, so the expected list is this triple
    // twice.
    const QStringList voci{"P|||0001|", "O|||0001|", "F|||0001|"};
    EXPECT_EQ(registro.chiamate, voci + voci);
}

// "Testi" waits for the linked-documents window and then opens it on the card's agent.
TEST_F(AgentiCardTest, TextsOpenTheLinkedDocumentsOfTheCardsAgent) {
    ASSERT_FALSE(common::ApriFLinkDocumenti);
    EXPECT_FALSE(key("Testi")->isEnabled());
    // The first card was built while the hook was unset, and its entry is disabled. Dropping it
    // makes the next key() build a card that finds the hook.
    m_card.reset();
    QStringList chiamate;
    common::ApriFLinkDocumenti = [&chiamate](const QString& cli, const QString& dit,
                                             const QString& age) {
        chiamate.append(cli + "|" + dit + "|" + age);
    };
    ASSERT_TRUE(key("Testi")->isEnabled());
    key("Testi")->trigger();
    // The hook is global and refers to the local list chiamate, so it must not outlive this test.
    common::ApriFLinkDocumenti = nullptr;
    // Client and firm are passed empty; the agent alone is filled.
    EXPECT_EQ(chiamate, QStringList{"||0001"});
}

// "Attività" waits for the activity list and then opens it on the card's agent.
TEST_F(AgentiCardTest, ActivitiesOpenTheListOfTheCardsAgent) {
    ASSERT_FALSE(common::ApriPianifDett);
    EXPECT_FALSE(key("Attività")->isEnabled());
    // The disabled card is dropped and the recorder is created before the next key(), so the new
    // card finds the activity hook set.
    m_card.reset();
    test::PianifDettRecorder registro;
    ASSERT_TRUE(key("Attività")->isEnabled());
    key("Attività")->trigger();
    EXPECT_EQ(registro.chiamate, QStringList{"||0001||C"});
}

}  // namespace
}  // namespace ordivo::masterdata
