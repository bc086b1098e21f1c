// The invoice-by-totals window offscreen over a real archive, boxes answered by a scripted
// prompter.
#include "documents/bytotals/FDettFatTot.h"
#include "documents/conversions/OrdToFatT.h"

#include "documents/linetools/InvoiceTestArchive.h"

#include "common/FConvertitore.h"
#include "common/ProgramState.h"
#include "documents/linetools/FarClients.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace ordivo::documents {
namespace {

// Drives the real window through its widgets' object names and then reads the archive to see what
// was stored. whileOpen() queues the user's actions before calling Apri, which returns only when
// the window has closed, so checks on the open window go inside the callback and checks on the
// final archive after it. Each test sets up its scripted prompter before opening, with the message
// boxes in the order they are due. The program-wide archive and agency are shared state, set
// before each test and cleared after it.
class FDettFatTotTest : public test::InvoiceArchiveTest {
protected:
    void SetUp() override
    {
        InvoiceArchiveTest::SetUp();
        // On Linux, Qt looks for user settings under this directory, so choices remembered by the
        // window stay inside the test's own folder.
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
        common::ParametriFiscali.IVA = "22";
        m_db.execute("UPDATE CLIENTI SET VALUTA='Euro'");
        // The tests that generate due dates count on these payment terms to produce at least one
        // PAGAM row.
        m_db.execute("UPDATE MODPAGAM SET NSCA=1, SC1=30, MODO=0");
        // With 0012 as the last number used, the window proposes 0013 for a new invoice.
        m_db.execute("UPDATE FORNIT SET ULTFAT='0012'");
        // The order picker of "Salda Ordine/i" works on the program's archive.
        common::DbPrincipale = m_db;
        common::CodAgenziaCorrente = "AG1";
    }
    void TearDown() override
    {
        // The global handle is released before the base fixture takes its archive down, so it does
        // not carry over to the next test.
        common::DbPrincipale = db::Database();
        common::CodAgenziaCorrente.clear();
        InvoiceArchiveTest::TearDown();
    }
    void ordine(qint32 id, const QString& numero, double qta)
    {
        // The id is also the day of January in the order's date, so it must lie between 1 and 31.
        // State A marks an open order, and LIB2 at 0 means that nothing of the row is settled yet.
        insert("VENDITE", {{"ID_KEY", id}, {"NUMORD", numero}, {"CODCLI", "C1"}, {"DITTA", "F1"},
                           {"VALUTA", "Euro"}, {"TIPODEP", "Ordine"}, {"STATO", "A"},
                           {"DATA", QDate(2025, 1, id)}});
        insert("DETT_ORD", {{"ID_KEY", id}, {"RIGA", 1}, {"CODCLI", "C1"}, {"CODPRO", "P1"},
                            {"DITTA", "F1"}, {"QTA", qta}, {"QOMAG", 0}, {"LIB2", 0},
                            {"LIB1", 22}, {"PREZZO_VAL", 2.5}});
    }
    QVariant rigaOrdine(qint32 id, const char* campo)
    {
        // A column name cannot be a bound parameter, so it is put into the text, while the key is
        // bound. campo must therefore be a literal column name.
        return scalar(m_db, QString("SELECT %1 FROM DETT_ORD WHERE ID_KEY=? AND RIGA=1").arg(campo),
                      {id});
    }
    // Opens the window, runs act once it is shown and returns whether it was shown.
    bool whileOpen(const QString& ditta, const std::function<void()>& act, qint32 id = 0,
                   const QString& cliente = "C1")
    {
        // Captured by reference by the callback, which is fine because Apri does not return before
        // the window has closed.
        bool shown = false;
        // Queued before Apri is called, the callback runs as soon as the window's event loop
        // starts turning.
        QTimer::singleShot(0, &m_window, [&] {
            shown = m_window.isVisible();
            act();
            // If act leaves the window open, Apri would not return and the whole run would hang.
            // Recording a failure and hiding the window turns that into an ordinary failed test.
            if (m_window.isVisible()) {
                ADD_FAILURE() << "the window is still open";
                m_window.hide();
            }
        });
        // With no id the window opens in mode N for a new invoice, otherwise on the stored invoice
        // with that key.
        m_window.Apri(id ? "" : "N", id, cliente, 0, ditta, "", false, "Euro", false);
        return shown;
    }
    // The name must match the widget's object name exactly; findChild returns null when nothing
    // matches.
    template <class W> W* child(const char* name) { return m_window.findChild<W*>(name); }
    QLineEdit* box(const char* name) { return child<QLineEdit>(name); }
    int count(const QString& sql) { return scalar(m_db, sql).toInt(); }
    // The client buys in dollars, two to the euro.
    void inDollari()
    {
        insert("VALUTE", {{"VALUTA", "USD"}, {"NDEC", 2}, {"CONV", 2}});
        // The window takes the invoice's currency from the client, so this has to run before
        // whileOpen().
        m_db.execute("UPDATE CLIENTI SET VALUTA='USD'");
    }

    // One window serves the whole test, so opening it a second time also shows that nothing of the
    // first invoice is left over. It works on the databases of the base fixture, which outlive it.
    FDettFatTot m_window{&m_db, &m_scratch};
};

TEST_F(FDettFatTotTest, VarieIsRefusedUntilAFirmIsChosenAndAnnullaRemovesTheInvoice)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Occorre specificare la ditta.");
    boxes.expectMsgBox(ui::vbYes, "Annullare l'inserimento della fattura ?");
    EXPECT_TRUE(whileOpen("VARIE", [&] {
        EXPECT_EQ(m_window.windowTitle(), "Inserimento / Modifica fattura a totale");
        // The header is in the archive from the moment the window opens, before any confirmation.
        // This is why leaving a new invoice has to delete rows and not merely close the window.
        EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE WHERE MODO='T'"), 1);
        EXPECT_EQ(child<QComboBox>("DbCmbDit")->currentText(), "");
        box("Imponibile")->setText("100");
        box("TxtNum")->setText("5");
        // Number and taxable are filled in, so the missing firm is the only thing that can stop
        // the confirmation. The window has to stay open for the user to choose one.
        child<QPushButton>("PulsOk")->click();
        EXPECT_TRUE(m_window.isVisible());
        child<QPushButton>("PulsAnnulla")->click();
    }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_FAT"), 0);
}

TEST_F(FDettFatTotTest, ClientFirmTermsFillDiscountPaymentAgentAndAgency)
{
    insert("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "Agente Due"}});
    insert("AGENZIA", {{"COD", "AG2"}, {"RAG", "Agenzia Due"}});
    insert("MODPAGAM", {{"COD", "BB"}, {"DES", "Bonifico"}, {"SCF", 3}});
    // The terms agreed between this client and this firm. The agent, agency and payment seeded
    // above differ from the defaults of the archive, so finding them in the boxes shows they came
    // from this row.
    insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"SCONTOTESTO", "10+5"},
                       {"PAGAM", "BB"}, {"CODAGE", "A2"}, {"COD_AGENZIA", "AG2"},
                       {"CODINT", "X-9"}});
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Annullare l'inserimento della fattura ?");
    EXPECT_TRUE(whileOpen("F1", [&] {
        EXPECT_EQ(child<QComboBox>("CmbCondEc")->currentIndex(), 2);
        EXPECT_EQ(box("TxtScontoG_0")->text(), "10+5");
        EXPECT_EQ(child<QComboBox>("DbCmbModPag")->currentText(), "Bonifico");
        // This discount belongs to the payment terms and comes from SCF of BB, unlike the 10+5 in
        // the first box, which is the client's own with the firm.
        EXPECT_EQ(box("TxtScontoG_5")->text(), "3");
        EXPECT_EQ(child<QComboBox>("DbCmbAge")->currentText(), "Agente Due");
        EXPECT_EQ(child<QComboBox>("DbCmbAgenzia")->currentText(), "Agenzia Due");
        EXPECT_EQ(box("TxtCodCliDit")->text(), "X-9");
        EXPECT_EQ(box("TxtNum")->text(), "0013");
        child<QPushButton>("PulsAnnulla")->click();
    }));
}

// Typed totals, "Calcola" proposing the VAT, the confirmation writing the invoice with its
// counter and, on Yes, its due dates; reopened, the boxes show what was typed.
TEST_F(FDettFatTotTest, ConfirmingWritesTheInvoiceAndItsDueDates)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Generare le scadenze associate alla fattura ?");
    EXPECT_TRUE(whileOpen("F1", [&] {
        child<QComboBox>("DbCmbModPag")->setCurrentIndex(0);
        // Setting the index from code does not emit activated, which Qt reserves for a choice made
        // by the user. It is called by hand so that the window reacts as to a real pick.
        child<QComboBox>("DbCmbModPag")->activated(0);
        box("Imponibile")->setText("1000");
        box("txtSpese_0")->setText("100");
        // VAT is left at zero, and the confirmation puts in the proposed amount: (1000 + 100) x
        // 22% = 242.
        box("IVAT")->setText("0");
        EXPECT_TRUE(child<QTabWidget>("SSTab")->tabIcon(3).isNull());  // no notes yet
        child<QPlainTextEdit>("TxtNote")->setPlainText("Consegna al magazzino");
        child<QPushButton>("PulsOk")->click();
    }));
    const int id = scalar(m_db, "SELECT ID_KEY FROM FATTURE").toInt();
    EXPECT_EQ(scalar(m_db, "SELECT MODO FROM FATTURE").toString(), "T");
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM FATTURE").toString(), "0013");
    // 1000 of taxable plus 100 of expenses make 1100, and the VAT of 242 brings the total to 1342.
    EXPECT_DOUBLE_EQ(scalar(m_db, "SELECT IMP1_VAL FROM FATTURE").toDouble(), 1100);
    EXPECT_DOUBLE_EQ(scalar(m_db, "SELECT IVA1_VAL FROM FATTURE").toDouble(), 242);
    EXPECT_DOUBLE_EQ(scalar(m_db, "SELECT IMP2_VAL FROM FATTURE").toDouble(), 1342);
    EXPECT_EQ(scalar(m_db, "SELECT ULTFAT FROM FORNIT WHERE COD='F1'").toString(), "0013");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_FAT WHERE CODPRO='$$TOT$$'"), 1);
    EXPECT_GT(count("SELECT COUNT(*) FROM PAGAM WHERE ID_FAT=" + QString::number(id)), 0);

    // No box is scripted this time: the due dates already exist and nothing they depend on has
    // changed, so confirming again is expected to ask nothing.
    ordivo::test::ScopedScriptedPrompter again;
    EXPECT_TRUE(whileOpen("", [&] {
        // The box shows the 1000 that was typed, not the stored IMP1_VAL of 1100, which also
        // includes the expenses.
        EXPECT_EQ(box("Imponibile")->text(), "1000");
        EXPECT_EQ(box("Text2")->text(), "1342");
        // A stored invoice cannot be cancelled as an insertion or moved to another client.
        EXPECT_FALSE(child<QPushButton>("PulsAnnulla")->isVisible());
        EXPECT_FALSE(child<QComboBox>("DbCmbCli")->isEnabled());
        EXPECT_EQ(child<QPlainTextEdit>("TxtNote")->toPlainText(), "Consegna al magazzino");
        EXPECT_FALSE(child<QTabWidget>("SSTab")->tabIcon(3).isNull());  // the note picture
        child<QTabWidget>("SSTab")->setCurrentIndex(2);
        child<QPushButton>("PulsOk")->click();
    }, id));
    EXPECT_DOUBLE_EQ(scalar(m_db, "SELECT IMP1_VAL FROM FATTURE").toDouble(), 1100);
    // Confirming the reopened invoice must not advance the counter a second time.
    EXPECT_EQ(scalar(m_db, "SELECT ULTFAT FROM FORNIT WHERE COD='F1'").toString(), "0013");
}

// "Salda Ordine/i" lists the client's open orders with the firm; the one picked is settled by
// this invoice, and a new invoice's client and firm can no longer change.
TEST_F(FDettFatTotTest, SaldaOrdiniSettlesThePickedOrderOnly)
{
    ordine(1, "O-1", 10);
    ordine(2, "O-2", 4);
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
    // -1 survives only if the picker never comes up, which sets that failure apart from an empty
    // list.
    int ordiniElencati = -1;
    EXPECT_TRUE(whileOpen("F1", [&] {
        box("Imponibile")->setText("35");
        // The button opens the picker in an event loop of its own and the click returns only when
        // the picker closes. What happens in the picker must therefore be queued before the click.
        QTimer::singleShot(0, [&] {
            OrdToFatT& scelta = OrdToFatT::instance();
            auto* grid = scelta.findChild<ui::BoundGrid*>("DBGrid1");
            ASSERT_NE(grid, nullptr);
            ordiniElencati = grid->model()->rowCount();
            // Row 1 is the second one, order O-2. Picking it and not the first shows that the
            // selection decides, not the position in the list.
            grid->selectionModel()->select(grid->model()->index(1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            scelta.findChild<QPushButton*>("btOk")->click();
            // If the confirmation did not close the picker, it is dismissed here so that the outer
            // click can return.
            if (scelta.isVisible()) scelta.reject();
        });
        child<QPushButton>("btSaldaOrdini")->click();
        EXPECT_FALSE(child<QComboBox>("DbCmbCli")->isEnabled());
        EXPECT_FALSE(child<QComboBox>("DbCmbDit")->isEnabled());
        child<QPushButton>("PulsOk")->click();
    }));
    EXPECT_EQ(ordiniElencati, 2);
    const int id = scalar(m_db, "SELECT ID_KEY FROM FATTURE").toInt();
    EXPECT_EQ(rigaOrdine(2, "ID_FAT").toInt(), id);
    // LIB2 now equals the row's whole quantity of 4, which is why the order's state moves to C.
    // Order 1 must keep its empty invoice key and its state A.
    EXPECT_DOUBLE_EQ(rigaOrdine(2, "LIB2").toDouble(), 4);
    EXPECT_EQ(scalar(m_db, "SELECT STATO FROM VENDITE WHERE ID_KEY=2").toString(), "C");
    EXPECT_TRUE(rigaOrdine(1, "ID_FAT").isNull());
    EXPECT_EQ(scalar(m_db, "SELECT STATO FROM VENDITE WHERE ID_KEY=1").toString(), "A");
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM FATTURE").toString(), "0013");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_FAT"), 1);  // the summary row only
}

// Ctrl and a click in an expense box open the converter on the amount in the invoice's
// currency, not on the caption beside the currency list.
TEST_F(FDettFatTotTest, TheConverterGetsTheInvoicesCurrency)
{
    inDollari();
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Annullare l'inserimento della fattura ?");
    QString valuta, importo;
    EXPECT_TRUE(whileOpen("F1", [&] {
        QLineEdit* imballo = box("txtSpese_0");
        imballo->setText("25");
        // Queued before the click for the same reason as with the order picker: the converter
        // holds the click until it closes.
        QTimer::singleShot(0, [&] {
            common::FConvertitore& conv = common::FConvertitore::instance();
            // If something else opened, or nothing did, both strings stay empty and the
            // comparisons after the window closes fail.
            if (!conv.isVisible()) return;
            // The fields are read while the converter is up, before reject() dismisses it.
            valuta = conv.findChild<QComboBox*>("DbCmbVal")->currentText();
            importo = conv.findChild<QLineEdit*>("TxtImp")->text();
            conv.reject();
        });
        QTest::mouseClick(imballo, Qt::LeftButton, Qt::ControlModifier);
        child<QPushButton>("PulsAnnulla")->click();
    }));
    EXPECT_EQ(valuta, "USD");
    EXPECT_EQ(importo, "25");
}

// A taxable typed to the cent is stored and shown back to the cent, at factor 2 in the base
// currency, although the summary row keeps its price as a Single.
TEST_F(FDettFatTotTest, ATypedTaxableIsKeptToTheCent)
{
    inDollari();
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
    // The question is expected again on the second confirmation, because the first No left the
    // invoice without due dates.
    boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
    EXPECT_TRUE(whileOpen("F1", [&] {
        QLineEdit* imponibile = box("Imponibile");
        imponibile->setFocus();
        // The amount is typed with real key presses, so the box goes through the same edits as
        // with a user. Ctrl+A selects what is there for the new text to replace, and Tab leaves
        // the box so that the entry is taken.
        QTest::keyClick(imponibile, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(imponibile, "200000,01");
        QTest::keyClick(imponibile, Qt::Key_Tab);
        child<QPushButton>("PulsOk")->click();
    }));
    const int id = scalar(m_db, "SELECT ID_KEY FROM FATTURE").toInt();
    EXPECT_EQ(scalar(m_db, "SELECT VALUTA FROM FATTURE").toString(), "USD");
    EXPECT_DOUBLE_EQ(scalar(m_db, "SELECT IMP1_VAL FROM FATTURE").toDouble(), 200000.01);
    // 200000.01 x 2. Worked out from the row's Single price, this would miss by about a cent.
    EXPECT_DOUBLE_EQ(scalar(m_db, "SELECT IMP1 FROM FATTURE").toDouble(), 400000.02);
    EXPECT_DOUBLE_EQ(scalar(m_db, "SELECT IMPORTO FROM DETT_FAT").toDouble(), 400000.02);
    EXPECT_TRUE(whileOpen("", [&] {
        EXPECT_EQ(box("Imponibile")->text(), "200000,01");
        child<QPushButton>("PulsOk")->click();
    }, id));
    EXPECT_DOUBLE_EQ(scalar(m_db, "SELECT IMP1_VAL FROM FATTURE").toDouble(), 200000.01);
}

// The program closing a new invoice that does not pass its checks removes it and closes the
// window for good: nothing is confirmed a second time.
TEST_F(FDettFatTotTest, AnInvalidNewInvoiceClosedByTheProgramIsGone)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Occorre specificare la ditta.");
    EXPECT_TRUE(whileOpen("VARIE", [&] {
        box("Imponibile")->setText("100");
        box("TxtNum")->setText("5");
        child<QPushButton>("PulsOk")->click();
        ASSERT_TRUE(m_window.isVisible());
        // The refused confirmation has left the new invoice in the archive, so there is still
        // something for the closing to remove.
        EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE"), 1);
        // close() stands for the program shutting the window. No question about cancelling is
        // scripted, since the user is not asked on this path.
        m_window.close();
    }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_FAT"), 0);
}

TEST_F(FDettFatTotTest, AnnullaAfterRigeneraRemovesTheDueDatesToo)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Annullare l'inserimento della fattura ?");
    EXPECT_TRUE(whileOpen("F1", [&] {
        child<QComboBox>("DbCmbModPag")->setCurrentIndex(0);
        child<QComboBox>("DbCmbModPag")->activated(0);
        box("Imponibile")->setText("500");
        // 110 is 22% of 500 and is typed by hand; "Calcola" then shows 500 + 110 = 610.
        box("IVAT")->setText("110");
        child<QPushButton>("btCalcola")->click();
        EXPECT_EQ(box("Text2")->text(), "610");
        // The due dates are written to the archive while the invoice is still unconfirmed.
        // "Annulla" has to delete them too, or they would stay behind pointing at an invoice that
        // no longer exists.
        child<QPushButton>("PulsScad_0")->click();
        EXPECT_GT(count("SELECT COUNT(*) FROM PAGAM"), 0);
        child<QPushButton>("PulsAnnulla")->click();
    }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_FAT"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PAGAM"), 0);
}

// The lists open on their first rows: a client far past them is found by its code, shown with
// its firm's terms, and the whole list comes in, standing on it, once the user reaches the box.
TEST_F(FDettFatTotTest, AClientFarDownTheListIsShownWithItsFirmsTerms)
{
    // The position of the first Bruno Lontano in the complete list. Two clients have that name, so
    // the window must find the right one by its code, C9, and not by the text shown.
    const int prima = test::insertFarClients(m_db);
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Annullare l'inserimento della fattura ?");
    EXPECT_TRUE(whileOpen("F1", [&] {
        auto* clienti = child<QComboBox>("DbCmbCli");
        EXPECT_EQ(clienti->currentText(), "Bruno Lontano");
        EXPECT_EQ(box("TxtScontoG_0")->text(), "10+5");
        EXPECT_EQ(child<QComboBox>("DbCmbModPag")->currentText(), "Bonifico");
        EXPECT_EQ(box("TxtCodCliDit")->text(), "X-9");
        // Up from it in the whole list: the client before it by name, in the list's order.
        QTest::keyClick(clienti, Qt::Key_Up);
        EXPECT_EQ(clienti->currentText(), "Altro 599");
        // The index counts from the top of the complete list, so it matches only if all the rows
        // before the client have been loaded and the selection was kept on it.
        EXPECT_EQ(clienti->currentIndex(), prima - 1);
        // Terms of the client just left must not stay in the box when the new client has none with
        // this firm.
        EXPECT_EQ(box("TxtCodCliDit")->text(), "");
        QTest::keyClick(clienti, Qt::Key_Down);
        EXPECT_EQ(clienti->currentText(), "Bruno Lontano");
        // Coming back has to load the terms again, and for the client with code C9 although its
        // neighbour has the same name.
        EXPECT_EQ(box("TxtCodCliDit")->text(), "X-9") << "the first of the two is C9";
        child<QPushButton>("PulsAnnulla")->click();
    }, 0, "C9"));
}

// The client's default destination reaches the new invoice: ticked, shown and stored.
TEST_F(FDettFatTotTest, TheClientsDefaultDestinationIsTickedShownAndStored)
{
    insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 1}, {"RAG", "Sede"}, {"DEFAULT", false}});
    // The default is the second destination, so a window that simply took the first one would show
    // Sede and fail.
    insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 2}, {"RAG", "Magazzino"}, {"DEFAULT", true}});
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
    EXPECT_TRUE(whileOpen("F1", [&] {
        EXPECT_TRUE(child<QCheckBox>("ChkDest")->isChecked());
        EXPECT_EQ(child<QComboBox>("DbCmbDest")->currentText(), "Magazzino");
        child<QComboBox>("DbCmbModPag")->setCurrentIndex(0);
        child<QComboBox>("DbCmbModPag")->activated(0);
        box("Imponibile")->setText("1000");
        box("IVAT")->setText("0");
        child<QPushButton>("PulsOk")->click();
    }));
    // The header stores the destination's NUM, which is 2 for Magazzino, and not its place in the
    // list.
    EXPECT_EQ(scalar(m_db, "SELECT DEST FROM FATTURE").toInt(), 2);
}

}  // namespace
}  // namespace ordivo::documents
