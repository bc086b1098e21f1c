/*
 * Drives the bank-account window as a user would, from opening it with Seleziona to leaving it.
 * The seleziona() helper queues the test's actions, lets the window run modally, and collects the
 * seven texts it hands back in m_conto. A test then checks three things: the returned bool, those
 * texts, and the bank stored in the agency. Leaving through Exit confirms and copies the account,
 * while any other way out returns false and leaves the agency as it was.
 */
#include "accounts/duedates/FBanche.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"

#include <QAction>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace ordivo::accounts {
namespace {

class FBancheTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // One agency with an old bank name and no IBAN, so "Vecchia|" in a later check means that
        // nothing was copied into it.
        m_db.execute("INSERT INTO AGENZIA (COD, RAG, BANCA) VALUES ('A1', 'Agenzia', 'Vecchia')");
    }
    void banca(const QString& nome, const QString& iban, const QString& pred = {}) {
        m_db.execute("INSERT INTO BANCHE (TIPO, CODICE, BANCA, IBAN, PREDEFINITA) "
                     "VALUES ('AGZ', 'A1', ?, ?, ?)",
                     db::ExecuteMode::FailOnError, {nome, iban, pred});
    }
    QString bancaAgenzia() {
        db::Recordset rs = m_db.openRecordset("SELECT BANCA, IBAN FROM AGENZIA WHERE COD = 'A1'",
                                              db::RecordsetType::Snapshot);
        return rs.value(0).toString() + "|" + rs.value(1).toString();
    }
    void premi(const char* chiave) { m_window.findChild<QAction*>(chiave)->trigger(); }
    // Opens through Seleziona, runs act while shown and leaves with the given key (or reject).
    bool seleziona(const std::function<void()>& act, const char* uscita = "Exit") {
        // Queued before Seleziona, which does not return until the window is left. The timer fires
        // inside the window's own loop, with the grid already filled for act to use.
        QTimer::singleShot(0, &m_window, [&] {
            m_grid = m_window.findChild<ui::BoundGrid*>("Grid");
            act();
            // With a null uscita no key is pressed, and the reject below is what ends the window.
            if (uscita) premi(uscita);
            // Also the way out when Exit was refused: without it the modal call would never return
            // and the test would hang.
            if (m_window.isVisible()) m_window.reject();
        });
        // Each text is filled through its own argument; the tests rely on slot 0 for the bank name
        // and slot 6 for the IBAN.
        return m_window.Seleziona("AGZ", "A1", m_conto[0], m_conto[1], m_conto[2], m_conto[3],
                                  m_conto[4], m_conto[5], m_conto[6]);
    }

    FBanche m_window{&m_db};
    // Set inside seleziona(), so it is valid within the act callback and null before the first
    // call.
    ui::BoundGrid* m_grid = nullptr;
    QString m_conto[7];
    test::ScopedScriptedPrompter m_boxes;
};

// The default is listed first, so position 1 is Uno. Handing back Due shows that Exit follows the
// mark and not the selected row.
TEST_F(FBancheTest, ExitHandsBackTheDefaultWhicheverRowIsCurrent) {
    banca("Uno", "IT1");
    banca("Due", "IT2", "X");
    EXPECT_TRUE(seleziona([&] { m_grid->dataSource()->setPosition(1); }));
    EXPECT_EQ(m_conto[0], "Due");
    EXPECT_EQ(m_conto[6], "IT2");
    EXPECT_EQ(bancaAgenzia(), "Due|IT2");
}

// Predefinita acts on the current row, so the position is moved before the key is pressed. The
// agency changes through the Exit that seleziona() adds.
TEST_F(FBancheTest, NewDefaultThenExitLandsInTheAgency) {
    banca("Uno", "IT1", "X");
    banca("Due", "IT2");
    EXPECT_TRUE(seleziona([&] {
        m_grid->dataSource()->setPosition(1);
        premi("Predefinita");
    }));
    EXPECT_EQ(bancaAgenzia(), "Due|IT2");
}

// Once Uno is deleted no row carries the mark, and Exit falls back to the first account left. The
// deletion goes ahead only because the scripted answer is Yes.
TEST_F(FBancheTest, DeletingTheDefaultCopiesTheFirstRemaining) {
    banca("Uno", "IT1", "X");
    banca("Due", "IT2");
    m_boxes.expectMsgBox(ui::vbYes, "Elimiare la banca selezionata ?");
    EXPECT_TRUE(seleziona([&] {
        m_grid->dataSource()->setPosition(0);
        premi("Elimina");
    }));
    EXPECT_EQ(bancaAgenzia(), "Due|IT2");
}

// Exit on an empty list still counts as confirmed and returns true, so a caller cannot read true
// as "an account was chosen".
TEST_F(FBancheTest, EmptyListExitsTrueWithEmptyTextsAndKeepsTheAgency) {
    EXPECT_TRUE(seleziona([] {}));
    for (const QString& t : m_conto) EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(bancaAgenzia(), "Vecchia|");
}

// A default does exist here, so the unchanged agency is due to the way the window was left and not
// to a lack of accounts.
TEST_F(FBancheTest, ClosingOtherwiseCopiesNothing) {
    banca("Uno", "IT1", "X");
    EXPECT_FALSE(seleziona([] {}, nullptr));
    EXPECT_EQ(bancaAgenzia(), "Vecchia|");
}

// Exit is pressed inside act so that the refusal can be observed while the window is open. The
// grid has moved to the nameless row, index 1 after the default, and the helper then leaves by
// reject, hence false.
TEST_F(FBancheTest, NamelessRowKeepsTheWindowOpenOnIt) {
    banca("Uno", "IT1", "X");
    banca("", "IT2");
    m_boxes.expectMsgBox(ui::vbOK, "Occorre specificare il nome della banca");
    EXPECT_FALSE(seleziona([&] {
        premi("Exit");
        EXPECT_TRUE(m_window.isVisible());
        EXPECT_EQ(m_grid->row(), 1);
    }, nullptr));
    EXPECT_EQ(bancaAgenzia(), "Vecchia|");
}

// The ABI has four characters instead of five. The refusal does not keep the old IBAN: IT9 is
// emptied, and Exit then copies the default with no IBAN, which gives "Uno|".
TEST_F(FBancheTest, GenerateIbanWithAShortAbiEmptiesTheIban) {
    m_db.execute("INSERT INTO BANCHE (TIPO, CODICE, BANCA, ABI, CAB, CIN, CC, IBAN, PREDEFINITA) "
                 "VALUES ('AGZ', 'A1', 'Uno', '1234', '12345', 'X', '000000123456', 'IT9', 'X')");
    m_boxes.expectMsgBox(ui::vbOK,
                         "Dati non corretti.L'ABI deve essere esattamente di 5 caratteri");
    EXPECT_TRUE(seleziona([&] { premi("Iban"); }));
    EXPECT_EQ(bancaAgenzia(), "Uno|");
}

}  // namespace
}  // namespace ordivo::accounts
