// The order window offscreen over a real archive, boxes answered by a scripted prompter.
#include "documents/orders/FDettOrd.h"

#include "documents/linetools/CampiPersLogic.h"

#include "OrderTestArchive.h"
#include "documents/linetools/HeaderKeys.h"
#include "reports/FpreviewReportSending.h"

#include "common/ProgramState.h"
#include "platform/ui/BoundGrid.h"
#include "platform/settings/ProfileFile.h"
#include "documents/linetools/FarClients.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <QMap>

#include <functional>

namespace ordivo::documents {
namespace {

// Drives the order window as a user would and then reads the archive to see what was stored. A
// test seeds rows, hands its clicks to whileOpen, which runs them inside the window's modal loop,
// and checks the tables once the window has closed. The fixture's window, archive and queue of
// picker answers are built anew for each test. Login data and static hooks outlive the fixture, so
// a test that sets them must put them back.
class FDettOrdTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        // The order matters: the base SetUp empties and refills the tables, and the two updates
        // that follow (the client's currency, the firm's last number) act on the rows it has just
        // inserted.
        OrderArchiveTest::SetUp();
        preparaFinestra();
        // Last number used by the firm: a new order therefore proposes 0042, the value the
        // numbering tests look for.
        m_db.execute("UPDATE FORNIT SET ULTNUM='0041'");
        // Replaces the product picker. Each call is logged and takes the next queued answer; with
        // an empty queue the answer is an empty result, so PulsNewProd stores the header but adds
        // no row and the document stays empty.
        m_window.richiestaArticoli = [this](const picker::PickerContext& c) {
            m_pickerCalls << c;
            return m_picks.isEmpty() ? picker::risultatoVuoto() : m_picks.takeFirst();
        };
    }
    void storedOrder()
    {
        // Two rows of 2 pieces at 10 give a net total of 40, which is what the window must show
        // and store. No total is inserted here, so one found later in the header was written by
        // the window.
        insert("VENDITE", {{"ID_KEY", 5}, {"NUMORD", "0005"}, {"TIPODEP", "Ordine"},
                           {"CODCLI", "C1"}, {"DITTA", "F1"}, {"VALUTA", "Euro"},
                           {"DATA", QDate(2025, 4, 1)}, {"CODAGE", "A1"}, {"CODAGENZIA", "AG1"},
                           {"LISTINO", "PRINCIPALE"}, {"STATO", "A"}, {"NOTE", "vecchia"},
                           {"FATTCONV", 1}});
        for (int riga : {1, 2})
            insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", riga}, {"CODPRO", QString("P%1").arg(riga)},
                                {"QTA", 2}, {"PREZZO_VAL", 10}, {"CONFEZIONE", 1}, {"LIB1", 22}});
    }
    // Opens the window, runs act once it is shown and returns whether it was shown.
    bool whileOpen(const QString& tipoOp, qint32 id, const std::function<void()>& act,
                   qint16 dest = 0, const QString& cliente = "C1")
    {
        bool shown = false;
        // Apri blocks until the window closes, so the action has to be queued before the call and
        // is run by the window's own event loop. The captured locals are still alive then, because
        // this function is waiting inside Apri.
        QTimer::singleShot(0, &m_window, [&] {
            shown = m_window.isVisible();
            act();
            if (m_window.isVisible()) {  // leave no modal loop behind a failed expectation
                ADD_FAILURE() << "the window is still open";
                m_window.hide();
            }
        });
        // Client and firm are passed for a new document only ("N"); a stored one is opened by its
        // id, with both left blank.
        m_window.Apri(tipoOp, id, tipoOp == "N" ? cliente : "", dest, tipoOp == "N" ? "F1" : "", "",
                      "Ordine", false, "", false);
        return shown;
    }
    // Looks a widget up by object name and type together; the result is null when either does not
    // match.
    template <class W> W* child(const char* name) { return m_window.findChild<W*>(name); }
    // Reads the archive, not the window, so it sees only what has been stored. A query without
    // rows gives a null value, which reads as 0 or as empty text.
    QVariant archived(const QString& sql) { return scalar(m_db, sql); }

    FDettOrd m_window{&m_db};
    QList<picker::Risultato> m_picks;           // what the picker answers, call by call
    QList<picker::PickerContext> m_pickerCalls;
};

TEST_F(FDettOrdTest, AStoredOrderEditedAndConfirmedIsWrittenBack)
{
    storedOrder();
    // The window is not handed a prompter: this one answers its message boxes for as long as it is
    // in scope, so it has to exist before the window opens.
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("", 5, [&] {
        // A stored order opens on the first tab with its client locked; a new one opens on the
        // second tab.
        EXPECT_EQ(child<QTabWidget>("SSTab")->currentIndex(), 0);
        EXPECT_FALSE(child<QComboBox>("DbCmbCli")->isEnabled());
        EXPECT_EQ(child<QComboBox>("DbCmbCli")->currentText(), "Cliente Uno");
        EXPECT_EQ(child<QLineEdit>("TxtNum")->text(), "0005");
        EXPECT_EQ(child<QPushButton>("PulsOk")->text(), "Ok Ordine");
        EXPECT_EQ(child<QLineEdit>("TxtTotNetto")->text(), "40,00");
        EXPECT_EQ(child<QLabel>("LValuta_11")->text(), "Euro");
        child<QPlainTextEdit>("TxtNote")->setPlainText("nuova");
        child<QPushButton>("PulsOk")->click();
    }));
    EXPECT_EQ(archived("SELECT NOTE FROM VENDITE WHERE ID_KEY=5").toString(), "nuova");
    EXPECT_EQ(archived("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=5").toInt(), 2);
    // The seeded header had no amount: 2 x 10 + 2 x 10 = 40 comes from the confirmation.
    EXPECT_DOUBLE_EQ(archived("SELECT IMPORTO_VAL FROM VENDITE WHERE ID_KEY=5").toDouble(), 40);
}

// Entry 0 of the custom field definitions corresponds to column CAMPO_LIBERO_1, so a shift in that
// numbering shows up here as a value in the wrong column.
TEST_F(FDettOrdTest, TheHeadersCustomFieldIsSavedWithTheOrder)
{
    CampiPers campi;
    campi[0] = {"Commessa", true, "0"};
    // The definition is written before the window opens, so that the field is already in use when
    // the header is loaded.
    scriviCampiPers(m_db, campi);
    storedOrder();
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("", 5, [&] {
        // The first click unlocks the header and the second validates it and locks it again.
        // PulsOk comes after the second, when the edited value has been taken over.
        child<QCheckBox>("ChkMod")->click();
        EXPECT_TRUE(child<QLineEdit>("TxtCmpLibero")->isEnabled());
        child<QLineEdit>("TxtCmpLibero")->setText("C-7");
        child<QCheckBox>("ChkMod")->click();  // header checked and kept
        child<QPushButton>("PulsOk")->click();
    }));
    EXPECT_EQ(archived("SELECT CAMPO_LIBERO_1 FROM VENDITE WHERE ID_KEY=5").toString(), "C-7");
}

TEST_F(FDettOrdTest, ASeasonPickedInTheEditedHeaderIsSavedWithTheOrder)
{
    // Two seasons, so that typing "Pri" has to select by text: a box that merely stopped at the
    // first name in the alphabet would give "Autunno 2025".
    for (const char* season : {"Autunno 2025", "Primavera 2025"})
        insert("STAGIONI", {{"DESCR", season}});
    storedOrder();
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("", 5, [&] {
        EXPECT_EQ(test::pickSeasonInEditedHeader(m_window, "Pri"), "Primavera 2025");
        child<QPushButton>("PulsOk")->click();
    }));
    EXPECT_EQ(archived("SELECT STAGIONE FROM VENDITE WHERE ID_KEY=5").toString(),
              "Primavera 2025");
}

// The sort has two parts, a column and a direction. Clicking a new column changes only the column;
// clicking the same column again reverses the direction, which turns P1, P2 into P2, P1.
TEST_F(FDettOrdTest, AHeaderClickSortsAndASecondOneTurnsTheOrder)
{
    storedOrder();
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("", 5, [&] {
        auto* grid = child<ui::BoundGrid>("DBGrid1");
        // Reads the model afresh at each call, so it reports the row order in force after the
        // latest click.
        auto code = [&](int row) { return grid->model()->index(row, 2).data().toString(); };
        EXPECT_EQ(code(0), "P1");
        grid->hooks().headClick(2);
        EXPECT_EQ(code(0), "P1");  // another column keeps the direction
        grid->hooks().headClick(2);
        EXPECT_EQ(code(0), "P2");
        child<QPushButton>("PulsOk")->click();
    }));
}

TEST_F(FDettOrdTest, AFulfilledOfferOpensLockedAsAnOffer)
{
    storedOrder();
    // No WHERE clause is needed, as storedOrder has put in the only document. State C is the one
    // that locks the window, and the type changes its captions.
    m_db.execute("UPDATE VENDITE SET TIPODEP='Offerta', STATO='C'");
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("", 5, [&] {
        EXPECT_EQ(child<QPushButton>("PulsOk")->text(), "Ok Offerta");
        EXPECT_EQ(m_window.windowTitle(), "Inserimento / Modifica Offerta con dettaglio");
        EXPECT_EQ(child<QTabWidget>("SSTab")->tabText(4), "Testi Offerta");
        EXPECT_FALSE(child<QPushButton>("PulsNewProd")->isEnabled());
        EXPECT_FALSE(child<ui::BoundGrid>("DBGrid1")->allowUpdate());
        EXPECT_FALSE(child<QComboBox>("CmbCalc")->isEnabled());
        // Confirming must also work on a locked document, and must leave both of its rows in
        // place.
        child<QPushButton>("PulsOk")->click();
    }));
    EXPECT_EQ(archived("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=5").toInt(), 2);
}

TEST_F(FDettOrdTest, ALoginBoundToAnAgentSeesOnlyItsOwnCommissions)
{
    storedOrder();
    // The login is program-wide state, so it is set before the window opens and read by it from
    // there.
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = "A1";
    // Ties client C1 and firm F1 to agent A1, the same agent the login is bound to.
    insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"CODAGE", "A1"}});
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("", 5, [&] {
        // The first commission box stays on the form but is masked and read-only, while the next
        // one remains readable.
        EXPECT_EQ(child<QLineEdit>("TxtProvv_5")->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(child<QLineEdit>("TxtProvv_5")->isReadOnly());
        EXPECT_EQ(child<QLineEdit>("TxtProvv_6")->echoMode(), QLineEdit::Normal);
        EXPECT_FALSE(child<QLabel>("Label16_4")->isVisibleTo(&m_window));
        child<QPushButton>("PulsOk")->click();
    }));
    // Without this reset the tests that follow in the same process would run as a login bound to
    // an agent.
    common::Login = {};
}

// "Visualizza provvigioni" shows the weight commission within the agency's, to a login bound
// to no agent only.
TEST_F(FDettOrdTest, TheCommissionTotalsShowTheWeightCommissionToAnUnboundLogin)
{
    storedOrder();
    // 10 pieces at 0.2 a piece by weight, on top of the percentage.
    insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", 3}, {"CODPRO", "P3"}, {"QTA", 10},
                        {"PREZZO_VAL", 1}, {"CONFEZIONE", 1}, {"LIB1", 22},
                        {"PROVV_PESO_AGZ", 0.2}, {"PROVV_PESO_AGE", 0.1}});
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("", 5, [&] {
        auto* peso = child<QLineEdit>("TxTPPeso");
        // A failed ASSERT leaves only this lambda; whileOpen then goes on to hide the window, so
        // the modal loop still ends.
        ASSERT_NE(peso, nullptr);
        // The total is worked out even while its box is hidden: 10 x 0.2 = 2,00, and the two rows
        // without a weight rate add nothing.
        EXPECT_FALSE(peso->isVisibleTo(&m_window));
        EXPECT_EQ(peso->text(), "2,00");
        auto* prov = child<QCheckBox>("ChkProv");
        prov->setFocus();
        // Space toggles the check box as a user would, so the window's own handler runs and
        // decides which totals to show.
        QTest::keyClick(prov, Qt::Key_Space);
        ASSERT_TRUE(prov->isChecked());
        EXPECT_TRUE(peso->isVisibleTo(&m_window));
        EXPECT_TRUE(child<QLineEdit>("TxtPAgz")->isVisibleTo(&m_window));
        // Each average rate stands under its own total, the weight share in the agency's column.
        const auto column = [](QWidget* w) {
            // Positions are converted to window coordinates, because a widget's own x counts from
            // its parent and the compared widgets may have different parents.
            return std::pair{w->mapTo(w->window(), QPoint()).x(), w->width()};
        };
        const auto under = [&](const char* label, const char* total) {
            const auto [x, width] = column(child<QLineEdit>(total));
            const int at = column(child<QLabel>(label)).first;
            // The label's left edge must fall within the total's width, right end excluded: for a
            // total at 100 that is 60 wide, 100 to 159 pass and 160 does not.
            return at >= x && at < x + width;
        };
        EXPECT_TRUE(under("LMediaA", "TxtPAgz"));
        EXPECT_TRUE(under("LMediaS", "TxtPAge"));
        EXPECT_EQ(column(peso).first, column(child<QLineEdit>("TxtPAgz")).first);
        // Shown again for a login bound to an agent: the sub-agent's figures only.
        common::Login.UtenteLimitato = true;
        // The first press unchecks the box and the second checks it again, so that the choice of
        // visible totals is made anew under the changed login.
        QTest::keyClick(prov, Qt::Key_Space);
        QTest::keyClick(prov, Qt::Key_Space);
        EXPECT_FALSE(peso->isVisibleTo(&m_window));
        EXPECT_FALSE(child<QLineEdit>("TxtPAgz")->isVisibleTo(&m_window));
        EXPECT_TRUE(child<QLineEdit>("TxtPAge")->isVisibleTo(&m_window));
        // Put back before PulsOk, so that the order is confirmed by an unbound login and later
        // tests find the default one.
        common::Login = {};
        child<QPushButton>("PulsOk")->click();
    }));
    // The weight commission is stored as plain text without decimals, "2", unlike the "2,00" on
    // screen.
    EXPECT_EQ(archived("SELECT CAMPO_LIBERO_10 FROM VENDITE WHERE ID_KEY=5").toString(), "2");
}

// Closing while the header is being edited asks first. No must leave the window open and Yes must
// close it without writing anything.
TEST_F(FDettOrdTest, CloseBoxAnsweredNoKeepsTheWindowAndItsEdit)
{
    storedOrder();
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("", 5, [&] {
        child<QCheckBox>("ChkMod")->click();
        // While the header is unlocked its number can be edited and no product can be added.
        EXPECT_TRUE(child<QLineEdit>("TxtNum")->isEnabled());
        EXPECT_FALSE(child<QPushButton>("PulsNewProd")->isEnabled());
        // An answer has to be queued before the call that raises the box, since close() returns
        // only once the box has been answered. A part of the box's text is enough to match it, as
        // the shorter texts in other tests show.
        boxes.expectMsgBox(ui::vbNo, "Chiudere comunque ?");
        m_window.close();
        EXPECT_TRUE(m_window.isVisible());
        boxes.expectMsgBox(ui::vbYes, "Chiudere comunque ?");
        m_window.close();
        EXPECT_FALSE(m_window.isVisible());
    }));
    EXPECT_EQ(archived("SELECT NOTE FROM VENDITE WHERE ID_KEY=5").toString(), "vecchia");
    EXPECT_EQ(archived("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=5").toInt(), 2);
}

// The number shown for a new order is only a proposal, 0041 + 1 with its leading zeros kept.
// Cancelling must leave both the documents and the firm's counter as they were.
TEST_F(FDettOrdTest, ANewOrderCancelledWritesNothing)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("N", 0, [&] {
        EXPECT_EQ(child<QTabWidget>("SSTab")->currentIndex(), 1);
        EXPECT_EQ(child<QLineEdit>("TxtNum")->text(), "0042");
        EXPECT_TRUE(child<QPushButton>("PulsAnnulla")->isVisible());
        boxes.expectMsgBox(ui::vbYes, "Annullare l'inserimento dell'ordine ?");
        child<QPushButton>("PulsAnnulla")->click();
    }));
    EXPECT_EQ(archived("SELECT COUNT(*) FROM VENDITE").toInt(), 0);
    EXPECT_EQ(archived("SELECT ULTNUM FROM FORNIT").toString(), "0041");
}

// Adding the first product is the point at which a new header is stored, the firm's number is used
// up, and neither cancelling nor changing the firm is possible any more.
TEST_F(FDettOrdTest, TheFirstProductStoresAndNumbersTheHeader)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("N", 0, [&] {
        child<QPushButton>("PulsNewProd")->click();
        EXPECT_FALSE(child<QPushButton>("PulsAnnulla")->isVisible());
        EXPECT_FALSE(child<QComboBox>("DbCmbDit")->isEnabled());
        // The picker returned nothing, so the stored document has no rows; Yes lets PulsOk delete
        // it and close.
        boxes.expectMsgBox(ui::vbYes, "Il documento è vuoto e verrà eliminato.");
        child<QPushButton>("PulsOk")->click();
    }));
    // The number is not given back when the empty document is deleted: the counter stays at 0042
    // and the next order would follow from there.
    EXPECT_EQ(archived("SELECT ULTNUM FROM FORNIT").toString(), "0042");
    EXPECT_EQ(archived("SELECT COUNT(*) FROM VENDITE").toInt(), 0);  // closed empty: deleted
}

TEST_F(FDettOrdTest, TheCallersDestinationReplacesTheClientsDefault)
{
    // Destination 1 is the client's default (-1 stands for true in the archive), so the window
    // would show "Sede" if it ignored the 3 passed by the caller.
    insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 1}, {"DEFAULT", -1}, {"RAG", "Sede"},
                        {"IND", "Via Uno"}});
    insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 3}, {"DEFAULT", 0}, {"RAG", "Magazzino"},
                        {"IND", "Via Tre"}});
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("N", 0, [&] {
        EXPECT_TRUE(child<QCheckBox>("ChkDest")->isChecked());
        EXPECT_EQ(child<QComboBox>("DbCmbDest")->currentText(), "Magazzino");
        EXPECT_EQ(child<QLabel>("LInd")->text(), "Via Tre");
        child<QPushButton>("PulsNewProd")->click();
        boxes.expectMsgBox(ui::vbNo, "Il documento è vuoto");
        child<QPushButton>("PulsOk")->click();
        EXPECT_TRUE(m_window.isVisible());  // the empty order is kept, as answered
        // After No the window stays open, so it is hidden by hand to end the modal loop. The
        // header that PulsNewProd stored remains and can be read below.
        m_window.hide();
    }, 3));
    EXPECT_EQ(archived("SELECT DEST FROM VENDITE").toInt(), 3);
}

// As in the sample: the client's terms with the order's firm name a payment whose code has
// blanks and which is not the first of the list; the new order shows it and stores it.
TEST_F(FDettOrdTest, ANewOrderTakesThePaymentOfTheClientsTermsWithItsFirm)
{
    // With the "RB" row of the base fixture the list has three payments. The terms name "BB 30
    // DF", so neither falling back on the first entry nor cutting the code at its first blank
    // would find the right one.
    insert("MODPAGAM", {{"COD", "AS"}, {"DES", "Assegno"}, {"SCF", 0}});
    insert("MODPAGAM", {{"COD", "BB 30 DF"}, {"DES", "Bonifico bancario 30 gg data fattura"},
                        {"SCF", 1}});
    insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"PAGAM", "BB 30 DF"},
                       {"SCONTOTESTO", "5"}});
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("N", 0, [&] {
        // Index 2 selects the terms agreed between client and firm, and is stored in TIPO_COND_EC
        // as "D".
        EXPECT_EQ(child<QComboBox>("CmbCondEc")->currentIndex(), 2);
        EXPECT_EQ(child<QComboBox>("DbCmbModPag")->currentText(),
                  "Bonifico bancario 30 gg data fattura");
        EXPECT_EQ(child<QLineEdit>("TxtScontoG_0")->text(), "5");
        child<QPushButton>("PulsNewProd")->click();
        boxes.expectMsgBox(ui::vbNo, "Il documento è vuoto");
        // Answering No keeps the empty document, so what it stored can be checked; the window is
        // then closed by hide().
        child<QPushButton>("PulsOk")->click();
        m_window.hide();
    }));
    EXPECT_EQ(archived("SELECT MODPAG FROM VENDITE").toString(), "BB 30 DF");
    EXPECT_EQ(archived("SELECT TIPO_COND_EC FROM VENDITE").toString(), "D");
}

TEST_F(FDettOrdTest, AnInvalidHeaderIsRefusedBeforeItIsStored)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("N", 0, [&] {
        // Blanks alone count as a missing number, so the header must be refused.
        child<QLineEdit>("TxtNum")->setText("  ");
        boxes.expectMsgBox(ui::vbOK, "Occorre specificare il numero dell'ordine.");
        child<QPushButton>("PulsNewProd")->click();
        // PulsAnnulla is hidden once a header is stored. Seeing it here shows that the refusal
        // came before any write.
        EXPECT_TRUE(child<QPushButton>("PulsAnnulla")->isVisible());
        boxes.expectMsgBox(ui::vbYes, "Annullare");
        child<QPushButton>("PulsAnnulla")->click();
    }));
    EXPECT_EQ(archived("SELECT COUNT(*) FROM VENDITE").toInt(), 0);
}

// The lists open on their first rows: a client far past them is found by its code, shown with
// its firm's terms, and the whole list comes in, standing on it, once the user reaches the box.
TEST_F(FDettOrdTest, AClientFarDownTheListIsShownWithItsFirmsTerms)
{
    // The returned count is also the zero-based position of client C9 in the full list, which is
    // why its neighbour above is expected at prima - 1.
    const int prima = test::insertFarClients(m_db);
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileOpen("N", 0, [&] {
        auto* clienti = child<QComboBox>("DbCmbCli");
        EXPECT_EQ(clienti->currentText(), "Bruno Lontano");
        EXPECT_EQ(child<QLineEdit>("TxtScontoG_0")->text(), "10+5");
        EXPECT_EQ(child<QComboBox>("DbCmbModPag")->currentText(), "Bonifico");
        EXPECT_EQ(child<QLineEdit>("TxtCodCliDit")->text(), "X-9");
        // Up from it in the whole list: the client before it by name, in the list's order.
        QTest::keyClick(clienti, Qt::Key_Up);
        EXPECT_EQ(clienti->currentText(), "Altro 599");
        EXPECT_EQ(clienti->currentIndex(), prima - 1);
        QTest::keyClick(clienti, Qt::Key_Down);
        EXPECT_EQ(clienti->currentText(), "Bruno Lontano");
        // Two clients share this name, so the text of the box cannot tell them apart; the code
        // held in the client's terms can.
        EXPECT_EQ(child<QLineEdit>("TxtCodCliDit")->text(), "X-9") << "the first of the two is C9";
        boxes.expectMsgBox(ui::vbYes, "Annullare");
        child<QPushButton>("PulsAnnulla")->click();
    }, 0, "C9"));
}

TEST_F(FDettOrdTest, AnEmptyListRefusesTheOpening)
{
    m_db.execute("DELETE * FROM AGENZIA");
    ordivo::test::ScopedScriptedPrompter boxes;
    // The opening is refused with one box and no modal loop starts. Apri is therefore called
    // directly: an action queued by whileOpen would find no window to act on.
    boxes.expectMsgBox(ui::vbOK, "Nessuna agenzia definita.");
    EXPECT_FALSE(m_window.Apri("N", 0, "C1", 0, "F1", "", "Ordine", false, "", false));
    EXPECT_FALSE(m_window.isVisible());
}

TEST_F(FDettOrdTest, VisualizzaOpensTheChosenInvoiceUnlessTheOrderCameFromAnInvoice)
{
    storedOrder();
    insert("DETT_FAT", {{"ID_KEY", 31}, {"NUMFAT", "F-31"}, {"RIGA", 1}, {"DITTA", "F1"},
                        {"DATA", QDate(2025, 4, 3)}, {"ID_ORD", 5}});
    QList<std::pair<qint32, bool>> aperte;
    // This hook is static and captures a local list by reference, so it has to be cleared before
    // the test ends.
    FDettOrd::ApriFattura = [&](qint32 id, bool eseIva) { aperte.append({id, eseIva}); };
    // The same clicks run twice. In the first pass the invoice opens; in the second the order is
    // opened with impedisci set, and a box takes the place of the opening.
    for (const bool impedisci : {false, true}) {
        ordivo::test::ScopedScriptedPrompter boxes;
        QTimer::singleShot(0, &m_window, [&] {
            auto* lista = child<QTreeWidget>("LstDoc");
            ASSERT_EQ(lista->topLevelItemCount(), 1);
            EXPECT_EQ(lista->topLevelItem(0)->text(0), "F-31");
            EXPECT_EQ(lista->topLevelItem(0)->text(1), "03/04/2025");
            child<QPushButton>("PulsDocCollegato")->click();  // nothing chosen: nothing opens
            lista->setCurrentItem(lista->topLevelItem(0));
            if (impedisci) boxes.expectMsgBox(ui::vbOK, "E' già attiva una visualizzazione");
            child<QPushButton>("PulsDocCollegato")->click();
            EXPECT_FALSE(child<QPushButton>("OkFatt")->isEnabled());
            child<QPushButton>("PulsOk")->click();
            if (m_window.isVisible()) m_window.hide();
        });
        m_window.Apri("", 5, "", 0, "", "", "", impedisci, "", true);
        // Nothing may be left in the script. In the second pass this proves that the refusal box
        // really appeared.
        EXPECT_EQ(boxes.pending(), 0);
    }
    FDettOrd::ApriFattura = nullptr;
    // Three of the four clicks open nothing: the two without a chosen invoice and the one refused
    // in the second pass.
    EXPECT_EQ(aperte, (QList<std::pair<qint32, bool>>{{31, true}}));
}

}  // namespace
}  // namespace ordivo::documents

namespace ordivo::documents {
namespace {

// Every header field of a stored document, as text.
QMap<QString, QString> headerFields(db::Database& db, int id)
{
    QMap<QString, QString> out;
    // All columns are read, so a column added to the table is compared without touching the test.
    // The id must belong to a stored document.
    db::Recordset rs = db.openRecordset("SELECT * FROM VENDITE WHERE ID_KEY=?",
                                        db::RecordsetType::Snapshot, {id});
    // Null gets a text of its own, so that a field turned from Null into an empty string counts as
    // a change.
    for (int i = 0; i < rs.fieldCount(); ++i)
        out[rs.field(i).name] = rs.value(i).isNull() ? QString("<Null>") : rs.value(i).toString();
    return out;
}

// Opening a stored order or offer and confirming it unchanged leaves every header field as it
// was: the delivery date and its days above all, which a handler fired while the header loaded
// replaced with today's date.
TEST_F(FDettOrdTest, AStoredDocumentOpenedAndConfirmedUnchangedKeepsEveryHeaderField)
{
    insert("STAGIONI", {{"DESCR", "Estate"}});
    insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 2}, {"DEFAULT", 0}, {"RAG", "Magazzino"}});
    // Four passes, each kind of document with and without a delivery date. The second case shows
    // that an empty date stays empty.
    for (const char* tipo : {"Ordine", "Offerta"}) {
        for (const bool consegna : {true, false}) {
            SCOPED_TRACE(std::string(tipo) + (consegna ? " with delivery" : " without delivery"));
            // Each pass inserts document 5 again, so the one left by the previous pass has to go
            // first.
            m_db.execute("DELETE * FROM VENDITE");
            m_db.execute("DELETE * FROM DETT_ORD");
            storedOrder();
            m_db.execute("UPDATE VENDITE SET TIPODEP=?", db::ExecuteMode::FailOnError, {tipo});
            m_db.execute(
                "UPDATE VENDITE SET STAGIONE='Estate', DEST=2, MODPAG='RB', "
                "TIPO='Ricevuta bancaria', SCONTOTESTO='10+5', SCFIN=2, BANCA='Banca', "
                "IBAN='IT60X0542811101000000123456', DESCONS='Portineria', NRIFCLI='R-9', "
                "FUNZINC='Sig. Bianchi', SPIMBALLO_VAL=3, NOTE='nota', OffOgg='Oggetto', "
                "OffMemo1='Apertura', OffMemo2='Chiusura'");
            ordivo::test::ScopedScriptedPrompter boxes;
            // Confirming recalculates the amounts, which the direct UPDATE above left out of step
            // with the discounts. After this round a second confirmation has nothing left to
            // change.
            FDettOrd settle{&m_db};  // a first round lets the totals settle on these conditions
            QTimer::singleShot(0, &settle, [&] { settle.findChild<QPushButton*>("PulsOk")->click(); });
            settle.Apri("", 5, "", 0, "", "", "", false, "", false);
            // Set after the settling round, so that round cannot alter them. Date and days are
            // deliberately not derivable from each other: 9 days from 1 April 2025 would give
            // 2025, while 10/04/2024 is what must survive.
            m_db.execute("UPDATE VENDITE SET DATA_CONS=?, NGGCONS=?, SPEDITO=?",
                         db::ExecuteMode::FailOnError,
                         {consegna ? QVariant(QDate(2024, 4, 10)) : QVariant(),
                          consegna ? QVariant(9) : QVariant(),
                          QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0))});
            // Taken after the settling round and the update, so a difference can only come from
            // the second window.
            const QMap<QString, QString> before = headerFields(m_db, 5);
            FDettOrd window{&m_db};  // built afresh: its date boxes hold their defaults
            bool shown = false;
            QTimer::singleShot(0, &window, [&] {
                shown = window.isVisible();
                EXPECT_EQ(window.findChild<QLineEdit*>("TxtDatConsVis")->text(),
                          consegna ? "10/04/2024" : "");
                EXPECT_EQ(window.findChild<QLineEdit*>("TxtNGCons")->text(), consegna ? "9" : "");
                EXPECT_EQ(window.findChild<QLabel*>("LDataSpediz")->text(), "05/mar/2024 14:30:00");
                auto* grid = window.findChild<ui::BoundGrid*>("DBGrid1");
                EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "-");  // no promotion
                window.findChild<QPushButton*>("PulsOk")->click();
                if (window.isVisible()) window.hide();
            });
            window.Apri("", 5, "", 0, "", "", "", false, "", false);
            EXPECT_TRUE(shown);
            const QMap<QString, QString> after = headerFields(m_db, 5);
            // The failure message names the column, and the trace above tells which of the four
            // passes it was.
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
            EXPECT_EQ(boxes.pending(), 0);
        }
    }
}

// The open window offers a hook through which the report window marks the order as sent. The mark
// must show at once, survive PulsOk, and the hook must be empty again after closing.
TEST_F(FDettOrdTest, TheReportWindowsSentMarkReachesTheOpenOrderAndOkKeepsIt)
{
    storedOrder();
    ordivo::test::ScopedScriptedPrompter boxes;
    const QDateTime quando(QDate(2026, 12, 18), QTime(9, 5, 7));
    EXPECT_TRUE(whileOpen("", 5, [&] {
        // Checked with ASSERT because the next line calls the hook, which is set only while an
        // order window is open.
        ASSERT_TRUE(reports::MarcaFinestraOrdine);
        reports::MarcaFinestraOrdine(quando);
        EXPECT_TRUE(child<QCheckBox>("ChkSpedito")->isChecked());
        EXPECT_EQ(child<QLabel>("LDataSpediz")->text(), "18/dic/2026 09:05:07");
        child<QPushButton>("PulsOk")->click();
    }));
    EXPECT_FALSE(reports::MarcaFinestraOrdine);  // no window left to mark
    // Compared as text down to the second, so a stored date that had lost its time would fail.
    EXPECT_EQ(archived("SELECT SPEDITO FROM VENDITE WHERE ID_KEY=5").toDateTime().toString("dd/MM/yyyy hh:mm:ss"),
              "18/12/2026 09:05:07");
}

}  // namespace
}  // namespace ordivo::documents
