// The custom prints window offscreen: opened for a firm, for a code no firm has, the packages
// tab under "Ditta", and a corrupt slot at opening answered both ways.
#include "statistics/customprints/FStampePers.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/settings/ProgramFolders.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

class FStampePersWindow : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        m_db.execute("DELETE * FROM FORNIT");
        test::RigaTabella(m_db, "FORNIT", {{"COD", " F01 "}, {"RAGSOC", "Alfa"}});
        test::RigaTabella(m_db, "FORNIT", {{"COD", "F02"}, {"RAGSOC", "Beta"}});
        m_base = settings::PathProgramma + "Stampe_Personalizzate";
        QDir().mkpath(m_base + "/F01");
        QFile f(m_base + "/F01/staoff1.rpt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void TearDown() override
    {
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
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
        EXPECT_EQ(stati(w), (QStringList{"Assente", "Assente", "Assente", "Assente"}));
        w.close();
    });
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
    QDir().mkpath(m_base + "/__PERS_1");
    QDir().mkpath(m_base + "/__PERS_2");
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

}  // namespace
}  // namespace ordivo::statistics
