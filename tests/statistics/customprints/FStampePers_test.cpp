// The custom prints window offscreen: opened for a firm, for a code no firm has, the packages
// tab under "Ditta", and a corrupt slot at opening answered both ways.
#include "statistics/customprints/FStampePers.h"

#include "reports/FpreviewReportLogic.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/settings/ProgramFolders.h"

#include <QAction>
#include <QComboBox>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Exercises the custom prints window against a small archive and real folders on disk. Each test
// registers its checks with whenOpen before calling Apri, so they run while the window is up, and
// they close it as their last step. The fixture seeds two firms and one layout file for the first,
// which the window reaches through the shared DbPrincipale and the program folder. Answers to
// message boxes and file dialogs are queued on m_boxes beforehand, in the order the window asks
// for them.
class FStampePersWindow : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // Apri takes only a firm code, so the window finds its archive through this global.
        common::DbPrincipale = m_db;
        m_db.execute("DELETE * FROM FORNIT");
        // The code is stored with blanks around it while the folder made below is plain F01, so
        // the layout is found only if the code is trimmed for the path.
        test::RigaTabella(m_db, "FORNIT", {{"COD", " F01 "}, {"RAGSOC", "Alfa"}});
        test::RigaTabella(m_db, "FORNIT", {{"COD", "F02"}, {"RAGSOC", "Beta"}});
        m_base = settings::PathProgramma + "Stampe_Personalizzate";
        QDir().mkpath(m_base + "/F01");
        // The file stays empty: its presence alone turns the last row of LvwStampe to "Attiva".
        QFile f(m_base + "/F01/staoff1.rpt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void TearDown() override
    {
        // Lets go of the global handle before the base class takes the archive down.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    // Reads column 1 of each row from top to bottom. The tests rely on the row order: the order
    // print comes first and the staoff1 layout last.
    QStringList stati(QWidget& w)
    {
        QStringList s;
        auto* l = test::childNamed<QTreeWidget>(w, "LvwStampe");
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            s << l->topLevelItem(i)->text(1);
        return s;
    }
    QString m_base;
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(FStampePersWindow, OpensOnTheFirmOfTheCodeWithItsTrimmedFolder)
{
    test::whenOpen("FStampePers", [&](QWidget& w) {
        EXPECT_TRUE(test::childNamed<QRadioButton>(w, "OptTipo1")->isChecked());
        auto* combo = test::childNamed<QComboBox>(w, "DbCmbForn");
        EXPECT_TRUE(combo->isEnabled());
        EXPECT_EQ(combo->currentText(), "Alfa");
        EXPECT_EQ(stati(w), (QStringList{"Assente", "Assente", "Assente", "Attiva"}));
        auto* tab = test::childNamed<QTabWidget>(w, "SSTab");
        EXPECT_FALSE(tab->isTabEnabled(1));
        EXPECT_EQ(tab->currentIndex(), 0);
        // "Generali": the general layouts, and the packages tab can be chosen.
        test::childNamed<QRadioButton>(w, "OptTipo0")->click();
        EXPECT_FALSE(combo->isEnabled());
        EXPECT_TRUE(tab->isTabEnabled(1));
        // The same four rows now look at the general layouts, and the fixture made a file for F01
        // only.
        EXPECT_EQ(stati(w), (QStringList{"Assente", "Assente", "Assente", "Assente"}));
        w.close();
    });
    // Passed with the same blanks the FORNIT row holds.
    FStampePers::Apri(" F01 ");
}

TEST_F(FStampePersWindow, ACodeNoFirmHasLeavesTheComboAsItWas)
{
    test::whenOpen("FStampePers", [&](QWidget& w) {
        EXPECT_TRUE(test::childNamed<QRadioButton>(w, "OptTipo1")->isChecked());
        EXPECT_EQ(test::childNamed<QComboBox>(w, "DbCmbForn")->currentText(), "Alfa");
        EXPECT_EQ(stati(w).last(), "Attiva");  // the current firm's states
        w.close();
    });
    FStampePers::Apri("NESSUNA");
}

TEST_F(FStampePersWindow, CorruptSlotIsAskedAboutAndNeverListed)
{
    // An empty slot folder is enough to count as corrupt.
    QDir().mkpath(m_base + "/__PERS_1");
    QDir().mkpath(m_base + "/__PERS_2");
    // Asked in slot order: No keeps the folder, Yes deletes it, and in both cases the slot stays
    // out of the list.
    m_boxes.expectMsgBox(ui::vbNo, "__PERS_1 risulta essere corrotta.");
    m_boxes.expectMsgBox(ui::vbYes, "__PERS_2 risulta essere corrotta.");
    test::whenOpen("FStampePers", [&](QWidget& w) {
        EXPECT_TRUE(test::childNamed<QRadioButton>(w, "OptTipo0")->isChecked());
        EXPECT_EQ(test::childNamed<QTreeWidget>(w, "LVwStat")->topLevelItemCount(), 0);
        w.close();
    });
    FStampePers::Apri("");
    EXPECT_TRUE(QFileInfo(m_base + "/__PERS_1").isDir());
    EXPECT_FALSE(QFileInfo::exists(m_base + "/__PERS_2"));
}

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// ASSERT_NE leaves this function only, so a missing key avoids the null trigger but the calling
// test goes on.
void premi(QWidget& w, const char* chiave)
{
    QAction* a = w.findChild<QAction*>(QString::fromLatin1(chiave));
    ASSERT_NE(a, nullptr) << chiave;
    a->trigger();
}

TEST_F(FStampePersWindow, ToolbarImportsAndRemovesLayoutsAndPackages)
{
    // The program's own layout, which must be in use again once the custom one is removed.
    const QString programma = settings::PathProgramma + "staord.rpt";
    {
        QFile f(programma);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("programma");
        QFile n(m_dir.file("nuovo.rpt"));
        ASSERT_TRUE(n.open(QIODevice::WriteOnly));
        n.write("nuovo");
    }
    const QString ovk = m_dir.file("p.ovk");
    QProcess py;
    // With -c the first argument after the script is sys.argv[1], here the path of the package to
    // write.
    py.start("python3", {"-c",
                         "import sys, zipfile\n"
                         "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                         "z.writestr('config.ini', '[PARAMETRI]\\nDESCRIZIONE=Agenti\\n')\n"
                         "z.writestr('ui.exe', 'x')\n"
                         "z.close()\n",
                         ovk});
    // Also false when python3 cannot start, so the exit code is read only after a real run.
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0);
    // One entry for each question, in the order of the key presses below.
    m_boxes.expectOpenFile(m_dir.file("nuovo.rpt"), "Scegliere il file contenente");
    m_boxes.expectMsgBox(ui::vbOK, "Stampa Ordine correttamente importata.");
    m_boxes.expectMsgBox(ui::vbYes, "Eliminare definitivamente la Stampa Ordine personalizzata ?");
    m_boxes.expectOpenFile(ovk, "Scegliere il file contenente");
    m_boxes.expectMsgBox(ui::vbYes, "Eliminare la personalizzazione selezionata ?");
    test::whenOpen("FStampePers", [&](QWidget& w) {
        premi(w, "Carica");
        EXPECT_EQ(stati(w).first(), "Attiva");
        // Asked in capitals and still resolved to the imported file, so the spelling of the name
        // does not matter.
        EXPECT_EQ(leggi(reports::FpreviewReportLogic::percorsoReport("STAORD.rpt")), "nuovo");
        premi(w, "Rimuovi");
        EXPECT_EQ(stati(w).first(), "Assente");
        EXPECT_EQ(leggi(reports::FpreviewReportLogic::percorsoReport("staord.rpt")), "programma");
        // The same two toolbar keys act on packages once this tab is in front.
        test::childNamed<QTabWidget>(w, "SSTab")->setCurrentIndex(1);
        auto* pacchetti = test::childNamed<QTreeWidget>(w, "LVwStat");
        premi(w, "Rimuovi");  // nothing selected: nothing asked
        premi(w, "Carica");
        ASSERT_EQ(pacchetti->topLevelItemCount(), 1);
        // The text comes from DESCRIZIONE in the package's config.ini.
        EXPECT_EQ(pacchetti->topLevelItem(0)->text(0), "Agenti");
        EXPECT_TRUE(QFileInfo(m_base + "/__PERS_1/ui.exe").isFile());
        pacchetti->setCurrentItem(pacchetti->topLevelItem(0));
        premi(w, "Rimuovi");
        EXPECT_EQ(pacchetti->topLevelItemCount(), 0);
        EXPECT_FALSE(QFileInfo::exists(m_base + "/__PERS_1"));
        w.close();
    });
    FStampePers::Apri("");
}

}  // namespace
}  // namespace ordivo::statistics
