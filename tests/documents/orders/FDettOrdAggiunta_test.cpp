// An order entered whole in the window offscreen: products added through a scripted picker or as
// an empty row, the switches, the side panels, the client-firm terms and the header boxes.
#include "documents/orders/FDettOrd.h"

#include "OrderTestArchive.h"

#include "common/ProgramState.h"
#include "masterdata/clients/FClienti.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/GridColumn.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace ordivo::documents {
namespace {

// Runs the real order window with a scripted picker and scripted message boxes, and checks both
// what its controls show and what reaches the archive. whileOpen() queues a test's steps, opens
// the window and returns once it is closed, so the steps have to end by closing or hiding it. The
// picker hook hands out m_picks in order and logs each request in m_pickerCalls, which means picks
// are set up before the click that needs them. Archive checks come after whileOpen().
class FDettOrdAggiuntaTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        // Settings that Qt keeps per user on Linux go to the fixture's own folder, away from those
        // of whoever runs the tests.
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
        common::ParametriFiscali.IVA = "22";
        // Emptied so that later counts and sums see only rows a test put there, such as the two
        // STORCLI rows after a new order.
        for (const char* t : {"PRODOTTI", "STORCLI", "PAGAM"})
            m_db.execute(QString("DELETE * FROM %1").arg(t));
        insert("LISTINI", {{"ID_INTERNO", "PRINCIPALE"}, {"DESCR", "Listino base"},
                           {"CD_DITTA", "F1"}, {"VALUTA", "Euro"}});
        // The next order number proposed is therefore 0042, which several tests look for.
        m_db.execute("UPDATE FORNIT SET ULTNUM='0041'");
        m_db.execute("UPDATE CLIENTI SET VALUTA='Euro'");
        insert("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"DESCR", "Pasta"},
                            {"PREZZO", 10}, {"IVA", 22}});
        insert("PRODOTTI", {{"CODICE", "P2"}, {"FORNITORE", "F1"}, {"DESCR", "Riso"},
                            {"PREZZO", 4}, {"IVA", 22}});
        // Once m_picks has run out the hook gives an empty result, which the window takes as a
        // cancelled picker. A test scripts a cancel by simply supplying fewer picks than clicks.
        m_window.richiestaArticoli = [this](const picker::PickerContext& c) {
            m_pickerCalls << c;
            return m_picks.isEmpty() ? picker::risultatoVuoto() : m_picks.takeFirst();
        };
    }
    void TearDown() override
    {
        // The login is shared by the whole program, and one test turns it into a limited agent;
        // without the reset the tests after it would run under that login.
        common::Login = {};
        OrderArchiveTest::TearDown();
    }
    // Only code and quantity vary; the quantity travels as text, like the other values of a pick.
    static picker::ProdottoScelto pick(const QString& code, const QString& qty)
    {
        return {code, "F1", "PRINCIPALE", "", "Euro", "", "1", qty, "", "", "Confezioni", ""};
    }
    // Puts order 5, with one row of two P1, straight into the archive; call it before the window
    // is opened. Values in extra replace the header defaults of the same name, so {"STATO", "C"}
    // turns the open order into a fulfilled one, while the row stays the same.
    void storedOrder(const QVariantMap& extra = {})
    {
        QVariantMap h{{"ID_KEY", 5}, {"NUMORD", "0005"}, {"TIPODEP", "Ordine"},
                      {"CODCLI", "C1"}, {"DITTA", "F1"}, {"VALUTA", "Euro"},
                      {"DATA", QDate(2025, 4, 1)}, {"CODAGE", "A1"}, {"CODAGENZIA", "AG1"},
                      {"LISTINO", "PRINCIPALE"}, {"STATO", "A"}, {"FATTCONV", 1}};
        for (auto it = extra.begin(); it != extra.end(); ++it) h[it.key()] = it.value();
        insert("VENDITE", h);
        insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", 1}, {"CODPRO", "P1"}, {"DITTA", "F1"},
                            {"QTA", 2}, {"PREZZO_VAL", 10}, {"PREZZO", 10}, {"CONFEZIONE", 1},
                            {"LIB1", 22}, {"NUMORD", "0005"}, {"DATA", QDate(2025, 4, 1)}});
    }
    // Opens the window (a new order of C1 and F1 when id is 0) and runs act once it is shown.
    void whileOpen(qint32 id, const std::function<void()>& act)
    {
        // The lambda holds act by reference, which works because Apri does not return until the
        // window is closed. The timer fires when the window's event loop starts.
        QTimer::singleShot(0, &m_window, [&] {
            act();
            // A failed ASSERT inside act only leaves act, with the window still up and Apri
            // waiting. Hiding it here turns a hang into a reported failure.
            if (m_window.isVisible()) {
                ADD_FAILURE() << "the window is still open";
                m_window.hide();
            }
        });
        if (id == 0) m_window.Apri("N", 0, "C1", 0, "F1", "", "Ordine", false, "", false);
        else m_window.Apri("", id, "", 0, "", "", "Ordine", false, "", false);
    }
    // Finds a control by its object name and type; the result is null when either does not match,
    // so names here follow the window's exactly.
    template <class W> W* child(const char* name) { return m_window.findChild<W*>(name); }
    ui::BoundGrid* grid() { return child<ui::BoundGrid>("DBGrid1"); }
    QVariant archived(const QString& sql) { return scalar(m_db, sql); }
    void click(const char* name) { child<QPushButton>(name)->click(); }
    // Leaves a line box as the user does.
    void type(const char* name, const QString& text)
    {
        // setText() does not emit editingFinished, so the signal is sent by hand to start the
        // checks and formatting done when a box is left.
        auto* box = child<QLineEdit>(name);
        box->setText(text);
        emit box->editingFinished();
    }

    // Built before SetUp runs, so it receives only the archive's address; tables are filled and
    // hooks set later, before Apri.
    FDettOrd m_window{&m_db};
    QList<picker::Risultato> m_picks;
    QList<picker::PickerContext> m_pickerCalls;
};

TEST_F(FDettOrdAggiuntaTest, ANewOrderEnteredWholeReachesTheArchive)
{
    // One picker answer may hold several products, so a single click adds both rows.
    m_picks << picker::Risultato{{}, pick("P1", "3"), pick("P2", "2")};
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(0, [&] {
        click("PulsNewProd");
        QAbstractItemModel* model = grid()->model();
        ASSERT_EQ(model->rowCount(), 2);
        EXPECT_EQ(model->index(0, 2).data().toString(), "P1");
        EXPECT_EQ(model->index(1, 0).data().toString(), "2");
        // Column 10 is the quantity: after an add the cursor waits there, ready for typing.
        EXPECT_EQ(grid()->currentIndex().column(), 10);
        // Raises P2 from 2 to 5, so the order total checked below is 3 x 10 + 5 x 4 = 50.
        ASSERT_TRUE(model->setData(model->index(1, 10), "5", Qt::EditRole));
        click("PulsOk");
    });
    EXPECT_EQ(boxes.pending(), 0);
    ASSERT_EQ(m_pickerCalls.size(), 1);
    EXPECT_EQ(m_pickerCalls[0].codCli, "C1");
    EXPECT_EQ(m_pickerCalls[0].ditta, "F1");
    EXPECT_EQ(m_pickerCalls[0].idList, "PRINCIPALE");
    EXPECT_EQ(m_pickerCalls[0].chiamante, "O");
    EXPECT_EQ(archived("SELECT NUMORD FROM VENDITE").toString(), "0042");
    // Saving also moves the firm's counter on from 0041, so the next order would not be offered
    // 0042 again.
    EXPECT_EQ(archived("SELECT ULTNUM FROM FORNIT").toString(), "0042");
    EXPECT_EQ(archived("SELECT COUNT(*) FROM DETT_ORD WHERE NUMORD='0042'").toInt(), 2);
    EXPECT_EQ(archived("SELECT QTA FROM DETT_ORD WHERE CODPRO='P2'").toDouble(), 5);
    EXPECT_EQ(archived("SELECT RIGA FROM DETT_ORD WHERE CODPRO='P2'").toInt(), 2);
    EXPECT_DOUBLE_EQ(archived("SELECT IMPORTO_VAL FROM VENDITE").toDouble(), 3 * 10 + 5 * 4);
    EXPECT_EQ(archived("SELECT COUNT(*) FROM STORCLI WHERE CODCLI='C1'").toInt(), 2);
}

TEST_F(FDettOrdAggiuntaTest, TheSecondAddReusesThePickersCopiesAndAnEmptyRowNeedsNoPicker)
{
    storedOrder();
    // One answer for two picker calls: the second click gets the empty result.
    m_picks << picker::Risultato{{}, pick("P2", "1")};
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(5, [&] {
        click("PulsNewProd");
        click("PulsNewProd");  // cancelled: nothing more
        EXPECT_EQ(grid()->model()->rowCount(), 2);
        // With this switch off the add button appends an empty row without asking the picker, and
        // the cursor goes to column 2.
        child<QCheckBox>("ChkListProd")->setChecked(false);
        click("PulsNewProd");
        QAbstractItemModel* model = grid()->model();
        ASSERT_EQ(model->rowCount(), 3);
        EXPECT_EQ(model->index(2, 0).data().toString(), "3");
        EXPECT_EQ(grid()->currentIndex().row(), 2);
        EXPECT_EQ(grid()->currentIndex().column(), 2);
        // Hiding the window leaves the order without the "Annullare" question that PulsAnnulla
        // asks, so no box is scripted.
        m_window.hide();
    });
    ASSERT_EQ(m_pickerCalls.size(), 2);
    EXPECT_FALSE(m_pickerCalls[0].nonCaricare);
    // The flag tells the picker not to load its copies again; it is set from the second call on,
    // even though the first pick was already added.
    EXPECT_TRUE(m_pickerCalls[1].nonCaricare);
}

TEST_F(FDettOrdAggiuntaTest, TheSizeGridOpensForEachPickAndOnADoubleClick)
{
    storedOrder();
    m_picks << picker::Risultato{{}, pick("P2", "1")};
    QStringList calls;
    m_window.apriInsTc = [&](db::Recordset& rows, db::Database&, const QString& modo,
                             qint16 riga, const CondizioniDocumento&) {
        calls << QString("%1 %2 %3").arg(modo, rows.value("CODPRO").toString()).arg(riga);
        if (modo == "I") rows.deleteRecord();  // cancelled: no row for the pick
    };
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(5, [&] {
        child<QCheckBox>("ChkTaglieColori")->setChecked(true);
        click("PulsNewProd");
        EXPECT_EQ(grid()->model()->rowCount(), 1);
        const QModelIndex first = grid()->model()->index(0, 6);
        // The cell is made current first because emitting doubleClicked does not move the cursor
        // as a real double click would.
        grid()->setCurrentIndex(first);
        emit grid()->doubleClicked(first);
        m_window.hide();
    });
    // The number passed is one above the row's own: the stored first row gives 2, and the pick,
    // which would have been the second, gives 3.
    EXPECT_EQ(calls, (QStringList{"I P2 3", "M P1 2"}));
}

TEST_F(FDettOrdAggiuntaTest, TheSwitchesOfTheRowsTab)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(0, [&] {
        auto* check2 = child<QCheckBox>("Check2");
        auto* check3 = child<QCheckBox>("Check3");
        auto* frame = child<QGroupBox>("FUltPrez");
        check2->click();
        EXPECT_FALSE(frame->isHidden());
        // Check2 and Check3 exclude each other but share the frame, so it stays open when one
        // replaces the other and closes only when both are off.
        check3->click();
        EXPECT_FALSE(check2->isChecked());
        EXPECT_FALSE(frame->isHidden());
        check3->click();
        EXPECT_TRUE(frame->isHidden());
        child<QCheckBox>("ChkScFisso")->click();
        EXPECT_FALSE(child<QLineEdit>("ScFisso")->isHidden());
        child<QCheckBox>("ChkNoteDett")->click();  // no row yet: it clears itself
        EXPECT_FALSE(child<QCheckBox>("ChkNoteDett")->isChecked());
        EXPECT_TRUE(child<QGroupBox>("FrmNoteDett")->isHidden());
        auto* calc = child<QComboBox>("CmbCalc");
        // Ticking ChkMultiDitta sends calculation choice 4 back to 0 but leaves 5 alone.
        for (const auto& [before, after] : {std::pair{4, 0}, std::pair{5, 5}}) {
            calc->setCurrentIndex(before);
            auto* multi = child<QCheckBox>("ChkMultiDitta");
            multi->click();
            EXPECT_EQ(calc->currentIndex(), after) << before;
            // Unticks the box again so that the next pair starts from the same state.
            multi->click();
        }
        boxes.expectMsgBox(ui::vbYes, "Annullare");
        click("PulsAnnulla");
    });
}

TEST_F(FDettOrdAggiuntaTest, ClearingModificaCarriesTheNewNumberToTheRowsOrRefusesAnEmptyOne)
{
    storedOrder();
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(5, [&] {
        auto* mod = child<QCheckBox>("ChkMod");
        mod->click();
        // A blank counts as no number: the message appears and ChkMod stays ticked, leaving the
        // user in editing.
        type("TxtNum", " ");
        boxes.expectMsgBox(ui::vbOK, "Occorre specificare il numero");
        mod->click();
        EXPECT_TRUE(mod->isChecked());
        type("TxtNum", "0077");
        mod->click();
        EXPECT_FALSE(mod->isChecked());
        click("PulsOk");
    });
    EXPECT_EQ(boxes.pending(), 0);
    // Each row holds its own copy of the order number, so it is the row that is read here, not the
    // header.
    EXPECT_EQ(archived("SELECT NUMORD FROM DETT_ORD WHERE ID_KEY=5").toString(), "0077");
}

TEST_F(FDettOrdAggiuntaTest, AnAgentLoginSeesOnlyItsOwnCommissionTotal)
{
    storedOrder();
    // The limited user is agent A1, the same agent the stored order carries, so that agent's
    // commission is the one shown while the agency's box and the average stay hidden.
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = "A1";
    insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"CODAGE", "A1"}});
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(5, [&] {
        auto* prov = child<QCheckBox>("ChkProv");
        prov->setChecked(true);
        EXPECT_TRUE(child<QLineEdit>("TxtPAge")->isVisible());
        EXPECT_FALSE(child<QLineEdit>("TxtPAgz")->isVisible());
        EXPECT_FALSE(child<QLabel>("LMediaA")->isVisible());
        prov->setChecked(false);
        EXPECT_FALSE(child<QLineEdit>("TxtPAge")->isVisible());
        m_window.hide();
    });
}

TEST_F(FDettOrdAggiuntaTest, HeaderBoxesAsTheyAreLeft)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(0, [&] {
        type("TxtDataVis", "20/02/2021");
        type("TxtDatConsVis", "01/03/2021");
        // The days are counted between the two dates: from 20 February to 1 March 2021 there are
        // 9, as that February has 28 days.
        EXPECT_EQ(child<QLineEdit>("TxtNGCons")->text(), "9");
        type("TxtNGCons", "15");
        // The count works the other way too: 8 days reach 28 February and the other 7 end on 7
        // March. An emptied count empties the date.
        EXPECT_EQ(child<QLineEdit>("TxtDatConsVis")->text(), "07/03/2021");
        type("TxtNGCons", "");
        EXPECT_EQ(child<QLineEdit>("TxtDatConsVis")->text(), "");
        type("txtSpese_1", "12,50");
        // Amounts are rewritten when the box is left: the comma is the decimal sign, a trailing
        // zero goes, and text that is no number becomes 0.
        EXPECT_EQ(child<QLineEdit>("txtSpese_1")->text(), "12,5");
        type("txtSpese_0", "abc");
        EXPECT_EQ(child<QLineEdit>("txtSpese_0")->text(), "0");
        type("TxtQelFunzInc", QString(45, 'f'));
        EXPECT_EQ(child<QLineEdit>("TxtQelFunzInc")->text().size(), 30);
        type("TxtNum", "  0050 ");
        EXPECT_EQ(child<QLineEdit>("TxtNum")->text(), "0050");
        // Leaving "Opzioni" recounts: the expense reaches the totals; leaving the rows does not.
        auto* tabs = child<QTabWidget>("SSTab");
        tabs->setCurrentIndex(0);
        type("txtSpese_1", "20");
        tabs->setCurrentIndex(1);
        EXPECT_NE(child<QLineEdit>("TxtTotSpese")->text(), "20");
        // Going to index 2 and away again is the leaving that brings the expense into the totals;
        // it is read after coming back.
        tabs->setCurrentIndex(2);
        tabs->setCurrentIndex(0);
        EXPECT_EQ(child<QLineEdit>("TxtTotSpese")->text(), "20,00");
        boxes.expectMsgBox(ui::vbYes, "Annullare");
        click("PulsAnnulla");
    });
}

TEST_F(FDettOrdAggiuntaTest, AFulfilledOrderLocksItsConditionsButNotItsDiscountsOrIban)
{
    storedOrder({{"STATO", "C"}});
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(5, [&] {
        // The TxtBanca boxes do not act as one block: 0 and 5 are locked with the conditions,
        // while 6 and 7 below stay open.
        for (const char* locked : {"TxtBanca_0", "TxtBanca_5", "txtSpese_2", "TxtProvv_6"})
            EXPECT_FALSE(child<QLineEdit>(locked)->isEnabled()) << locked;
        for (const char* open : {"TxtBanca_6", "TxtBanca_7", "TxtScontoG_0"})
            EXPECT_TRUE(child<QLineEdit>(open)->isEnabled()) << open;
        EXPECT_FALSE(child<QPushButton>("PulsNewProd")->isEnabled());
        m_window.hide();
    });
}

TEST_F(FDettOrdAggiuntaTest, TheClientsTermsAndExposureShowOnANewOrder)
{
    insert("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "Agente Due"}});
    // These are the terms between client C1 and firm F1, read when a new order is opened for that
    // pair: the client's code at the firm, the agent, a note and the credit limit.
    insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"CODINT", "X-77"}, {"CODAGE", "A2"},
                       {"POSTIT", "Chiamare prima"}, {"FIDOBASE", 1000}});
    insert("PAGAM", {{"CODCLI", "C1"}, {"DITTA", "F1"}, {"IMPORTO", 700}, {"PAGATO", 0}});
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(0, [&] {
        EXPECT_EQ(child<QLineEdit>("TxtCodCliDit")->text(), "X-77");
        // The terms hold only code A2; the name shown comes from the AGENTI row inserted above.
        EXPECT_EQ(child<QComboBox>("DbCmbAge")->currentText(), "Agente Due");
        EXPECT_FALSE(child<QGroupBox>("Postit")->isHidden());
        EXPECT_EQ(child<QLabel>("Label30")->text(), "Chiamare prima");
        EXPECT_FALSE(child<QGroupBox>("FrameEsp")->isHidden());
        // The exposure is the unpaid part, 700 - 0, shown beside the limit of 1000 in Italian
        // number format.
        EXPECT_EQ(child<QLabel>("LabelEsp_0")->text(), "700,00");
        EXPECT_EQ(child<QLabel>("LabelEsp_1")->text(), "1.000,00");
        click("btChiudiEsp");
        EXPECT_TRUE(child<QGroupBox>("FrameEsp")->isHidden());
        click("btOkPostit");
        EXPECT_TRUE(child<QGroupBox>("Postit")->isHidden());
        boxes.expectMsgBox(ui::vbYes, "Annullare");
        click("PulsAnnulla");
    });
}

// The SDI code belongs to the client: an open client card takes it only while it shows this
// order's client, never another one's.
TEST_F(FDettOrdAggiuntaTest, TheSdiCodeReachesTheClientAndOnlyACardShowingIt)
{
    insert("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Cliente Due"}, {"INATTIVO", 0}});
    masterdata::FClienti card(&m_db);
    // Registration under this name is what lets the order window find the open card.
    ui::registerWindow(&card, "FClienti");
    ordivo::test::ScopedScriptedPrompter boxes;
    for (const char* shown : {"C2", "C1"}) {
        card.VisScheda(shown);
        ASSERT_EQ(card.TxtFld(0)->text(), shown);
        // The code differs in each round, so the second archive check cannot pass on what the
        // first round wrote.
        const QString code = QString("SDI") + shown;
        whileOpen(0, [&] {
            type("Text2", code);
            boxes.expectMsgBox(ui::vbYes, "Annullare");
            // The order is cancelled, yet the code is expected on the client: it is stored when
            // the box is left, not with the order.
            click("PulsAnnulla");
        });
        // Compares two truths: the card shows the new code exactly when the client on it is C1.
        // With C2 on the card its box has to stay untouched.
        EXPECT_EQ(card.TxtFld(51)->text() == code, QString(shown) == "C1") << shown;
        EXPECT_EQ(archived("SELECT COD_DEST FROM CLIENTI WHERE CODICE='C1'").toString(), code);
    }
    EXPECT_TRUE(archived("SELECT COD_DEST FROM CLIENTI WHERE CODICE='C2'").isNull());
    card.hide();
}

TEST_F(FDettOrdAggiuntaTest, PackageTypeRefreshAndTheShippedFlag)
{
    storedOrder({{"SPEDITO", QDateTime(QDate(2025, 4, 2), QTime(10, 0))}});
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(5, [&] {
        grid()->setCurrentIndex(grid()->model()->index(0, 9));
        auto* tipo = child<QComboBox>("Tipoconf");
        tipo->setCurrentIndex(1);
        // Changing the index in code does not emit activated, which Qt keeps for a choice by the
        // user, so it is sent by hand. The choice goes into the current cell, column 9, and the
        // list then hides.
        emit tipo->activated(1);
        EXPECT_EQ(grid()->model()->index(0, 9).data().toString(), "Strati");
        EXPECT_TRUE(tipo->isHidden());
        click("Command1");
        EXPECT_EQ(grid()->model()->rowCount(), 1);
        auto* spedito = child<QCheckBox>("ChkSpedito");
        ASSERT_TRUE(spedito->isChecked());
        boxes.expectMsgBox(ui::vbNo, "Cancellare la data di spedizione dell'ordine ?");
        spedito->click();
        // Answering No has to put the tick back, because the click had already removed it.
        EXPECT_TRUE(spedito->isChecked());
        boxes.expectMsgBox(ui::vbYes, "Cancellare la data di spedizione");
        spedito->click();
        EXPECT_FALSE(spedito->isChecked());
        // Once the date is dropped the box is disabled too, so it cannot be ticked again by hand.
        // The archive loses SPEDITO with the save below.
        EXPECT_FALSE(spedito->isEnabled());
        click("PulsOk");
    });
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(archived("SELECT Tipoconf FROM DETT_ORD WHERE ID_KEY=5").toString(), "Strati");
    EXPECT_TRUE(archived("SELECT SPEDITO FROM VENDITE WHERE ID_KEY=5").isNull());
}

TEST_F(FDettOrdAggiuntaTest, PricesShowTheListsDecimalsWhenAboveTheCurrencys)
{
    // Changed before the window opens, since the number formats of the price columns are looked at
    // as soon as it is shown.
    m_db.execute("UPDATE LISTINI SET NUMDEC = 3");
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(0, [&] {
        EXPECT_EQ(grid()->columns().at(15).numberFormat, "###,###,###,##0.000");
        EXPECT_EQ(grid()->columns().at(23).numberFormat, "###,###,###,##0.000");
        boxes.expectMsgBox(ui::vbYes, "Annullare");
        click("PulsAnnulla");
    });
}

TEST_F(FDettOrdAggiuntaTest, EnterOnAnIdleRowsTabAddsLikeAggiungi)
{
    storedOrder();
    m_picks << picker::Risultato{{}, pick("P2", "1")};
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(5, [&] {
        // The key goes to the window itself, not to a control in it, so Enter acts as the add
        // button.
        QTest::keyClick(&m_window, Qt::Key_Return);
        EXPECT_EQ(grid()->model()->rowCount(), 2);
        child<QTabWidget>("SSTab")->setCurrentIndex(2);
        QTest::keyClick(&m_window, Qt::Key_Return);  // another tab: Enter is the box's own
        m_window.hide();
    });
    // One call in all, so the second Enter, pressed on another tab, never reached the picker.
    EXPECT_EQ(m_pickerCalls.size(), 1);
}

// Enter that belongs to a control on the rows tab: the typed cell or note is kept, no picker.
TEST_F(FDettOrdAggiuntaTest, EnterInAnEditedCellOrTheRowNoteAddsNothing)
{
    struct Case {
        const char* id;
        // Brings the window to the moment before Enter and returns the control that has to receive
        // it. It runs inside whileOpen(), when the grid has its rows; null means no editor came
        // up.
        std::function<QWidget*()> focus;  // where the user presses Enter
        const char* kept;  // what the typing left in the archive's row
        const char* value;
    };
    const Case cases[] = {
        {"cell_being_edited",
         [this]() -> QWidget* {
             ui::BoundGrid* g = grid();
             g->setFocus();
             g->setCurrentIndex(g->model()->index(0, 10));
             // Typing on a current cell opens its editor, a line box inside the grid's viewport;
             // hidden line boxes there are passed over.
             QTest::keyClicks(g, "7");
             for (auto* editor : g->viewport()->findChildren<QLineEdit*>())
                 if (editor->isVisible()) return editor;
             return nullptr;
         },
         "SELECT QTA FROM DETT_ORD WHERE ID_KEY=5", "7"},
        {"row_note_open",
         [this]() -> QWidget* {
             grid()->setCurrentIndex(grid()->model()->index(0, 2));
             QTest::keyClick(child<QCheckBox>("ChkNoteDett"), Qt::Key_Space);
             auto* note = child<QLineEdit>("TxtNoteDett");
             QTest::keyClicks(note, "al mattino");
             return note;
         },
         "SELECT NOTE FROM DETT_ORD WHERE ID_KEY=5", "al mattino"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Both cases store order 5 again, so the one saved by the case before is removed first.
        m_db.execute("DELETE * FROM VENDITE");
        m_db.execute("DELETE * FROM DETT_ORD");
        storedOrder();
        m_pickerCalls.clear();
        // A pick is kept ready: if Enter did open the picker, a second row would appear and the
        // row count would show it.
        m_picks = {picker::Risultato{{}, pick("P2", "1")}};
        ordivo::test::ScopedScriptedPrompter boxes;
        whileOpen(5, [&] {
            QWidget* focus = c.focus();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_Return);
            // Lets work queued by the key press, such as the commit of an edited cell, finish
            // before the rows are counted.
            QCoreApplication::processEvents();
            EXPECT_EQ(grid()->model()->rowCount(), 1);
            if (child<QCheckBox>("ChkNoteDett")->isChecked())
                child<QCheckBox>("ChkNoteDett")->click();
            click("PulsOk");
        });
        EXPECT_TRUE(m_pickerCalls.isEmpty());
        EXPECT_EQ(archived(c.kept).toString(), c.value);
    }
}

TEST_F(FDettOrdAggiuntaTest, TheVariantButtonWritesThePickedVariantsOnlyWhenConfirmed)
{
    storedOrder();
    QStringList asked;
    // An empty optional means the variant window was closed without confirming. The hook reads
    // this variable by reference, so the test can change the answer between two clicks.
    std::optional<masterdata::RisultatoVarianti> answer =
        masterdata::RisultatoVarianti{"R|B", "T1T2"};
    m_window.sceltaVarianti = [&](const QString& codPro, const QString& varianti) {
        asked << codPro + ":" + varianti;
        return answer;
    };
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(5, [&] {
        grid()->setCurrentIndex(grid()->model()->index(0, 5));
        click("btSel");
        EXPECT_EQ(grid()->model()->index(0, 5).data().toString(), "R|B");
        answer.reset();  // closed without confirming
        click("btSel");
        EXPECT_EQ(grid()->model()->index(0, 5).data().toString(), "R|B");
        click("PulsOk");
    });
    // The second request is given R|B, the value the first one left in the cell; its cancel then
    // changes nothing.
    EXPECT_EQ(asked, (QStringList{"P1:", "P1:R|B"}));
    EXPECT_EQ(m_window.RetVar, "R|B");
    // The second part of the answer goes to APPOGGIO, apart from the variants shown in the grid.
    EXPECT_EQ(archived("SELECT APPOGGIO FROM DETT_ORD WHERE ID_KEY=5").toString(), "T1T2");
}

// With "Ultimo prezzo usato" a new row takes the client's last price instead of the list's.
TEST_F(FDettOrdAggiuntaTest, TheLastPriceUsedPricesANewRow)
{
    // An earlier order in which C1 paid 7 for P1, against 10 in the list. P2 has no such row, so
    // the two products show both sources of a price.
    insert("VENDITE", {{"CODCLI", "C1"}, {"NUMORD", "0030"}, {"DATA", QDate(2025, 1, 10)},
                       {"TIPODEP", "Ordine"}, {"DITTA", "F1"}, {"VALUTA", "Euro"},
                       {"FATTCONV", 1}, {"STATO", "C"}});
    insert("DETT_ORD", {{"CODCLI", "C1"}, {"CODPRO", "P1"}, {"DITTA", "F1"}, {"NUMORD", "0030"},
                        {"DATA", QDate(2025, 1, 10)}, {"PREZZO", 7}, {"PREZZO_VAL", 7},
                        {"RIGA", 1}, {"ID_KEY", 99}});
    m_picks << picker::Risultato{{}, pick("P1", "1"), pick("P2", "1")};
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(0, [&] {
        // Ticked before the add, because the price is chosen as the row is made.
        child<QCheckBox>("Check2")->click();
        click("PulsNewProd");
        click("PulsOk");
    });
    EXPECT_EQ(archived("SELECT PREZZO_VAL FROM DETT_ORD WHERE NUMORD='0042' AND CODPRO='P1'")
                  .toDouble(), 7);
    EXPECT_EQ(archived("SELECT PREZZO_VAL FROM DETT_ORD WHERE NUMORD='0042' AND CODPRO='P2'")
                  .toDouble(), 4);  // no earlier row: the list's price
}

TEST_F(FDettOrdAggiuntaTest, AnInvalidHeaderOpensNoPicker)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(0, [&] {
        // The box is emptied without being left, so the check made by the add button has to catch
        // it by itself.
        child<QLineEdit>("TxtNum")->setText("");
        boxes.expectMsgBox(ui::vbOK, "Occorre specificare il numero dell'ordine.");
        click("PulsNewProd");
        boxes.expectMsgBox(ui::vbYes, "Annullare");
        click("PulsAnnulla");
    });
    EXPECT_TRUE(m_pickerCalls.isEmpty());
    EXPECT_EQ(archived("SELECT COUNT(*) FROM VENDITE").toInt(), 0);
}

TEST_F(FDettOrdAggiuntaTest, TheRowNoteFrameEditsTheCurrentRowsNote)
{
    storedOrder();
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen(5, [&] {
        // The note frame works on the current row, so one is chosen before the switch is clicked.
        grid()->setCurrentIndex(grid()->model()->index(0, 2));
        child<QCheckBox>("ChkNoteDett")->click();
        EXPECT_FALSE(child<QGroupBox>("FrmNoteDett")->isHidden());
        EXPECT_EQ(child<QLabel>("LCodNota")->text(), "P1");
        type("TxtNoteDett", "consegnare al mattino");
        // A second click closes the frame; the note then reaches the archive with the order when
        // PulsOk saves it.
        child<QCheckBox>("ChkNoteDett")->click();
        EXPECT_TRUE(child<QGroupBox>("FrmNoteDett")->isHidden());
        click("PulsOk");
    });
    EXPECT_EQ(archived("SELECT NOTE FROM DETT_ORD WHERE ID_KEY=5").toString(),
              "consegnare al mattino");
}

}  // namespace
}  // namespace ordivo::documents
