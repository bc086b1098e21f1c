// The contact-action button offscreen: bound and unbound, each type's hand-over to a desktop
// double, the messages, and its place beside the text box.
#include "common/UcTxtAutoCall.h"
#include "common/UcTxtAutoCallLogic.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/mail/Desktop.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/ScopedPrompter.h"

#include <QLineEdit>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

// Stands in for the desktop: it notes the addresses in encoded form and replies with a preset
// answer. An address is recorded even when the answer is false.
class UrlDesktop : public mail::Desktop {
public:
    bool openUrl(const QUrl& url) override
    {
        opened << url.toString(QUrl::FullyEncoded);
        return answer;
    }
    // The mail action is expected to arrive through openUrl as a mailto: address, so this path
    // just reports failure.
    bool composeMail(const mail::MailMessage&) override { return false; }
    QStringList opened;
    bool answer = true;
};

class UcTxtAutoCallTest : public ::testing::Test {
protected:
    // The two scoped members take the doubles by reference in the initialiser list, so m_desktop
    // and m_prompter must stay declared before them. Destruction runs the other way round: the
    // scopes end first, then the doubles go, and m_host goes last together with the text box and
    // the button it owns as children.
    UcTxtAutoCallTest() : m_useDesktop(m_desktop), m_usePrompter(m_prompter)
    {
        m_txt = new QLineEdit(&m_host);
        m_txt->setGeometry(10, 20, 200, 24);
        m_control = new UcTxtAutoCall(&m_host);
        m_saved = settings::ParametriIni;
    }
    // ParametriIni is global, and the action tests overwrite its mail subject and text; putting
    // the saved copy back keeps those values out of later tests.
    ~UcTxtAutoCallTest() override { settings::ParametriIni = m_saved; }

    // Sets the type and the text, presses the inner button and returns how many times Click was
    // raised. The spy is created after the setters, so signals raised by them would not be
    // counted. The inner button is looked up by its object name "Puls", and renaming it would make
    // this a null dereference.
    int click(int tipo, const QString& text)
    {
        m_control->setTipo_Dato(tipo);
        m_txt->setText(text);
        QSignalSpy clicked(m_control, &UcTxtAutoCall::Click);
        m_control->findChild<QToolButton*>("Puls")->click();
        return int(clicked.count());
    }

    QWidget m_host;
    QLineEdit* m_txt = nullptr;
    UcTxtAutoCall* m_control = nullptr;
    UrlDesktop m_desktop;
    mail::ScopedDesktop m_useDesktop;
    test::ScriptedPrompter m_prompter;
    ui::ScopedPrompter m_usePrompter;
    settings::InstallationSettings m_saved;
};

TEST_F(UcTxtAutoCallTest, UnboundOrBlankDoesNothingAndRaisesNoClick)
{
    // Type and text would make a valid mail address, so the missing association is the one thing
    // that stops the action.
    EXPECT_EQ(click(1, "a@b.it"), 0);  // not bound yet
    m_control->AssociaTxt(m_txt);
    EXPECT_EQ(click(0, "   "), 0);
    EXPECT_TRUE(m_desktop.opened.isEmpty());
}

struct ActionCase {
    const char* id;
    int tipo;
    const char* text;
    const char* opened;   // empty: nothing handed over
    const char* message;  // empty: no box
};

// The dial row has blanks around the number and they do not reach the address. A type outside 0 to
// 2 opens nothing and shows nothing, yet Click is still expected once, as it is after a refused
// number or address.
const ActionCase kActions[] = {
    {"dial", 0, " +1 (2) 3/4-5.6 ", "tel:123456", ""},
    {"dial_no_number", 0, "1", "", "Nessun numero valido da chiamare"},
    {"mail", 1, "mario@esempio.it", "mailto:mario@esempio.it?subject=Offerta&body=A%20%26%20B",
     ""},
    {"web", 2, "www.esempio.it", "http://www.esempio.it", ""},
    {"web_refused", 2, "C:\\Programmi\\x.exe", "", "Indirizzo web non valido"},
    {"unknown_type", 5, "qualcosa", "", ""},
};

class UcTxtAutoCallActions : public UcTxtAutoCallTest,
                             public ::testing::WithParamInterface<ActionCase> {};

TEST_P(UcTxtAutoCallActions, HandsOverOrExplainsThenRaisesClick)
{
    const ActionCase& c = GetParam();
    // Subject and body of the mail are not arguments of the control: the mail row expects exactly
    // these two settings, encoded, in its address.
    settings::ParametriIni.EMAIL_OGGETTO = "Offerta";
    settings::ParametriIni.EMAIL_TESTO = "A & B";
    m_control->AssociaTxt(m_txt);
    // The box appears during the click, so its answer must be scripted beforehand. Rows without a
    // message script nothing.
    if (*c.message)
        m_prompter.expectMsgBox(ui::vbOK, c.message);
    EXPECT_EQ(click(c.tipo, c.text), 1);
    EXPECT_EQ(m_desktop.opened, *c.opened ? QStringList{c.opened} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(AutoCall, UcTxtAutoCallActions, ::testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(UcTxtAutoCallTest, DesktopRefusingTheAddressIsReported)
{
    // The address is valid this time and the refusal comes from the desktop, which leads to
    // another message than the one for an invalid address.
    m_desktop.answer = false;
    m_control->AssociaTxt(m_txt);
    m_prompter.expectMsgBox(ui::vbOK, "Problemi durante l'operazione");
    click(2, "https://esempio.it");
    EXPECT_EQ(m_prompter.shown().at(0).icon(), ui::vbInformation);
}

TEST_F(UcTxtAutoCallTest, SitsAtTheRightEdgeAsTallAsTheBoxAndNeverShowsTheMailSearch)
{
    // The starting size differs from the text box on purpose: the width of 30 must survive, while
    // the height of 10 must become the box's 24. The position follows from the box's geometry, x =
    // 10 + 200 = 210 and y = 20.
    m_control->resize(30, 10);
    m_control->AssociaTxt(m_txt);
    EXPECT_EQ(m_control->pos(), QPoint(210, 20));
    EXPECT_EQ(m_control->height(), 24);
    m_control->setAttivaRicercheOutlook(true);
    // A child of a window that is not shown is never visible, so without this call the check on
    // the mail search button would pass whatever the property did.
    m_host.show();
    EXPECT_FALSE(m_control->findChild<QToolButton*>("PulsOL")->isVisible());
    EXPECT_EQ(m_control->findChild<QToolButton*>("Puls")->width(), 30);
    EXPECT_EQ(m_control->findChild<QToolButton*>("Puls")->toolTip(), "Chiama numero");
}

// The button's keys reach the host with their legacy codes; the stored-only properties keep
// what the host set and change nothing on screen.
TEST_F(UcTxtAutoCallTest, ButtonKeysAreForwardedWithLegacyCodes)
{
    QToolButton* puls = m_control->findChild<QToolButton*>("Puls");
    QSignalSpy down(m_control, &UcTxtAutoCall::KeyDown);
    QSignalSpy press(m_control, &UcTxtAutoCall::KeyPress);
    QSignalSpy up(m_control, &UcTxtAutoCall::KeyUp);
    // Events are sent straight to the inner button, so the test needs neither a shown window nor
    // keyboard focus. The signals are expected on the outer control.
    auto key = [puls](QEvent::Type type, int k, Qt::KeyboardModifiers mods, const QString& text) {
        QKeyEvent event(type, k, mods, text);
        QCoreApplication::sendEvent(puls, &event);
    };
    key(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
    key(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, "A");
    key(QEvent::KeyPress, Qt::Key_F2, Qt::ControlModifier | Qt::AltModifier, "");
    key(QEvent::KeyRelease, Qt::Key_F2, Qt::ControlModifier | Qt::AltModifier, "");
    ASSERT_EQ(down.count(), 2);
    // The first number is the key code and the second the modifier mask: Shift alone gives 1,
    // Control with Alt gives 2 + 4 = 6.
    EXPECT_EQ(down.at(0), (QVariantList{65, 1}));
    EXPECT_EQ(down.at(1), (QVariantList{113, 6}));
    ASSERT_EQ(press.count(), 1);  // F2 types no character
    EXPECT_EQ(press.at(0).at(0).toInt(), int('A'));
    EXPECT_EQ(up.count(), 2);

    m_control->setBorderStyle(1);
    m_control->setEnabledValue(true);
    EXPECT_EQ(m_control->BorderStyle(), 1);
    EXPECT_EQ(m_control->BackStyle(), 0);
    EXPECT_TRUE(m_control->Enabled());
    EXPECT_TRUE(m_control->isEnabled());
}

struct KeyCase { const char* id; int qtKey; int code; };
// Letters and digits have the code of their upper-case character, such as 90 for Z and 55 for 7.
// Qt numbers its special keys differently, so Return, Escape, the arrows and the function keys
// need a translation, and a key with no counterpart gives 0.
const KeyCase kKeys[] = {
    {"letter", Qt::Key_Z, 90}, {"digit", Qt::Key_7, 55}, {"enter", Qt::Key_Return, 13},
    {"escape", Qt::Key_Escape, 27}, {"f12", Qt::Key_F12, 123}, {"down", Qt::Key_Down, 40},
    {"delete", Qt::Key_Delete, 46}, {"no_legacy_code", Qt::Key_Launch0, 0},
};

class LegacyKeyCodes : public ::testing::TestWithParam<KeyCase> {};

TEST_P(LegacyKeyCodes, Mapped) { EXPECT_EQ(codiceTastoLegacy(GetParam().qtKey), GetParam().code); }

INSTANTIATE_TEST_SUITE_P(AutoCall, LegacyKeyCodes, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::common
