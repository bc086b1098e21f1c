// The general settings dialog offscreen, shown as the toolbar shows it: navigation, what it
// shows from ordivo.ini and PARAMETRI, its enabling rules, and what "Chiudi" writes.
#include "shell/Paramgen.h"

#include "shell/AAMainLogic.h"

#include "statistics/orderreports/OpAutoFile.h"

#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"
#include "ShellFolders.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProfileFile.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ordivo::shell {
namespace {

using statistics::OpAutoFile;

// Drives the one shared Paramgen window through its named controls. The dialog works on the
// program-wide database common::DbPrincipale and on files under m_folders, so both must be ready
// before open() is called. Message boxes are answered by m_boxes from a script instead of waiting
// for a user.
class ParamgenTest : public ::testing::Test {
protected:
    // Makes the archive's PARAMETRI hold exactly one known row, the one for 2026. Without a row,
    // reading the ceilings would fail with a "no current record" error.
    void SetUp() override
    {
        common::DbPrincipale = db::Database::open(test::installMainArchive(m_folders.dati()));
        common::DbPrincipale.execute("DELETE FROM PARAMETRI");
        CaricaParametriFiscali(common::DbPrincipale, 2026);
    }
    // Takes the shared window down while m_folders and m_boxes still exist, so the next test
    // builds a new one from its own settings. It also runs after tests in which the window has
    // already unloaded itself.
    void TearDown() override { ui::SharedInstance<Paramgen>::unload(); }

    // Replaces the whole settings file, so it has to come before open(), when the dialog reads it.
    // Each entry in "lines" ends with its own CR LF.
    static void writeSettings(const QByteArray& lines)
    {
        QFile f(settings::FileIni);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Parametri]\r\n" + lines);
    }
    static Paramgen& open()
    {
        Paramgen& w = Paramgen::instance();
        w.show();
        return w;
    }
    // Finds a control by its object name. The function returns a value, so the check cannot be an
    // ASSERT, which needs a void function; the name is printed to tell which control is missing.
    // Once the dialog has unloaded, the tests read files and tables instead of asking for
    // controls.
    template <class T>
    static T* child(const char* name)
    {
        T* found = Paramgen::instance().findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    static QString caption() { return child<QLabel>("LCapt")->text(); }
    static int page() { return child<QStackedWidget>("SSTab")->currentIndex(); }
    // The search is recursive because entries lie below their categories. value(0) gives a null
    // pointer when nothing matches.
    static QTreeWidgetItem* node(const char* text)
    {
        const auto found = child<QTreeWidget>("TrVwPar")->findItems(
            QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }
    // Clicks the button and then carries out pending deferred deletions. No event loop runs in the
    // test, so without this step a closed dialog would still exist and count as loaded.
    static void chiudi()
    {
        child<QPushButton>("Chiudi")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The fallback "?" shows that a key is absent, since none of the expected values is a question
    // mark. LeggiParametro also opens sealed values, so the password is read in clear.
    static QString stored(const char* key)
    {
        return settings::LeggiParametro("Parametri", QString::fromLatin1(key), "?");
    }
    // Reads the row afresh through the same program-wide database the dialog writes to.
    static QVariant parametri(const char* field)
    {
        db::Recordset rs = common::DbPrincipale.openRecordset("SELECT * FROM PARAMETRI");
        return rs.value(QString::fromLatin1(field));
    }

    test::ShellFolders m_folders;
    test::ScopedScriptedPrompter m_boxes;
};

// A category has no page of its own: choosing "Trattamento testi" moves the selection on to its
// entry "Testi Esterni", and the caption joins the two names. "E-Mail" has a page itself, so its
// caption is the single name.
TEST_F(ParamgenTest, TreeChoosesThePageAndItsCaption)
{
    open();
    EXPECT_EQ(caption(), "Generali - Valori base");
    EXPECT_EQ(page(), 1);
    child<QTreeWidget>("TrVwPar")->setCurrentItem(node("Trattamento testi"));
    EXPECT_EQ(caption(), "Trattamento testi - Testi Esterni");
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(child<QTreeWidget>("TrVwPar")->currentItem(), node("Testi Esterni"));
    child<QTreeWidget>("TrVwPar")->setCurrentItem(node("E-Mail"));
    EXPECT_EQ(caption(), "E-Mail");
    EXPECT_EQ(page(), 5);
}

// The boxes draw on two sources. The VAT box takes the 21 of the file although the row holds 22,
// while the ceilings and rates come from PARAMETRI, so the 9.999,99 in the file is passed over for
// 3127,82.
TEST_F(ParamgenTest, OpensOnStoredValuesWithTheCeilingsOfParametri)
{
    writeSettings("DISVAR=y\r\nCLOUD=No\r\nIVA=21\r\nENAS1=9.999,99\r\nMOD_VIS=2\r\n");
    open();
    EXPECT_TRUE(child<QCheckBox>("ChkPar1")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("ChkPar10")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("ChkPar5")->isChecked());  // missing keys default to "S"
    EXPECT_TRUE(child<QCheckBox>("ChkPar7")->isChecked());
    EXPECT_EQ(child<QLineEdit>("TxtPar0")->text(), "21");
    EXPECT_EQ(child<QLineEdit>("TxtPar1")->text(), "3127,82");  // the table's, not the copy
    EXPECT_EQ(child<QLineEdit>("TxtPar7")->text(), "8,5");
    // No MONOMAND: "Monomandatario", with its two ceilings editable.
    EXPECT_TRUE(child<QRadioButton>("OptPar0")->isChecked());
    EXPECT_TRUE(child<QLineEdit>("TxtPar1")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>("TxtPar2")->isEnabled());
    EXPECT_EQ(child<QComboBox>("CmbTipoVis")->currentText(), "Planning");
    EXPECT_EQ(child<QComboBox>("CmbModVis")->currentIndex(), 2);
    EXPECT_TRUE(child<QComboBox>("CmbModVis")->isEnabled());
    // Changing the view type by code sends the same signal as a user's choice, and the mode list
    // must follow it at once.
    child<QComboBox>("CmbTipoVis")->setCurrentIndex(1);
    EXPECT_FALSE(child<QComboBox>("CmbModVis")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>("TxUt")->isEnabled());  // no authentication asked
}

// A stored N merely clears the first option, so the dialog has to select the second one itself.
// The editable ceilings then change over to the other pair.
TEST_F(ParamgenTest, MonomandNoLeavesPlurimandatario)
{
    writeSettings("MONOMAND=N\r\n");
    open();
    EXPECT_TRUE(child<QRadioButton>("OptPar1")->isChecked());
    EXPECT_TRUE(child<QLineEdit>("TxtPar6")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>("TxtPar5")->isEnabled());
}

// "message" is a piece of the expected text, not the whole of it, and "page" is the page that
// holds the refused box.
struct RefusedCase {
    const char* id;
    const char* box;
    const char* typed;
    const char* message;
    int page;
};

// One case for each way a number can fail: a rate that is no number, a rate out of range, and a
// port that is no number. The last one lies on another page, which shows that the jump depends on
// the box.
const RefusedCase kRefused[] = {
    {"vat_rate_no_number", "TxtPar0", "abc", "Numero non valido", 1},
    {"enasarco_rate_150", "TxtPar7", "150", "indicare un valore da 0 a 100", 1},
    {"smtp_port_no_number", "TxPortaSMTP", "abc", "un numero intero da 1 a 65535", 6},
};

// Adds a parameter to the fixture above, so these cases get the same database row, helpers and
// scripted message boxes.
class ParamgenRefusedTest : public ParamgenTest,
                            public ::testing::WithParamInterface<RefusedCase> {};

// Checking comes before any writing. One bad box must leave the settings file, the operations file
// and the PARAMETRI row all as they were, never some of them saved.
TEST_P(ParamgenRefusedTest, ABadNumberIsRefusedOnItsPageAndNothingIsWritten)
{
    const RefusedCase& c = GetParam();
    open();
    // The user is placed on "Varie" first, so that the jump to the page of the faulty box can be
    // told from the tree and caption, which do not move.
    child<QTreeWidget>("TrVwPar")->setCurrentItem(node("Varie"));
    child<QLineEdit>(c.box)->setText(QString::fromUtf8(c.typed));
    // Has to be set before the click, because the message box is answered while "Chiudi" is still
    // being handled.
    m_boxes.expectMsgBox(ui::vbOK, QString::fromUtf8(c.message));
    chiudi();
    // Ends the test if no box appeared, since the next line reads the first one.
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_EQ(m_boxes.shown()[0].icon(), ui::vbInformation);
    EXPECT_EQ(page(), c.page);
    EXPECT_EQ(caption(), "Varie");  // the tree and caption stay as they were
    EXPECT_TRUE(ui::isLoaded(QStringLiteral("Paramgen")));
    // No settings were written before opening, so the file's absence shows that neither opening
    // the dialog nor the refused save created it.
    EXPECT_FALSE(QFile::exists(settings::FileIni));
    EXPECT_FALSE(QFile::exists(OpAutoFile::path()));
    EXPECT_DOUBLE_EQ(parametri("IVA").toDouble(), 22);
}

INSTANTIATE_TEST_SUITE_P(Typed, ParamgenRefusedTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.id); });

// One accepted save reaches four places: the settings file, the PARAMETRI row, the values held in
// memory and the operations file.
TEST_F(ParamgenTest, ChiudiWritesTheSettingsTheRowAndTheOperationsThenUnloads)
{
    open();
    // A half that rounds to even: both the file and the row must end with 24, not with the 23,5
    // left in the box.
    child<QLineEdit>("TxtPar0")->setText("23,5");
    child<QLineEdit>("TxtPar1")->setText("2108,21");
    child<QLineEdit>("TxtPar8")->setText("8,3");
    child<QCheckBox>("ChkAutentic")->click();
    child<QLineEdit>("Txpw")->setText("segreta");
    chiudi();
    // After this point the controls are gone, so the results are read from the files, the table
    // and the shared structures.
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("Paramgen")));
    EXPECT_EQ(stored("IVA"), "24");
    EXPECT_EQ(stored("ENAS1"), "2.108,21");
    EXPECT_EQ(stored("PENASAP"), "8,300");
    EXPECT_EQ(stored("MONOMAND"), "S");
    EXPECT_EQ(stored("AUTENTICAZIONE"), "S");
    EXPECT_EQ(stored("PW"), "segreta");
    EXPECT_EQ(stored("ModoEmailOffice"), "0");
    EXPECT_DOUBLE_EQ(parametri("IVA").toDouble(), 24);
    EXPECT_DOUBLE_EQ(parametri("LIMMONOCORR").toDouble(), 2108.21);
    EXPECT_FLOAT_EQ(parametri("ALPREC").toFloat(), 8.3f);
    EXPECT_EQ(common::ParametriFiscali.IVAIntero, 24);
    EXPECT_TRUE(settings::ParametriIni.Monomand);  // reloaded
    // Nothing was ticked on the operations page. The file is still written in full, with zeros for
    // the switch, the root and each of the three operations.
    EXPECT_EQ(OpAutoFile::read("Attivo", "Valore"), "0");
    EXPECT_EQ(OpAutoFile::read("RS", "Config"), "0");
    for (const char* group : {"S0", "S1", "S2"})
        EXPECT_EQ(OpAutoFile::read(group, "Config"), "0000") << group;
}

// This box acts on the click and not on saving: it changes settings::ParametriIni and disables
// five other boxes straight away. Closing the window neither takes that back nor writes it to
// disk, so it lasts for the running program alone.
TEST_F(ParamgenTest, InvoicesByTotalsSwitchAtOnceAndStayWhenClosedWithoutSaving)
{
    open();
    child<QCheckBox>("ChkPar8")->click();
    for (const char* name : {"ChkPar0", "ChkPar1", "ChkPar4", "ChkPar5", "ChkPar7"})
        EXPECT_FALSE(child<QCheckBox>(name)->isEnabled()) << name;
    EXPECT_TRUE(child<QCheckBox>("ChkPar3")->isEnabled());
    EXPECT_TRUE(settings::ParametriIni.FattureATotale);
    // Closes the window itself instead of using "Chiudi", the way out that does not save. The
    // deferred deletion must then be carried out by hand, as in chiudi().
    Paramgen::instance().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("Paramgen")));
    EXPECT_TRUE(settings::ParametriIni.FattureATotale);
    EXPECT_FALSE(QFile::exists(settings::FileIni));
    EXPECT_FALSE(QFile::exists(OpAutoFile::path()));
}

TEST_F(ParamgenTest, OutlookModesFollowTheMailProgramButKeepTheirChoice)
{
    open();
    auto* mail = child<QComboBox>("cmbEmail");
    EXPECT_FALSE(child<QRadioButton>("Option1_2")->isEnabled());
    mail->setCurrentIndex(1);
    EXPECT_TRUE(child<QRadioButton>("Option1_2")->isEnabled());
    child<QRadioButton>("Option1_2")->click();
    mail->setCurrentIndex(0);
    EXPECT_FALSE(child<QRadioButton>("Option1_2")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>("Option1_2")->isChecked());
    chiudi();
    EXPECT_EQ(stored("ModoEmailOffice"), "2");
    EXPECT_EQ(stored("EMAIL_CLIENT"), "0");
}

// User name and password need two conditions, Outlook off and authentication on, while the other
// mail boxes depend on Outlook alone. The test starts with authentication on, so that the Outlook
// box is seen to override it.
TEST_F(ParamgenTest, MailServerBoxesFollowOutlookAndAuthentication)
{
    writeSettings("AUTENTICAZIONE=S\r\n");
    open();
    EXPECT_TRUE(child<QLineEdit>("Txpw")->isEnabled());
    child<QCheckBox>("ChkOutlook")->click();
    for (const char* name : {"TxInd", "TxSMTP", "TxPOP3", "TxUser", "ChkAutentic", "TxUt", "Txpw",
                             "TxPortaSMTP", "TxPortaPop"})
        EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
    child<QCheckBox>("ChkOutlook")->click();
    EXPECT_TRUE(child<QLineEdit>("TxPortaPop")->isEnabled());
    // Clears the authentication that came from the file. With Outlook off again, this is the one
    // reason left for the two boxes to be disabled.
    child<QCheckBox>("ChkAutentic")->click();
    EXPECT_FALSE(child<QLineEdit>("TxUt")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>("Txpw")->isEnabled());
    EXPECT_EQ(child<QLineEdit>("Txpw")->echoMode(), QLineEdit::Password);
}

// The position of an operation under the root gives its group in the file: the third child, index
// 2, is written as S2.
TEST_F(ParamgenTest, AnOperationTickedAndScheduledIsWrittenWithItsRoot)
{
    open();
    auto* tree = child<QTreeWidget>("TrWOp");
    EXPECT_FALSE(tree->isEnabled());  // the switch is off
    child<QCheckBox>("ChkOpAuto")->click();
    EXPECT_TRUE(tree->isEnabled());
    QTreeWidgetItem* root = tree->topLevelItem(0);
    QTreeWidgetItem* clients = root->child(2);
    // Confirms that index 2 is the expected operation before its group is checked in the file.
    ASSERT_EQ(clients->text(0), "Clienti da ricontattare");
    // isHidden reports a box that was hidden explicitly. isVisible would be false here anyway,
    // because the operations page is not the one on show.
    EXPECT_TRUE(child<QGroupBox>("FrmPar")->isHidden());  // the root has no schedule
    // One tick does three things: it ticks the root, makes the operation current and enables its
    // schedule boxes.
    clients->setCheckState(0, Qt::Checked);
    EXPECT_EQ(root->checkState(0), Qt::Checked);
    EXPECT_EQ(tree->currentItem(), clients);
    EXPECT_TRUE(child<QComboBox>("CmbAtt")->isEnabled());
    // The schedule boxes belong to the current operation, so they are set after the tick has made
    // "Clienti da ricontattare" current.
    child<QComboBox>("CmbAtt")->setCurrentIndex(3);
    child<QComboBox>("CmbRif")->setCurrentIndex(2);
    chiudi();
    EXPECT_EQ(OpAutoFile::read("Attivo", "Valore"), "1");
    EXPECT_EQ(OpAutoFile::read("RS", "Config"), "1");
    // The leading 1 is the tick, the 3 is the line chosen in CmbAtt and the final 2 the line
    // chosen in CmbRif. An operation left alone stays at 0000.
    EXPECT_EQ(OpAutoFile::read("S2", "Config"), "1302");
    EXPECT_EQ(OpAutoFile::read("S0", "Config"), "0000");
}

}  // namespace
}  // namespace ordivo::shell
