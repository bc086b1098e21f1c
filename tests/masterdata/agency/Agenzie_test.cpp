/*
 * Drives the agency card as a user would, by keys, clicks and actions, then checks the widgets,
 * the AGENZIA and BANCHE tables, Dati.INI and the calls made to other windows. The card is built
 * on first use by card(), key() or box(), so rows, settings and links are normally put in place
 * before that. Other windows are reached through function hooks in common, which tests replace
 * with lambdas or recorders. Hooks and settings are global, so they have to be put back before the
 * next test. Message boxes are answered by a scripted prompter, in the order in which they were
 * announced.
 */
#include "masterdata/agency/Agenzie.h"

#include "accounts/duedates/FBanche.h"
#include "common/CashBookHooks.h"
#include "common/CommissionHooks.h"
#include "common/DueDateHooks.h"
#include "common/ProgramState.h"
#include "common/StatisticsHooks.h"

#include "support/ScadPagRecorder.h"
#include "support/VisDocRecorder.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace ordivo::masterdata {
namespace {

class AgenzieCardTest : public test::ArchiveTest {
protected:
    // The base SetUp comes first because the DELETE needs the open archive. Login is global and
    // would otherwise carry over from an earlier test.
    void SetUp() override {
        test::ArchiveTest::SetUp();
        common::Login = {};
        m_db.execute("DELETE FROM AGENZIA");
    }
    // The card holds a pointer to m_db, so it is destroyed before the base class tears the archive
    // down.
    void TearDown() override {
        m_card.reset();
        common::ApriBancheAgenzia = nullptr;
        settings::ParametriIni.SettoreTessile = false;
        test::ArchiveTest::TearDown();
    }
    void agenzia(const QString& cod, const QString& rag) {
        m_db.execute("INSERT INTO AGENZIA (COD, RAG) VALUES (?, ?)", db::ExecuteMode::FailOnError,
                     {cod, rag});
    }
    // Creates the card at the first call and returns the same one afterwards. A test that needs
    // the table or the links read afresh calls m_card.reset() first.
    Agenzie& card() {
        if (!m_card) m_card = std::make_unique<Agenzie>(&m_db);
        return *m_card;
    }
    // Looks the action up by object name; an unknown name gives a null pointer, which is why
    // several tests assert on it before use.
    QAction* key(const char* nome) { return card().findChild<QAction*>(nome); }
    QLineEdit* box(const char* campo) { return card().casella(campo); }
    // Gives the first column of the first row, or a null QVariant when the query finds nothing.
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    QString datiIni() const { return settings::fileInFolder(settings::PathArchivi, "Dati.INI"); }

    test::ScopedScriptedPrompter m_boxes;
    std::unique_ptr<Agenzie> m_card;
};

TEST_F(AgenzieCardTest, AnEmptyTableShowsAgency0001) {
    EXPECT_EQ(box("COD")->text(), "0001");
    EXPECT_EQ(card().didascalia(), "1 / 1");
    // Merely opening the card on an empty table has stored the first agency.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM AGENZIA").toInt(), 1);
    EXPECT_FALSE(card().EditOrd()->isVisible());
}

TEST_F(AgenzieCardTest, ANewAgencyNeedsItsNameThenIsStored) {
    agenzia("0001", "Prima");
    EXPECT_TRUE(key("PrimaNota")->isVisible());
    // Aggiungi proposes the next code but stores nothing: the row count below is still 1 after the
    // refused move. Until the agency is stored its code can be edited and PrimaNota is hidden.
    key("Aggiungi")->trigger();
    EXPECT_EQ(box("COD")->text(), "0002");
    EXPECT_FALSE(box("COD")->isReadOnly());
    EXPECT_EQ(card().EditOrd()->text(), "0");
    EXPECT_FALSE(key("PrimaNota")->isVisible());
    m_boxes.expectMsgBox(ui::vbOK, "Manca la ragione sociale");
    // Leaving the record is what stores it, so a move key sets off the check of the name. On
    // refusal the card does not move.
    QTest::keyClick(&card(), Qt::Key_PageUp);
    EXPECT_EQ(box("COD")->text(), "0002");  // still on the new agency
    EXPECT_EQ(stored("SELECT COUNT(*) FROM AGENZIA").toInt(), 1);
    box("RAG")->setText("Seconda");
    EXPECT_EQ(box("PR")->maxLength(), 2);
    box("PR")->setText("BA");
    // The index counts from zero, so 6 picks the TC07 entry. The column receives the whole text,
    // including its trailing blank.
    card().combo("TIPOCASSA")->setCurrentIndex(6);
    // The tick is stored as "SU" in SOCIOUNICO.
    card().Check1()->click();
    QTest::keyClick(&card(), Qt::Key_PageUp);
    EXPECT_EQ(stored("SELECT RAG FROM AGENZIA WHERE COD = '0002'").toString(), "Seconda");
    EXPECT_EQ(stored("SELECT TIPOCASSA FROM AGENZIA WHERE COD = '0002'").toString(),
              "TC07 Ente naz. assistenza agenti e rappresentanti di commercio (ENASARCO) ");
    EXPECT_EQ(stored("SELECT SOCIOUNICO FROM AGENZIA WHERE COD = '0002'").toString(), "SU");
    EXPECT_EQ(stored("SELECT PR FROM AGENZIA WHERE COD = '0002'").toString(), "BA");
    // Once stored, the code is locked against editing.
    EXPECT_TRUE(box("COD")->isReadOnly());
}

TEST_F(AgenzieCardTest, ANewAgencyWithATakenCodeIsRefused) {
    agenzia("0001", "Prima");
    key("Aggiungi")->trigger();
    // Overwrites the proposed 0002 with the code of the stored agency, so that only the duplicate
    // check can stop the move.
    box("COD")->setText("0001");
    box("RAG")->setText("Copia");
    m_boxes.expectMsgBox(ui::vbOK, "Codice Agenzia già esistente, sostituirlo con altro");
    QTest::keyClick(&card(), Qt::Key_PageUp);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM AGENZIA").toInt(), 1);
    key("Elimina")->trigger();  // a pending agency is discarded without asking
    // No message box was scripted for the deletion, and the card falls back to the stored agency.
    EXPECT_EQ(box("RAG")->text(), "Prima");
}

TEST_F(AgenzieCardTest, TheOrderCounterIsWrittenWhenChangedInTheTextileSector) {
    // Set before the first call to card(), so that the card is built with the textile sector on;
    // TearDown switches it off again.
    settings::ParametriIni.SettoreTessile = true;
    agenzia("0001", "Prima");
    agenzia("0002", "Seconda");
    // Down and up again: the card passes through both agencies and is back on 0001 when the
    // counter is typed.
    QTest::keyClick(&card(), Qt::Key_PageDown);
    QTest::keyClick(&card(), Qt::Key_PageUp);
    EXPECT_FALSE(QFileInfo::exists(datiIni()));  // moves without a change write nothing
    card().EditOrd()->setText("57");
    // The move away from 0001 writes its counter, then the box is refilled for 0002.
    QTest::keyClick(&card(), Qt::Key_PageDown);
    EXPECT_EQ(settings::ProfileFile(datiIni()).readString("UltProgOrdAg0001", "Num", ""), "57");
    EXPECT_EQ(card().EditOrd()->text(), "");  // agency 0002 has none
}

TEST_F(AgenzieCardTest, TheOnlyAgencyStaysAndDeletingTheFirstShowsTheNext) {
    agenzia("0001", "Prima");
    // The confirmation is asked even for the only agency, and the refusal follows once it is
    // given. The two boxes must be scripted in this order.
    m_boxes.expectMsgBox(ui::vbOK, "Conferma cancellazione agenzia");
    m_boxes.expectMsgBox(ui::vbOK, "Almeno una deve esistere");
    key("Elimina")->trigger();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM AGENZIA").toInt(), 1);
    agenzia("0002", "Seconda");
    // The second agency was inserted behind the card's back, so a new card is needed to read both
    // rows.
    m_card.reset();
    m_boxes.expectMsgBox(ui::vbOK, "Conferma cancellazione agenzia");
    key("Elimina")->trigger();
    EXPECT_EQ(box("RAG")->text(), "Seconda");
    // With 0001 gone, Seconda is the only record left, hence 1 of 1.
    EXPECT_EQ(card().didascalia(), "1 / 1");
}

TEST_F(AgenzieCardTest, TheBanksNodeEditsTheAgencysAccountsAndRereadsThem) {
    // Linked as the program links it.
    common::ApriBancheAgenzia = [](db::Database* db, const QString& agenzia, QWidget* parent) {
        accounts::FBanche banche(db, parent);
        banche.Apri(accounts::kTipoAgenzia, agenzia, 0);
    };
    agenzia("0001", "Prima");
    // PREDEFINITA 'X' makes this the default bank, whose name is expected in the agency's own
    // BANCA column at the end.
    m_db.execute("INSERT INTO BANCHE (TIPO, CODICE, BANCA, IBAN, PREDEFINITA) "
                 "VALUES ('AGZ', '0001', 'Banca Uno', 'IT1', 'X')");
    card();
    auto* albero = card().findChild<QTreeWidget*>();
    ASSERT_NE(albero, nullptr);
    // The banks node is the second child of the first top-level item; child indexes count from
    // zero.
    QTreeWidgetItem* banche = albero->topLevelItem(0)->child(1);
    ASSERT_FALSE(banche->isDisabled());
    bool aperta = false;
    // Must be queued before the click: the click does not return while the modal window is open,
    // and the timer fires inside that window's event loop.
    QTimer::singleShot(0, &card(), [&] {
        QWidget* finestra = QApplication::activeModalWidget();
        aperta = finestra && finestra->windowTitle() == "Gestione banche & conti correnti";
        // Changes the name in the table while the window is open, so the new name can show on the
        // card only if it rereads the banks after closing.
        m_db.execute("UPDATE BANCHE SET BANCA = 'Banca Nuova'");
        // Closing the window lets the click below return.
        if (finestra) finestra->findChild<QAction*>("Exit")->trigger();
    });
    emit albero->itemClicked(banche, 0);
    EXPECT_TRUE(aperta);
    ASSERT_EQ(card().dblBanche()->count(), 1);
    EXPECT_TRUE(card().dblBanche()->item(0)->text().startsWith("Banca Nuova"));
    EXPECT_EQ(stored("SELECT BANCA FROM AGENZIA WHERE COD = '0001'").toString(), "Banca Nuova");
}

TEST_F(AgenzieCardTest, PaymentsOpenTheDueDatesOfTheCardsRecord) {
    test::ScadPagRecorder registro;
    agenzia("0001", "Prima");
    card();
    QAction* pagamenti = key("MnPagam");
    ASSERT_NE(pagamenti, nullptr);
    EXPECT_TRUE(pagamenti->isEnabled());
    pagamenti->trigger();
    QTest::keyClick(&card(), Qt::Key_F5);
    // One entry comes from the menu action and one from F5; both carry the code of the card's
    // record.
    EXPECT_EQ(registro.chiamate, QStringList({"S||||0001|0", "S||||0001|0"}));
}

TEST_F(AgenzieCardTest, CommissionInvoicesOpenOnTheCardsAgencyAndRereadItsBanks) {
    agenzia("0001", "Prima");
    m_db.execute("INSERT INTO BANCHE (TIPO, CODICE, BANCA, PREDEFINITA) "
                 "VALUES ('AGZ', '0001', 'Banca Uno', 'X')");
    QStringList aperte;
    // Stands in for the invoice window and renames the bank meanwhile, so the list checked at the
    // end must have been read again after the hook returned.
    common::ApriFattProv = [&](const QString& agenzia) {
        aperte << agenzia;
        m_db.execute("UPDATE BANCHE SET BANCA = 'Banca Nuova'");
    };
    card();
    QAction* fattProv = key("FattProv");
    ASSERT_NE(fattProv, nullptr);
    EXPECT_TRUE(fattProv->isEnabled());
    fattProv->trigger();
    // The lambda refers to locals of this test, so the hook must not outlive them.
    common::ApriFattProv = nullptr;
    EXPECT_EQ(aperte, QStringList({"0001"}));
    EXPECT_EQ(common::CodAgenziaCorrente, "0001");
    ASSERT_EQ(card().dblBanche()->count(), 1);
    EXPECT_TRUE(card().dblBanche()->item(0)->text().startsWith("Banca Nuova"));
}

TEST_F(AgenzieCardTest, PrimaNotaOpensTheCashBookOfTheCardsAgency) {
    agenzia("0001", "Prima");
    agenzia("0002", "Seconda");
    QStringList aperte;
    // This hook takes no argument: the agency reaches the cash book through CodAgenziaCorrente,
    // which the card must set before calling.
    common::ApriPrimaNota = [&] { aperte << common::CodAgenziaCorrente; };
    card();
    QAction* primaNota = key("PrimaNota");
    ASSERT_NE(primaNota, nullptr);
    EXPECT_TRUE(primaNota->isEnabled());
    primaNota->trigger();
    common::ApriPrimaNota = nullptr;
    // Without this check two empty strings would compare equal below and prove nothing.
    ASSERT_FALSE(box("COD")->text().isEmpty());
    EXPECT_EQ(aperte, QStringList({box("COD")->text()}));
}

// The offers, orders and invoices of the card's record open the document browser, from the
// menu and with F2 to F4.
TEST_F(AgenzieCardTest, DocumentEntriesOpenTheBrowserOnTheCardsRecord) {
    test::VisDocRecorder registro;
    agenzia("0001", "Prima");
    card();
    for (const char* voce : {"MNOff", "MNOrd", "MNFatt"}) {
        QAction* a = key(voce);
        ASSERT_NE(a, nullptr) << voce;
        EXPECT_TRUE(a->isEnabled()) << voce;
        a->trigger();
    }
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4}) QTest::keyClick(&card(), k);
    const QStringList voci{"P||||0001", "O||||0001", "F||||0001"};
    // The first three calls come from the menu entries and the next three from F2, F3 and F4, in
    // the same order.
    EXPECT_EQ(registro.chiamate, voci + voci);
}

// A new agency is not stored yet: its documents, due dates and banks have no code to open on,
// and the last stored agency's must not open in their place.
TEST_F(AgenzieCardTest, APendingAgencyOpensNoDocumentsDueDatesOrBanks) {
    test::VisDocRecorder documenti;
    test::ScadPagRecorder scadenze;
    QStringList banche;
    common::ApriBancheAgenzia = [&](db::Database*, const QString& agenzia, QWidget*) {
        banche << agenzia;
    };
    agenzia("0001", "Prima");
    m_db.execute("INSERT INTO BANCHE (TIPO, CODICE, BANCA) VALUES ('AGZ', '0001', 'Banca Uno')");
    // The card is shown because the mouse events below aim at the laid-out positions of list items
    // and toolbar buttons.
    card().show();
    // Proves first that a double click does open the banks of a stored agency; otherwise the
    // absence of a second call later would mean nothing.
    QTest::mouseDClick(card().dblBanche()->viewport(), Qt::LeftButton, {},
                       card().dblBanche()->visualItemRect(card().dblBanche()->item(0)).center());
    EXPECT_EQ(banche, QStringList{"0001"});  // the stored agency's banks
    auto* barra = card().findChild<QToolBar*>("Toolbar1");
    QTest::mouseClick(barra->widgetForAction(key("Aggiungi")), Qt::LeftButton);
    ASSERT_EQ(box("COD")->text(), "0002");
    QTest::keyClicks(box("RAG"), "Seconda");
    // The keys are sent to the name box, where the user is typing, and not to the card itself.
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5})
        QTest::keyClick(box("RAG"), k);
    for (const char* voce : {"MNOff", "MNOrd", "MNFatt", "MnPagam"}) key(voce)->trigger();
    // No position is given, so the click falls on the centre of the list.
    QTest::mouseDClick(card().dblBanche()->viewport(), Qt::LeftButton);
    EXPECT_EQ(documenti.chiamate, QStringList());
    EXPECT_EQ(scadenze.chiamate, QStringList());
    // Still the single call from before the new agency was added.
    EXPECT_EQ(banche, QStringList{"0001"});
    EXPECT_EQ(box("COD")->text(), "0002");  // still pending
}

// The agency print opens through the program's link, and reads the code the card shows.
TEST_F(AgenzieCardTest, StampaOpensThePrintOnceLinkedAndTheCodeShownIsTheBoxs) {
    agenzia("0001", "Prima");
    agenzia("0002", "Seconda");
    EXPECT_FALSE(key("Stampa")->isEnabled());
    // The link is set after the first card was built, so a new card is opened to pick it up.
    m_card.reset();
    int aperture = 0;
    common::ApriStaAgenzia = [&] { ++aperture; };
    EXPECT_TRUE(key("Stampa")->isEnabled());
    key("Stampa")->trigger();
    EXPECT_EQ(aperture, 1);
    // Of the two agencies the card opens on the first, and codiceMostrato gives its code.
    EXPECT_EQ(card().codiceMostrato(), "0001");
    common::ApriStaAgenzia = nullptr;
}

}  // namespace
}  // namespace ordivo::masterdata
