// The invoice window offscreen over a real archive, boxes answered by a scripted prompter.
#include "documents/invoices/FDettFat.h"

#include "documents/linetools/InvoiceTestArchive.h"
#include "documents/linetools/HeaderKeys.h"

#include "common/ProgramState.h"
#include "platform/settings/ProfileFile.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/vb/Clock.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace ordivo::documents {
namespace {

// Drives the real invoice window through its widgets and then reads the archive to see what was
// saved. Apri does not return until the window closes, so each test passes its actions to
// whileOpen, which runs them from a timer inside the window's own event loop and expects them to
// close it with PulsOk or PulsAnnulla. Questions are answered by a scripted prompter, whose
// answers must be queued before the click that raises them. Archive checks follow once the window
// has closed.
class FDettFatTest : public test::InvoiceArchiveTest {
protected:
    void SetUp() override
    {
        InvoiceArchiveTest::SetUp();
        // Keeps the configuration inside the test's temporary folder, away from the settings of
        // whoever runs the tests.
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
        common::ParametriFiscali.IVA = "22";
        insert("LISTINI", {{"ID_INTERNO", "PRINCIPALE"}, {"DESCR", "Listino base"},
                           {"CD_DITTA", "F1"}, {"VALUTA", "Euro"}});
        // The counter at 0041 makes 0042 the next number. The firm's 6 and 2 differ on purpose
        // from the 4 and 1 of storedInvoice, so a test can tell which source filled a box.
        m_db.execute("UPDATE FORNIT SET ULTFAT='0041', PROVAGE=6, PROVSUB=2");
        m_db.execute("UPDATE CLIENTI SET VALUTA='Euro', INDIR='Via Roma 1', LOC='Parma'");
    }
    void TearDown() override
    {
        // Login is shared by the whole program; without this reset a limited agent user would
        // carry over into the next test.
        common::Login = {};
        InvoiceArchiveTest::TearDown();
    }
    // Writes invoice 7 straight into the archive, without due dates, so closing it asks whether to
    // generate them. With rows at 0 only the header exists, which the window treats differently.
    void storedInvoice(int rows, const QString& agente = "A1")
    {
        insert("FATTURE", {{"ID_KEY", 7}, {"NUMFAT", "0007"}, {"TIPOFAT", 0}, {"CODCLI", "C1"},
                           {"CODDITTA", "F1"}, {"VALUTA", "Euro"}, {"DATA", QDate(2025, 4, 1)},
                           {"CODAGE", agente}, {"CODAGENZIA", "AG1"}, {"LISTINO", "PRINCIPALE"},
                           {"FATTCONV", 1}, {"TIPO_CALCOLO_PROVV", "D"}, {"PROVPERC", 4},
                           {"PROVSUBP", 1}, {"TIPO_COND_EC", "C"}, {"SCONTOTESTO", "10"}});
        for (int riga = 1; riga <= rows; ++riga)
            insert("DETT_FAT", {{"ID_KEY", 7}, {"RIGA", riga},
                                {"CODPRO", QString("P%1").arg(riga)}, {"QTA", 2},
                                {"PREZZO_VAL", 10}, {"IVA", 22}});
    }
    // Opens the window, runs act once it is shown and returns whether it was shown.
    bool whileOpen(const std::function<void()>& apri, const std::function<void()>& act)
    {
        bool shown = false;
        // Scheduled before apri because apri blocks; the timer fires once the window's event loop
        // is running.
        QTimer::singleShot(0, &m_window, [&] {
            shown = m_window.isVisible();
            act();
            if (m_window.isVisible()) {  // leave no modal loop behind a failed expectation
                ADD_FAILURE() << "the window is still open";
                m_window.hide();
            }
        });
        apri();
        // Stays false when Apri shows no window, which is how the refused openings are recognised.
        return shown;
    }
    // Mode "N" with id 0 opens a new invoice; client and firm may be empty.
    bool whileNew(const QString& cli, const QString& dit, const std::function<void()>& act)
    {
        return whileOpen([&] { m_window.Apri("N", 0, cli, 0, dit, "", false, "", false); }, act);
    }
    // An empty mode with id 7 opens the invoice written by storedInvoice.
    bool whileStored(const std::function<void()>& act)
    {
        return whileOpen([&] { m_window.Apri("", 7, "", 0, "", "", false, "", false); }, act);
    }
    // Finds a widget by object name, and a wrong name gives a null pointer that the helpers below
    // would dereference. Renaming a widget in the window means renaming it here.
    template <class W> W* child(const char* name) { return m_window.findChild<W*>(name); }
    // In Qt a widget also counts as disabled when one of its parents is disabled.
    bool enabled(const char* name) { return child<QWidget>(name)->isEnabled(); }
    // Looks at the widget relative to the window, so a hidden parent in between makes it count as
    // hidden.
    bool shown(const char* name) { return child<QWidget>(name)->isVisibleTo(&m_window); }
    QString textOf(const char* name) { return child<QLineEdit>(name)->text(); }
    QString comboText(const char* name) { return child<QComboBox>(name)->currentText(); }
    // The answer is queued first, because click() runs the handler at once and the question
    // appears before it returns.
    void annulla(ordivo::test::ScopedScriptedPrompter& boxes)
    {
        boxes.expectMsgBox(ui::vbYes, "Annullare l'inserimento della fattura ?");
        child<QPushButton>("PulsAnnulla")->click();
    }
    int invoices() { return scalar(m_db, "SELECT COUNT(*) FROM FATTURE").toInt(); }

    // Built with the fixture, before SetUp inserts anything, so the contents a test sees in the
    // boxes were loaded by Apri.
    FDettFat m_window{&m_db};
};

TEST_F(FDettFatTest, ANewInvoiceWithNothingGivenOpensOnTheConditionsWithItsDefaults)
{
    insert("AGENZIA", {{"COD", "AG0"}, {"RAG", "Agenzia Alfa"}});  // first by name
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileNew("", "", [&] {
        // A new invoice starts on the second tab, because its conditions come before its rows.
        EXPECT_EQ(child<QTabWidget>("SSTab")->currentIndex(), 1);
        EXPECT_EQ(textOf("TxtData"), vb::today().toString("dd/MM/yyyy"));
        EXPECT_EQ(comboText("DbCmbCli"), "");
        EXPECT_EQ(comboText("DbCmbDit"), "");
        EXPECT_EQ(comboText("CmbTipoDoc"), "Fattura");
        // The agency box preselects the first name, unlike client and firm, which stay empty until
        // chosen.
        EXPECT_EQ(comboText("DbCmbAgenzia"), "Agenzia Alfa");
        EXPECT_EQ(comboText("CmbCondEc"), "Dati Cliente");
        EXPECT_EQ(comboText("CmbCalc"), "Standard");
        EXPECT_TRUE(enabled("DbCmbCli"));
        EXPECT_TRUE(enabled("TxtNum"));
        // PulsAnnulla belongs to insertion and ChkMod to a stored invoice, so one is shown where
        // the other is hidden.
        EXPECT_TRUE(shown("PulsAnnulla"));
        EXPECT_FALSE(shown("ChkMod"));
        EXPECT_FALSE(shown("btConvInFatt"));
        annulla(boxes);
    }));
    EXPECT_EQ(invoices(), 0) << "\"Annulla\" writes nothing";
}

TEST_F(FDettFatTest, ClientAndFirmBringTheirTermsListConditionsAndCommissions)
{
    insert("LISTINI", {{"ID_INTERNO", "L2"}, {"DESCR", "Listino relazione"}, {"CD_DITTA", "F1"},
                       {"VALUTA", "Euro"}});
    insert("MODPAGAM", {{"COD", "BB"}, {"DES", "Bonifico"}, {"SCF", 3}});
    // The relation between client and firm holds values that differ from the firm's own, so the
    // boxes below show that the relation wins: commissions 8 and 1 instead of 6 and 2, list L2
    // instead of PRINCIPALE.
    insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"CODINT", "K-9"}, {"CODAGE", "A1"},
                       {"COD_AGENZIA", "AG1"}, {"ID_LISTINO", "L2"}, {"SCONTOTESTO", "5+2"},
                       {"PAGAM", "BB"}, {"PROVAGE", 8}, {"PROVSUB", 1}});
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileNew("C1", "F1", [&] {
        // 0041 plus one, with the leading zeros kept.
        EXPECT_EQ(textOf("TxtNum"), "0042") << "the firm's next number";
        EXPECT_EQ(textOf("TxtCodCliDit"), "K-9");
        EXPECT_EQ(comboText("CmbCondEc"), "Relazione Cliente-Ditta");
        EXPECT_EQ(textOf("TxtScontoG_0"), "5+2");
        EXPECT_EQ(comboText("DbCmbModPag"), "Bonifico");
        EXPECT_EQ(comboText("CmbCalc"), "su Cliente-Ditta");
        EXPECT_EQ(textOf("TxtProvv_5"), "8");
        EXPECT_EQ(textOf("TxtProvv_6"), "1");
        EXPECT_FALSE(enabled("TxtProvv_5")) << "only \"Standard\" is typed by hand";
        EXPECT_EQ(comboText("DbCmbList"), "Listino relazione");
        EXPECT_EQ(comboText("DbCmbAge"), "Agente Uno");
        EXPECT_EQ(child<QLabel>("LInd")->text(), "Via Roma 1");
        EXPECT_EQ(child<QLabel>("LValuta_0")->text(), "Euro");
        annulla(boxes);
    }));
    EXPECT_EQ(invoices(), 0);
}

TEST_F(FDettFatTest, PickingAFirmProposesItsNumberAndCommissionsInInsertionOnly)
{
    // ULTFAT "9" has no leading zeros, so the next number is plainly "10".
    insert("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Ditta Due"}, {"INATTIVO", 0}, {"ULTFAT", "9"},
                      {"PROVAGE", 7}, {"PROVSUB", 3}, {"USAPESO", true}});
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileNew("C1", "", [&] {
        EXPECT_EQ(textOf("TxtNum"), "");
        auto* ditte = child<QComboBox>("DbCmbDit");
        const int due = ditte->findText("Ditta Due");
        // ASSERT leaves only this lambda; whileOpen then finds the window still open and hides it.
        ASSERT_GE(due, 0);
        ditte->setCurrentIndex(due);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user, so the tests emit it themselves to run the handler.
        emit ditte->activated(due);
        EXPECT_EQ(textOf("TxtNum"), "10");
        EXPECT_TRUE(child<QCheckBox>("ChkPeso")->isChecked());
        // Entry 4 takes the percentages of the chosen firm, here 7 and 3.
        child<QComboBox>("CmbCalc")->setCurrentIndex(4);
        emit child<QComboBox>("CmbCalc")->activated(4);
        EXPECT_EQ(textOf("TxtProvv_5"), "7");
        EXPECT_EQ(textOf("TxtProvv_6"), "3");
        child<QComboBox>("CmbCalc")->setCurrentIndex(0);
        emit child<QComboBox>("CmbCalc")->activated(0);
        EXPECT_EQ(textOf("TxtProvv_5"), "0") << "back to \"Standard\" resets the percentages";
        EXPECT_TRUE(enabled("TxtProvv_5"));
        annulla(boxes);
    }));
}

TEST_F(FDettFatTest, AStoredInvoiceShowsItsStoredConditionsAndOpensItsHeaderOnlyOnModifica)
{
    storedInvoice(2);
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileStored([&] {
        // An invoice that already has rows opens on the first tab.
        EXPECT_EQ(child<QTabWidget>("SSTab")->currentIndex(), 0);
        EXPECT_EQ(comboText("DbCmbCli"), "Cliente Uno");
        EXPECT_EQ(textOf("TxtNum"), "0007");
        EXPECT_EQ(textOf("TxtData"), "01/04/2025");
        // The firm's percentages are 6 and 2 now: the invoice keeps the ones it was made with.
        EXPECT_EQ(textOf("TxtProvv_5"), "4");
        // The calculation stored as "D" is not "Standard", so its percentages cannot be typed.
        EXPECT_FALSE(enabled("TxtProvv_5"));
        EXPECT_EQ(textOf("TxtScontoG_0"), "10");
        EXPECT_FALSE(enabled("DbCmbCli"));
        EXPECT_FALSE(enabled("TxtNum"));
        EXPECT_TRUE(enabled("SSTab"));
        EXPECT_FALSE(shown("PulsAnnulla"));
        EXPECT_TRUE(shown("ChkMod"));
        // Ticking ChkMod opens the header for editing: number and type unlock, client stays
        // locked, and the whole tab area closes until the edit ends.
        child<QCheckBox>("ChkMod")->click();
        EXPECT_TRUE(enabled("TxtNum"));
        EXPECT_TRUE(enabled("CmbTipoDoc"));
        EXPECT_FALSE(enabled("DbCmbCli")) << "the identity stays closed";
        EXPECT_FALSE(enabled("SSTab")) << "the rows wait for the header";
        // Closing in the middle of a header edit asks for confirmation first. The second question
        // follows because the invoice has no due dates.
        boxes.expectMsgBox(ui::vbYes, "Chiudere comunque ?");
        boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
        child<QPushButton>("PulsOk")->click();
    }));
}

TEST_F(FDettFatTest, ChiudiWritesTheBoundFieldsBackAndAnEmptyNewInvoiceIsAskedTwice)
{
    storedInvoice(1);
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileStored([&] {
        // These boxes can be changed without ticking ChkMod, and closing with PulsOk is enough to
        // save them.
        child<QLineEdit>("TxtScontoG_0")->setText("12+3");
        child<QLineEdit>("TxtBanca_7")->setText("BICXIT");
        child<QLineEdit>("Text1")->setText("rif. 44");
        boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
        child<QPushButton>("PulsOk")->click();
    }));
    EXPECT_EQ(scalar(m_db, "SELECT SCONTOTESTO FROM FATTURE WHERE ID_KEY=7").toString(), "12+3");
    EXPECT_EQ(scalar(m_db, "SELECT BIC FROM FATTURE WHERE ID_KEY=7").toString(), "BICXIT");
    EXPECT_EQ(scalar(m_db, "SELECT NRIFCLI FROM FATTURE WHERE ID_KEY=7").toString(), "rif. 44");
    // The agent was not touched, so closing must write back the same code.
    EXPECT_EQ(scalar(m_db, "SELECT CODAGE FROM FATTURE WHERE ID_KEY=7").toString(), "A1");

    // Opens the same window object again, so nothing of invoice 7 may linger in it. An empty new
    // invoice needs two confirmations, one to close and one to drop the document.
    EXPECT_TRUE(whileNew("C1", "F1", [&] {
        boxes.expectMsgBox(ui::vbYes, "Chiudere comunque ?");
        boxes.expectMsgBox(ui::vbYes, "Il documento è vuoto e verrà eliminato.");
        child<QPushButton>("PulsOk")->click();
    }));
    EXPECT_EQ(boxes.pending(), 0);
    // The one left is invoice 7.
    EXPECT_EQ(invoices(), 1) << "a new invoice never stored leaves nothing behind";
}

TEST_F(FDettFatTest, AHeaderEditEndsOnlyWhenValidAndCarriesNumberAndDateEverywhere)
{
    storedInvoice(2);
    // A due date and an order row that point to the invoice by ID_FAT, each with its own copy of
    // the number. The due date also means that closing has nothing to ask.
    insert("PAGAM", {{"ID_FAT", 7}, {"NUMFAT", "0007"}, {"DATFAT", QDate(2025, 4, 1)}});
    insert("DETT_ORD", {{"ID_KEY", 3}, {"RIGA", 1}, {"ID_FAT", 7}, {"NUMFAT", "0007"}});
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileStored([&] {
        child<QCheckBox>("ChkMod")->click();
        // A single space must count as no number at all.
        child<QLineEdit>("TxtNum")->setText(" ");
        boxes.expectMsgBox(ui::vbOK, "Occorre specificare il numero della fattura.");
        // The click clears the tick before the header is checked, so a refusal has to set it
        // again.
        child<QCheckBox>("ChkMod")->click();
        EXPECT_TRUE(child<QCheckBox>("ChkMod")->isChecked()) << "a refused header stays in edit";
        EXPECT_TRUE(enabled("TxtNum"));
        // The apostrophe would end a text literal in SQL, so this number checks the quoting in
        // each table it is copied to.
        child<QLineEdit>("TxtNum")->setText("L'8");
        child<QLineEdit>("TxtData")->setText("02/04/2025");
        child<QCheckBox>("ChkMod")->click();
        EXPECT_FALSE(child<QCheckBox>("ChkMod")->isChecked());
        EXPECT_FALSE(enabled("TxtNum"));
        EXPECT_TRUE(enabled("SSTab"));
        child<QPushButton>("PulsOk")->click();  // due dates exist: nothing asked
    }));
    EXPECT_EQ(boxes.pending(), 0);
    // Number copies sit in four tables and must all change together. Row 2 is the one read from
    // DETT_FAT, to show that the change goes past the first row.
    for (const char* sql : {"SELECT NUMFAT FROM FATTURE WHERE ID_KEY=7",
                            "SELECT NUMFAT FROM DETT_FAT WHERE ID_KEY=7 AND RIGA=2",
                            "SELECT NUMFAT FROM PAGAM WHERE ID_FAT=7",
                            "SELECT NUMFAT FROM DETT_ORD WHERE ID_FAT=7"})
        EXPECT_EQ(scalar(m_db, sql).toString(), "L'8") << sql;
    EXPECT_EQ(scalar(m_db, "SELECT DATFAT FROM PAGAM WHERE ID_FAT=7").toDate(), QDate(2025, 4, 2));
}

TEST_F(FDettFatTest, ASeasonPickedInTheEditedHeaderIsSavedWithTheInvoice)
{
    // Two seasons, so that taking the first entry of the list would give the wrong one.
    for (const char* season : {"Autunno 2025", "Primavera 2025"})
        insert("STAGIONI", {{"DESCR", season}});
    storedInvoice(1);
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileStored([&] {
        // The typed "Pri" must complete to the full name, since the full name is what the invoice
        // stores.
        EXPECT_EQ(test::pickSeasonInEditedHeader(m_window, "Pri"), "Primavera 2025");
        boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
        child<QPushButton>("PulsOk")->click();
    }));
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(scalar(m_db, "SELECT STAGIONE FROM FATTURE WHERE ID_KEY=7").toString(),
              "Primavera 2025");
}

TEST_F(FDettFatTest, AProFormaConvertsOnceWithTheFirmsNextNumber)
{
    storedInvoice(1);
    // Type 4 is the pro forma, which holds a text in place of a number.
    m_db.execute("UPDATE FATTURE SET TIPOFAT=4, NUMFAT='Pro Forma'");
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileStored([&] {
        EXPECT_TRUE(shown("btConvInFatt"));
        // The conversion asks nothing: it takes the number after the firm's 0041 and sets the type
        // to 0.
        child<QPushButton>("btConvInFatt")->click();
        EXPECT_EQ(textOf("TxtNum"), "0042");
        EXPECT_EQ(comboText("CmbTipoDoc"), "Fattura");
        // The button disappears at once, so a second click cannot use up another number.
        EXPECT_FALSE(shown("btConvInFatt"));
        boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
        child<QPushButton>("PulsOk")->click();
    }));
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM FATTURE WHERE ID_KEY=7").toString(), "0042");
    EXPECT_EQ(scalar(m_db, "SELECT TIPOFAT FROM FATTURE WHERE ID_KEY=7").toInt(), 0);
    // The rows carry a copy of the number and must follow the header.
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM DETT_FAT WHERE ID_KEY=7").toString(), "0042");
}

TEST_F(FDettFatTest, TheOnlyAgentFillsABlankAgentAndNeverRewritesAStoredOne)
{
    // The first pass stores an agent no longer in the table, the second none at all. Both tables
    // are emptied each time because storedInvoice reuses key 7.
    for (const char* stored : {"A9", ""}) {
        m_db.execute("DELETE * FROM FATTURE");
        m_db.execute("DELETE * FROM DETT_FAT");
        storedInvoice(1, stored);  // A9 left the agents table; A1 is the only agent
        ordivo::test::ScopedScriptedPrompter boxes;
        EXPECT_TRUE(whileStored([&] {
            // Nothing is edited in either pass: opening and closing alone must fill the blank
            // agent and leave A9 as it was.
            boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
            child<QPushButton>("PulsOk")->click();
        }));
        EXPECT_EQ(scalar(m_db, "SELECT CODAGE FROM FATTURE WHERE ID_KEY=7").toString(),
                  *stored ? "A9" : "A1");
    }
}

TEST_F(FDettFatTest, AStoredInvoiceWithoutRowsOpensInInsertionAndAnnullaLeavesItAsItWas)
{
    // With no rows the stored header is handled like a new invoice: conditions tab, client open,
    // PulsAnnulla in place of ChkMod.
    storedInvoice(0);
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileStored([&] {
        EXPECT_EQ(child<QTabWidget>("SSTab")->currentIndex(), 1);
        EXPECT_TRUE(shown("PulsAnnulla"));
        EXPECT_FALSE(shown("ChkMod"));
        EXPECT_TRUE(enabled("DbCmbCli"));
        annulla(boxes);
    }));
    // Cancelling must neither delete the stored header nor write the boxes over it, so both the
    // number and the percentage of 4 are still there.
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM FATTURE WHERE ID_KEY=7").toString(), "0007");
    EXPECT_EQ(scalar(m_db, "SELECT PROVPERC FROM FATTURE WHERE ID_KEY=7").toDouble(), 4);
}

TEST_F(FDettFatTest, AnInvoiceGoneFromTheArchiveOrMissingListsShowsNoWindow)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    bool act = false;
    // No invoice was stored, so id 7 does not exist; Apri returns without a window or a message.
    EXPECT_FALSE(whileStored([&] { act = true; }));
    EXPECT_TRUE(boxes.messages().isEmpty()) << "a vanished invoice is not reported";
    // Without clients an invoice cannot be made out, and this time the user is told why.
    m_db.execute("DELETE * FROM CLIENTI");
    boxes.expectMsgBox(ui::vbOK, "Nessun cliente definito.");
    EXPECT_FALSE(whileNew("", "", [] {}));
    EXPECT_EQ(boxes.pending(), 0);
}

// From the due-date window a refused opening left the shared window loaded and unseen, so
// every later opening was refused as one already under way.
TEST_F(FDettFatTest, ARefusedOpeningLeavesNoWindowAndTheNextOneOpens)
{
    storedInvoice(1);
    // Marks the archive's firm inactive, which leaves no firm to choose and makes Apri refuse.
    m_db.execute("UPDATE FORNIT SET INATTIVO=1");
    ordivo::test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Nessuna ditta definita.");
    // Uses the shared instance, not m_window, because what is tested here is how the program's
    // single window is released and created again.
    ui::SharedInstance<FDettFat>::get(&m_db).Apri("", 7, "", 0, "", "", false, "", false);
    // Objects released with deleteLater wait for the event loop; this carries out the pending
    // deletion now, so that the next line sees its effect.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("FDettFat")));
    m_db.execute("UPDATE FORNIT SET INATTIVO=Null");  // as the bundled sample's firms
    // The previous instance is gone, so this creates a new one.
    FDettFat& again = ui::SharedInstance<FDettFat>::get(&m_db);
    bool shown = false;
    // whileOpen is tied to m_window, so the same timer pattern is written out here for the shared
    // window.
    QTimer::singleShot(0, &again, [&] {
        shown = again.isVisible();
        // The invoice has no due dates, hence this question on closing.
        boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
        again.findChild<QPushButton*>("PulsOk")->click();
        if (again.isVisible()) again.hide();
    });
    again.Apri("", 7, "", 0, "", "", false, "", false);
    EXPECT_TRUE(shown);
    EXPECT_EQ(boxes.pending(), 0);
    // Removes the second window while the archive it points to still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FDettFatTest, SeveralFirmsShowVarieAndTakeTheAgencyCounter)
{
    // The agency keeps its own counter in a settings file: 0099 gives 0100 below, where the firm's
    // counter would have given 0042.
    settings::ProfileFile(datiIni()).writeString("UltProgFatAgenzia", "Num", "0099");
    ordivo::test::ScopedScriptedPrompter boxes;
    // The word VARIE, passed in place of a firm code, opens the invoice for several firms.
    EXPECT_TRUE(whileNew("C1", "VARIE", [&] {
        EXPECT_TRUE(shown("LMultiDitta"));
        EXPECT_FALSE(shown("DbCmbDit"));
        EXPECT_TRUE(child<QCheckBox>("ChkMultiDitta")->isChecked());
        EXPECT_EQ(textOf("TxtNum"), "0100");
        EXPECT_EQ(comboText("DbCmbList"), "Listino base") << "every firm's lists compete";
        // Unticking the box hides the label and brings the firm's combo back, without closing the
        // window.
        child<QCheckBox>("ChkMultiDitta")->click();  // back to one firm
        EXPECT_FALSE(shown("LMultiDitta"));
        EXPECT_TRUE(shown("DbCmbDit"));
        annulla(boxes);
    }));
}

TEST_F(FDettFatTest, TheTypeAndDateBoxesCompleteOrRefuseWhatIsTyped)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_TRUE(whileNew("C1", "F1", [&] {
        auto* tipo = child<QComboBox>("CmbTipoDoc");
        // Choosing the pro forma replaces the proposed number with the text "Pro Forma".
        tipo->setCurrentIndex(4);
        emit tipo->activated(4);
        EXPECT_EQ(textOf("TxtNum"), "Pro Forma");
        auto* data = child<QLineEdit>("TxtData");
        // Four digits are read as day and month, and the current year is added: 0103 becomes 01/03
        // of this year.
        data->setText("0103");
        // setText does not emit editingFinished, so the signal that runs the date check is sent by
        // hand.
        emit data->editingFinished();
        EXPECT_EQ(data->text(), QString("01/03/%1").arg(vb::today().year()));
        boxes.expectMsgBox(ui::vbOK, "Data fattura non valida.");
        data->setText("abc");
        emit data->editingFinished();
        // A date that cannot be read is cleared as well as reported, so no invalid text stays in
        // the box.
        EXPECT_EQ(data->text(), "");
        EXPECT_EQ(boxes.pending(), 0);
        annulla(boxes);
    }));
}

TEST_F(FDettFatTest, AnAgentUserSeesTheAgencyFiguresMaskedAndAnotherAgentsToo)
{
    insert("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "Agente Due"}});
    // The relation assigns this client and firm to A1, the agent who is logged in below.
    insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"CODAGE", "A1"}});
    // From here the window treats the user as an agent with limited rights.
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = "A1";
    struct Caso {
        const char* agente;
        QLineEdit::EchoMode agentBox;
    };
    // The same user opens an invoice of their own and then one of agent A2. The agency's
    // percentage is masked in both, and the agent's percentage only when it belongs to someone
    // else.
    for (const Caso& c : {Caso{"A1", QLineEdit::Normal}, Caso{"A2", QLineEdit::Password}}) {
        m_db.execute("DELETE * FROM FATTURE");
        m_db.execute("DELETE * FROM DETT_FAT");
        storedInvoice(1, c.agente);
        ordivo::test::ScopedScriptedPrompter boxes;
        EXPECT_TRUE(whileStored([&] {
            // Password mode hides the figure on screen, and read-only stops it from being typed
            // over.
            EXPECT_EQ(child<QLineEdit>("TxtProvv_5")->echoMode(), QLineEdit::Password);
            EXPECT_TRUE(child<QLineEdit>("TxtProvv_5")->isReadOnly());
            EXPECT_EQ(child<QLineEdit>("TxtProvv_6")->echoMode(), c.agentBox) << c.agente;
            EXPECT_TRUE(child<QLineEdit>("TxtProvv_6")->isReadOnly());
            // The mask covers only some of the commission boxes; this one stays readable in both
            // cases.
            EXPECT_EQ(child<QLineEdit>("TxtProvv_0")->echoMode(), QLineEdit::Normal);
            EXPECT_FALSE(shown("ChkProv"));
            boxes.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
            child<QPushButton>("PulsOk")->click();
        })) << c.agente;
    }
}

}  // namespace
}  // namespace ordivo::documents
