// The report window offscreen: opening, showing modally, the export panel and closing.
#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"

#include "platform/report/SalesSample.h"

#include "common/ProgramState.h"

#include "platform/db/Recordset.h"
#include "platform/mail/Desktop.h"
#include "platform/settings/InstallationSettings.h"
#include "reports/FpreviewReportSending.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include "support/ScopedScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace ordivo::reports {
namespace {

// A tall detail section forces the sample onto at least two pages, and grouping by city fills the
// group tree. Titolo starts as an empty string, so a heading seen in a test was put there by a
// formula assignment.
const char* kLayout = R"(<report>
  <table name="VENDITE"/><table name="CLIENTI"/>
  <join left="VENDITE.CODCLI" right="CLIENTI.CODCLI"/>
  <formula name="Titolo">''</formula>
  <group field="{CLIENTI.CITTA}"/>
  <section area="RH" height="8"><field source="{@Titolo}" w="100"/></section>
  <section area="GH1" height="6"><field source="{CLIENTI.CITTA}"/></section>
  <section area="D" height="100"><field source="{VENDITE.NUMORD}"/><field x="40" source="{CLIENTI.NOME}"/></section>
  <section area="PF" height="6"><field x="100" w="80" source="PageNofM"/></section>
</report>)";

// The window is a single shared instance with static state, and the database is a global, so SetUp
// fills the globals and TearDown clears them; otherwise one test's report would be visible to the
// next.
class FpreviewReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::setProgramFolder(m_dir.file("programma"));
        settings::PathLocale = m_dir.file("locale");
        QDir().mkpath(settings::PathLocale);
        QDir().mkpath(settings::PathProgramma + "Stampe_Personalizzate");
        m_db = test::createSalesSample(m_dir.file("ordivo.db"));
        // The window's calls take no database argument, so the sample reaches it through this
        // global.
        common::DbPrincipale = m_db;
        write(settings::PathProgramma + "Elenco.rpt", kLayout);
    }
    void TearDown() override
    {
        ui::SharedInstance<FpreviewReport>::unload();
        FpreviewReport::state() = FpreviewReportLogic();
        common::DbPrincipale = db::Database();
    }

    // ASSERT_TRUE here ends only this helper, not the calling test. The file is flushed and closed
    // when f goes out of scope.
    static void write(const QString& path, const QByteArray& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // findChild gives null when no child has both this name and this type, and callers use the
    // result directly, so the names must match the window's object names.
    template <class T>
    T* child(const QString& name)
    {
        return FpreviewReport::instance().findChild<T*>(name);
    }

    // Runs check while the window is shown modally, then closes it with its own button.
    void mostra(const std::function<void(FpreviewReport&)>& check, const QString& firm = {})
    {
        FpreviewReport& w = FpreviewReport::instance();
        bool ran = false;
        // Mostra blocks until the window closes, so the check is queued first and runs once the
        // modal event loop starts. The captured locals stay alive for the same reason. An ASSERT
        // inside check returns only from check, so the closing click below still happens.
        QTimer::singleShot(0, &w, [&] {
            check(w);
            ran = true;
            child<QPushButton>("Puls")->click();
        });
        w.Mostra(firm);
        EXPECT_TRUE(ran);
    }

    test::TempFolder m_dir;
    db::Database m_db;
    test::ScopedScriptedPrompter m_prompter;
};

TEST_F(FpreviewReportTest, ApriFillsExportNameAndOrderCheckBox)
{
    // The same name now exists in the program folder and in Stampe_Personalizzate; the expected
    // path shows that the customised copy wins.
    write(settings::PathProgramma + "Stampe_Personalizzate/Elenco.rpt", kLayout);
    FpreviewReport& w = FpreviewReport::instance();
    ASSERT_TRUE(w.Apri("Elenco.rpt", "VENDITE|DETT_ORD|", true));
    EXPECT_EQ(FpreviewReport::state().PercorsoReport,
              settings::PathProgramma + "Stampe_Personalizzate/Elenco.rpt");
    EXPECT_EQ(child<QLineEdit>("txtfile")->text(), "Elenco");
    EXPECT_FALSE(child<QCheckBox>("ChkDocInviato")->isHidden());
    EXPECT_EQ(child<QLineEdit>("txtPath")->text(), settings::PathProgramma + "Export");
    ASSERT_TRUE(w.Apri("Elenco.rpt", "", false));
    EXPECT_TRUE(child<QCheckBox>("ChkDocInviato")->isHidden());
    EXPECT_EQ(child<QComboBox>("CmbFmt")->currentIndex(), 1);
    EXPECT_FALSE(child<QPushButton>("PulsFunz1")->isVisible());
}

TEST_F(FpreviewReportTest, MostraShowsPagesCaptionAndGroupTreeThenClosingEmptiesState)
{
    FpreviewReport& w = FpreviewReport::instance();
    ASSERT_TRUE(w.Apri("Elenco.rpt"));
    // The value is a formula expression, so the text needs its own single quotes inside the C++
    // string.
    w.Rpt_AssegnaFormula("Titolo", "'Vendite per citta'");
    w.Rpt_Titolo("Elenco vendite");
    mostra([&](FpreviewReport& shown) {
        ReportViewer* viewer = shown.CrVW();
        EXPECT_EQ(shown.windowTitle(), "Elenco vendite");
        ASSERT_GE(viewer->pageCount(), 2);
        EXPECT_EQ(viewer->report().pageLines(0).first(), "Vendite per citta");
        EXPECT_EQ(viewer->report().pageLines(0).last(),
                  QString("Pagina 1 di %1").arg(viewer->pageCount()));
        // A hit also moves the viewer to the page that holds it, which the next line relies on.
        EXPECT_TRUE(viewer->findText("Gamma"));
        EXPECT_TRUE(viewer->report().pageLines(viewer->page()).join("|").contains("Gamma"));
        EXPECT_FALSE(viewer->findText("Assente"));
        viewer->setZoom(50);
        EXPECT_EQ(viewer->zoom(), 50);
        EXPECT_EQ(viewer->report().groups.size(), 2u);
    });
    // Closing empties the shared state, so the next opening cannot inherit this report or its
    // title.
    EXPECT_EQ(FpreviewReport::state().Rpt, nullptr);
    EXPECT_TRUE(FpreviewReport::state().TitoloReport.isEmpty());
}

TEST_F(FpreviewReportTest, MostraWithoutReportShowsEmptyAndWithoutTitleEmptyCaption)
{
    mostra([](FpreviewReport& shown) {
        EXPECT_TRUE(shown.windowTitle().isEmpty());
        EXPECT_EQ(shown.CrVW()->pageCount(), 1);
        EXPECT_TRUE(shown.CrVW()->report().pageLines(0).isEmpty());
    });
}

TEST_F(FpreviewReportTest, FaxTabLocksPdfAndCompressedPdfShowsZip)
{
    FpreviewReport& w = FpreviewReport::instance();
    ASSERT_TRUE(w.Apri("Elenco.rpt"));
    auto* format = child<QComboBox>("CmbFmt");
    auto* tabs = child<QTabWidget>("SSTab");
    // Index 2 is the compressed PDF: the export itself still writes .pdf, while the label shows
    // the .zip that the user ends up with.
    format->setCurrentIndex(2);
    EXPECT_EQ(FpreviewReport::state().EstensioneExport, ".pdf");
    EXPECT_EQ(child<QLabel>("LExt")->text(), ".zip");
    // Index 0 gives the fax tab something to override. The tab forces index 1, PDF, and locks the
    // box; leaving the tab unlocks it but does not bring index 0 back.
    format->setCurrentIndex(0);
    tabs->setCurrentIndex(2);
    EXPECT_EQ(format->currentIndex(), 1);
    EXPECT_FALSE(format->isEnabled());
    tabs->setCurrentIndex(0);
    EXPECT_TRUE(format->isEnabled());
    EXPECT_EQ(format->currentIndex(), 1);
}

TEST_F(FpreviewReportTest, ExportPanelWritesTheFileIntoTheChosenFolder)
{
    const QString out = m_dir.file("export");
    QDir().mkpath(out);
    FpreviewReport& w = FpreviewReport::instance();
    ASSERT_TRUE(w.Apri("Elenco.rpt"));
    // Answers are queued before the clicks that need them: the folder for the "..." button, the
    // question for "Ok".
    m_prompter.expectFolder(out, "Selezionare la cartella");
    m_prompter.expectMsgBox(ui::vbNo, "Si desidera aprire il file generato ?");
    child<QPushButton>("PulsFunz0")->click();
    EXPECT_FALSE(child<QFrame>("FrmExp")->isHidden());
    child<QComboBox>("CmbFmt")->setCurrentIndex(6);
    // These buttons are found by caption, so a caption changed in the window must be changed here
    // too.
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == "...")
            b->click();
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == "Ok")
            b->click();
    EXPECT_TRUE(child<QFrame>("FrmExp")->isHidden());
    EXPECT_TRUE(QFileInfo::exists(out + "/Elenco.csv"));
}

TEST_F(FpreviewReportTest, ReportScriptRunsOnlyWhenAskedAndChangesFormulaAndTitle)
{
    // The top-level MsgBox shows when the code is loaded: never on opening, once on "Extra".
    write(settings::PathProgramma + "Elenco.ovj",
          "Cambia il titolo\r\n[INIZIO CODICE]\r\nMsgBox \"caricato\"\r\nSub Main\r\n"
          "  Frm.Rpt_AssegnaFormula \"Titolo\", \"'Dallo script'\"\r\n"
          "  Frm.Rpt_Titolo \"Titolo da script\"\r\nEnd Sub\r\n");
    FpreviewReport& w = FpreviewReport::instance();
    ASSERT_TRUE(w.Apri("Elenco.rpt"));
    auto* extra = child<QPushButton>("PulsFunz1");
    EXPECT_FALSE(extra->isHidden());
    EXPECT_TRUE(extra->isEnabled());
    w.Rpt_Titolo("Elenco vendite");
    mostra([&](FpreviewReport& shown) {
        EXPECT_FALSE(shown.CrVW()->report().pageLines(0).contains("Dallo script"));
        // Queued only now, with the window already open: had the script been loaded by Apri or
        // Mostra, its message box would have met no expected answer.
        m_prompter.expectMsgBox(ui::vbOK, "caricato");
        extra->click();
        // Main changes the formula of a report that is already on screen, so the click has to
        // print it again before the new heading can appear.
        EXPECT_EQ(shown.CrVW()->report().pageLines(0).first(), "Dallo script");
        EXPECT_EQ(shown.windowTitle(), "Titolo da script");
        extra->click();  // loaded once per opening: Main again, no second load
    });
    // Together with the single queued answer this shows one load for two clicks: nothing is left
    // over and nothing extra was asked.
    EXPECT_EQ(m_prompter.pending(), 0);
}

TEST_F(FpreviewReportTest, ReportScriptErrorIsShownWithItsDescriptionOnly)
{
    write(settings::PathProgramma + "Elenco.ovj",
          "[INIZIO CODICE]\r\nSub Main\r\n  Err.Raise 5, , \"Formula assente\"\r\nEnd Sub\r\n");
    FpreviewReport& w = FpreviewReport::instance();
    ASSERT_TRUE(w.Apri("Elenco.rpt"));
    m_prompter.expectMsgBox(ui::vbOK, "Formula assente");
    mostra([&](FpreviewReport&) { child<QPushButton>("PulsFunz1")->click(); });
    ASSERT_EQ(m_prompter.shown().size(), 1);
    // Queued texts elsewhere are often only fragments of the message, so the full text is compared
    // here to show that error number 5 is not added.
    EXPECT_EQ(m_prompter.shown()[0].text(), "Formula assente");
    EXPECT_EQ(m_prompter.shown()[0].style, ui::vbOKOnly);
}

}  // namespace
}  // namespace ordivo::reports

namespace ordivo::reports {
namespace {

TEST_F(FpreviewReportTest, RecipientMenusFromAClientAndClicksFillTheBoxes)
{
    // The sample has CLIENTI but not the other tables with recipients, so they are created here.
    // AGENZIA and AGENTI stay empty and add no entry: the menu holds the firm and its contact.
    m_db.execute("CREATE TABLE FORNIT (COD TEXT(8), RAGSOC TEXT(50), EMAIL TEXT(50), FAX TEXT(20))");
    m_db.execute("CREATE TABLE AGENZIA (COD TEXT(8), RAG TEXT(50), EMAIL TEXT(50), FAX TEXT(20))");
    m_db.execute("CREATE TABLE AGENTI (CODAGE TEXT(8), RAGSOC TEXT(50), EMAIL TEXT(50), FAX TEXT(20))");
    m_db.execute("CREATE TABLE CONTATTI_DITTE (COD_DITTA TEXT(8), TIPO TEXT(1), NOMINATIVO TEXT(50), "
                 "EMAIL TEXT(50), FAX TEXT(20), PREDEFINITO YESNO)");
    m_db.execute("INSERT INTO FORNIT VALUES ('D1', 'Ditta', 'd@x.it', '061')");
    m_db.execute("INSERT INTO CONTATTI_DITTE VALUES ('D1', 'D', 'Rossi', 'r@x.it', '062', 0)");
    mostra([&](FpreviewReport&) {
        auto* to = child<QPushButton>("PulsGetMail");
        auto* cc = child<QPushButton>("PulsGetCC");
        auto* fax = child<QPushButton>("PulsGetFax");
        EXPECT_TRUE(to->isEnabled());
        ASSERT_EQ(to->menu()->actions().size(), 2);
        EXPECT_EQ(to->menu()->actions()[1]->text(), "   - Rossi     [r@x.it]");
        EXPECT_EQ(fax->menu()->actions()[0]->text(), "Ditta     [061]");
        // Each trigger appends to the box of its own button. Fax goes from "" to "061" and then
        // "061|062", while the mail boxes join with "; ".
        to->menu()->actions()[0]->trigger();
        cc->menu()->actions()[0]->trigger();
        cc->menu()->actions()[1]->trigger();
        fax->menu()->actions()[0]->trigger();
        fax->menu()->actions()[1]->trigger();
        EXPECT_EQ(child<QLineEdit>("txtMail0")->text(), "d@x.it");
        to->menu()->actions()[1]->trigger();  // a second entry is added, not swapped in
        EXPECT_EQ(child<QLineEdit>("txtMail0")->text(), "d@x.it; r@x.it");
        EXPECT_EQ(child<QLineEdit>("txtMail3")->text(), "d@x.it; r@x.it");
        EXPECT_EQ(child<QLineEdit>("txtFax")->text(), "061|062");
    }, "D1");
}

}  // namespace
}  // namespace ordivo::reports

namespace ordivo::reports {
namespace {

// Keeps the message even when answer is false, so a failing mail program can be told from one that
// was never called.
class MailProgram : public mail::Desktop {
public:
    bool openUrl(const QUrl&) override { return true; }
    bool composeMail(const mail::MailMessage& message) override
    {
        composed.push_back(message);
        return answer;
    }
    std::vector<mail::MailMessage> composed;
    bool answer = true;
};

struct MailOkCase {
    const char* id;
    const char* to;
    bool programAnswers;
    const char* lastMessage;
    bool stamped;
};

// Only a message accepted by the mail program may stamp the order. An empty To stops before the
// export, a failing program after it.
const MailOkCase kMailOk[] = {
    {"handed_to_mail_program", "cliente@esempio.it", true, "Generazione E-Mail terminata.", true},
    {"empty_to", "", true, "Destinatario non valido.", false},
    {"mail_program_fails", "cliente@esempio.it", false, "Generazione E-Mail non riuscita.", false},
};

class FpreviewReportMail : public FpreviewReportTest,
                           public ::testing::WithParamInterface<MailOkCase> {};

TEST_P(FpreviewReportMail, OkOnTheMailTabStampsTheOrderOnlyWhenHandedOn)
{
    const MailOkCase& c = GetParam();
    m_db.execute("ALTER TABLE VENDITE ADD COLUMN SPEDITO DATETIME");
    MailProgram program;
    program.answer = c.programAnswers;
    mail::ScopedDesktop use(program);
    int windowMarks = 0;
    // Counts the calls that tell the order window about the stamp, which must agree with the
    // database column. The hook is global and refers to a local, so it is cleared at the end.
    MarcaFinestraOrdine = [&](const QDateTime&) { ++windowMarks; };
    FpreviewReport& w = FpreviewReport::instance();
    ASSERT_TRUE(w.Apri("Elenco.rpt", {}, true));  // from the order window
    // Tests the first character: with an empty To nothing is exported, so the question about the
    // file is not asked.
    if (*c.to)
        m_prompter.expectMsgBox(ui::vbNo, "Si desidera aprire il file generato ?");
    m_prompter.expectMsgBox(ui::vbOK, c.lastMessage);
    // Starts from no document, so the key that gets stamped can only be the 2 passed to Mostra
    // below.
    FpreviewReport::state().IdDocumento = 0;
    bool ran = false;
    // Mostra needs a document key here, which mostra() does not pass on, so the timer pattern is
    // repeated.
    QTimer::singleShot(0, &w, [&] {
        child<QPushButton>("PulsFunz0")->click();
        child<QTabWidget>("SSTab")->setCurrentIndex(1);
        child<QLineEdit>("txtMail0")->setText(c.to);
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == "Ok")
                b->click();
        EXPECT_TRUE(child<QFrame>("FrmExp")->isHidden());
        ran = true;
        child<QPushButton>("Puls")->click();
    });
    w.Mostra({}, {}, 2);
    ASSERT_TRUE(ran);
    EXPECT_EQ(program.composed.size(), *c.to ? 1u : 0u);
    db::Recordset rs = m_db.openRecordset("SELECT SPEDITO FROM VENDITE WHERE ID_KEY = 2",
                                          db::RecordsetType::Snapshot);
    EXPECT_EQ(!rs.value("SPEDITO").isNull(), c.stamped);
    EXPECT_EQ(windowMarks, c.stamped ? 1 : 0);
    MarcaFinestraOrdine = nullptr;
}

TEST_F(FpreviewReportTest, OkOnTheFaxTabHandsEveryNumberToTheSpoolAndStamps)
{
    m_db.execute("ALTER TABLE VENDITE ADD COLUMN SPEDITO DATETIME");
    QDir().mkpath(m_dir.file("spool"));
    // No sender is passed to the window, so the spool folder has to reach it through the settings.
    settings::ScriviParametro("Fax", "CartellaSpool", m_dir.file("spool"));
    FpreviewReport& w = FpreviewReport::instance();
    // Opened without the order-window flag that the mail test passes; the order is stamped all the
    // same, by the key 3 given to Mostra.
    ASSERT_TRUE(w.Apri("Elenco.rpt"));
    m_prompter.expectMsgBox(ui::vbNo, "Si desidera aprire il file generato ?");
    m_prompter.expectMsgBox(ui::vbOK, "Fax consegnati al servizio di invio: 2.");
    QTimer::singleShot(0, &w, [&] {
        child<QPushButton>("PulsFunz0")->click();
        child<QTabWidget>("SSTab")->setCurrentIndex(2);
        child<QLineEdit>("txtFax")->setText("02 123456|0302 654321");
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == "Ok")
                b->click();
        child<QPushButton>("Puls")->click();
    });
    w.Mostra({}, {}, 3);
    EXPECT_EQ(QDir(m_dir.file("spool")).entryList({"*.job"}).size(), 2);
    db::Recordset rs = m_db.openRecordset("SELECT SPEDITO FROM VENDITE WHERE ID_KEY = 3",
                                          db::RecordsetType::Snapshot);
    EXPECT_FALSE(rs.value("SPEDITO").isNull());
}

INSTANTIATE_TEST_SUITE_P(Window, FpreviewReportMail, ::testing::ValuesIn(kMailOk),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(FpreviewReportTest, PrintErrorIsShownAndTheWindowStillOpens)
{
    // The layout is well formed but names a table that does not exist. Apri therefore succeeds,
    // and the error appears only when Mostra prints.
    write(settings::PathProgramma + "Rotto.rpt",
          "<report><table name=\"NESSUNA\"/><section area=\"D\"><field source=\"{NESSUNA.X}\"/>"
          "</section></report>");
    FpreviewReport& w = FpreviewReport::instance();
    ASSERT_TRUE(w.Apri("Rotto.rpt"));
    w.Rpt_Titolo("Rotto");
    m_prompter.expectMsgBox(ui::vbOK, "Errore nella stampa del report :");
    mostra([](FpreviewReport& shown) {
        EXPECT_EQ(shown.windowTitle(), "Rotto");
        EXPECT_FALSE(shown.CrVW()->hasReport());
    });
    // The wait cursor is counted, so the failed print has to give back what it took; otherwise the
    // program would stay on the busy cursor.
    EXPECT_EQ(ui::waitCursorDepth(), 0);
}

}  // namespace
}  // namespace ordivo::reports
