// Frm: a window's controls read and written by a script through their names and legacy properties.
#include "ScriptTestHost.h"

#include "platform/script/WidgetObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace ordivo::script::test {
namespace {

// A card with a method scripts may call, as windows offer their public routines.
class Card : public QWidget {
    Q_OBJECT
public:
    // The names and starting values here are what the scripts below expect; changing one changes
    // their expected output.
    Card()
    {
        auto* layout = new QVBoxLayout(this);
        // The object name is what a script writes after Frm. Adding the widget to the layout also
        // makes it a child of the card, which lets findChild reach it and deletes it with the
        // card.
        auto add = [&](QWidget* w, const char* name) {
            w->setObjectName(QString::fromLatin1(name));
            layout->addWidget(w);
        };
        add(new QLineEdit(QStringLiteral("C001")), "TxtCodice");
        add(new QLabel(QStringLiteral("Ragione sociale")), "LblRagSoc");
        add(new QCheckBox(QStringLiteral("Attivo")), "ChkAttivo");
        auto* combo = new QComboBox;
        // The combo box is left non-editable, which the list_only_combo_text case relies on to get
        // its error. The first entry is current from the start, so Text reads Rimessa.
        combo->addItems(
            {QStringLiteral("Rimessa"), QStringLiteral("Ri.Ba."), QStringLiteral("Bonifico")});
        add(combo, "CmbPag");
        setWindowTitle(QStringLiteral("Clienti"));
    }
    // Q_INVOKABLE puts the method into Qt's meta-object, where it can be found by name at run
    // time; a plain C++ method could not be.
    Q_INVOKABLE QString Saluta(const QString& who, int times) const
    {
        return QStringLiteral("Ciao %1").arg(who).repeated(times);
    }
};

// Works like runScript, but adds the window as Frm and has no procedure to run: the script's
// top-level statements run inside addCode. The window stays owned by the caller and must outlive
// the call.
Ran runOnWindow(QWidget& window, const char* code)
{
    ScriptControl host;
    auto out = std::make_shared<OutputObject>();
    host.addObject(QStringLiteral("Out"), out);
    host.addObject(QStringLiteral("Frm"), std::make_shared<WidgetObject>(&window));
    Ran ran;
    try {
        host.addCode(QString::fromUtf8(code));
    } catch (const ScriptError& e) {
        ran.error = e;
    }
    // Read after the catch, so a script that stops halfway still shows the entries it had added.
    ran.output = out->lines.join(u'|');
    return ran;
}

// Covers lookup without regard to case (txtcodice), a control used without a property (TxtCodice
// gives its text), an indexed property and a call with arguments. List(2) is Bonifico because the
// list counts from 0. Each Out.Add gives one part between the "|" signs.
TEST(WidgetObjectScripts, ReadsControlsByNameAndLegacyProperty)
{
    Card card;
    const Ran ran = runOnWindow(card,
        "Out.Add Frm.Caption, Frm.txtcodice.Text, Frm.TxtCodice, Frm.LblRagSoc.Caption\n"
        "Out.Add Frm.ChkAttivo.Value, Frm.CmbPag.ListCount, Frm.CmbPag.List(2), Frm.CmbPag.Text\n"
        "Out.Add Frm.TxtCodice.Enabled, Frm.TxtCodice.Name, Frm.Saluta(\"Anna\", 2)");
    ASSERT_FALSE(ran.error) << ran.error->what();
    EXPECT_EQ(ran.output, QStringLiteral("Clienti,C001,C001,Ragione sociale|0,3,Bonifico,Rimessa|"
                                         "True,TxtCodice,Ciao AnnaCiao Anna"));
}

// Results are checked on the Qt widgets themselves, so a write that only changed the script's view
// would fail. Qt::Checked is 2 while scripts use 1, so the value has to be translated both ways.
// ListIndex 1 picks the second entry, Ri.Ba.
TEST(WidgetObjectScripts, WritesControls)
{
    Card card;
    const Ran ran = runOnWindow(
        card,
        "Frm.TxtCodice = \"C002\"\nFrm.ChkAttivo.Value = 1\nOut.Add "
        "Frm.ChkAttivo\nFrm.CmbPag.ListIndex = 1\n"
        "Frm.LblRagSoc.Caption = \"Nome\"\nFrm.TxtCodice.Enabled = False\nFrm.Caption = \"Nuovo\"");
    ASSERT_FALSE(ran.error) << ran.error->what();
    EXPECT_EQ(ran.output, QStringLiteral("1"));  // checked is 1, as the legacy check box said
    EXPECT_EQ(card.findChild<QLineEdit*>(QStringLiteral("TxtCodice"))->text(),
              QStringLiteral("C002"));
    EXPECT_FALSE(card.findChild<QLineEdit*>(QStringLiteral("TxtCodice"))->isEnabled());
    EXPECT_EQ(card.findChild<QCheckBox*>(QStringLiteral("ChkAttivo"))->checkState(), Qt::Checked);
    EXPECT_EQ(card.findChild<QComboBox*>(QStringLiteral("CmbPag"))->currentText(),
              QStringLiteral("Ri.Ba."));
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("LblRagSoc"))->text(), QStringLiteral("Nome"));
    EXPECT_EQ(card.windowTitle(), QStringLiteral("Nuovo"));
}

struct WidgetErrorCase {
    const char* id;
    const char* code;
    int number;
};

void PrintTo(const WidgetErrorCase& c, std::ostream* os) { *os << c.id; }

class WidgetObjectErrors : public ::testing::TestWithParam<WidgetErrorCase> {};

TEST_P(WidgetObjectErrors, CarryTheRunTimesNumber)
{
    Card card;
    const Ran ran = runOnWindow(card, GetParam().code);
    // Stops the test here when the script ran without error, since the next line reads the
    // optional.
    ASSERT_TRUE(ran.error);
    EXPECT_EQ(ran.error->number(), GetParam().number) << ran.error->what();
}

// These are Visual Basic's own run-time numbers, which scripts may test for: 438 is an unsupported
// property or method, 380 an invalid property value, 13 a type mismatch and 383 a read-only
// property. The type mismatch comes from passing "molte" where Saluta takes an int.
const WidgetErrorCase kWidgetErrors[] = {
    {"no_such_control", "x = Frm.TxtNessuno.Text", 438},
    {"check_value_out_of_range", "Frm.ChkAttivo.Value = 5", 380},
    {"method_argument_type", "x = Frm.Saluta(\"a\", \"molte\")", 13},
    {"list_only_combo_text", "Frm.CmbPag.Text = \"Contanti\"", 383},
};
INSTANTIATE_TEST_SUITE_P(Widgets, WidgetObjectErrors, ::testing::ValuesIn(kWidgetErrors),
                         [](const auto& info) { return std::string(info.param.id); });

// The export panel of the report window: a control array txtMail(0..4) as the window names
// its elements, a button array PulsFunz and single controls.
class Panel : public QWidget {
public:
    // Elements of a control array are separate widgets tied together by their names alone. Three
    // spellings of the index are used: txtMail0, PulsFunz_0 and PulsFunz(1). The last label has no
    // name, so that the tests can show it is left out of Controls.
    Panel()
    {
        auto* layout = new QVBoxLayout(this);
        auto add = [&](QWidget* w, const QString& name) {
            w->setObjectName(name);
            layout->addWidget(w);
        };
        for (int i : {0, 1, 3, 4, 2})  // made out of order; indexes decide
            add(new QLineEdit(QStringLiteral("m%1").arg(i)), QStringLiteral("txtMail%1").arg(i));
        add(new QPushButton(QStringLiteral("Esporta")), QStringLiteral("PulsFunz_0"));
        add(new QPushButton(QStringLiteral("Extra")), QStringLiteral("PulsFunz(1)"));
        add(new QLineEdit(QStringLiteral("a.pdf")), QStringLiteral("txtfile"));
        add(new QLabel(QStringLiteral("Nome file")), QStringLiteral("LFile"));
        layout->addWidget(new QLabel(QStringLiteral("senza nome")));
    }
};

struct ControlsCase {
    const char* id;
    const char* code;
    const char* output;
};
void PrintTo(const ControlsCase& c, std::ostream* os) { *os << c.id; }

// The figures follow from the panel: five txtMail boxes, two buttons, txtfile and LFile make 9
// named controls, and the boxes plus txtfile make 6 of type QLineEdit. txtMail(2) must give m2
// although that box was made last, so position in the window cannot stand in for the index.
// Controls also takes a number, and 0 is txtMail0, the first one made.
const ControlsCase kControls[] = {
    {"array_element_default_and_property",
     "Out.Add Frm.txtMail(2), Frm.TXTMAIL(4).Text, Frm.PulsFunz(1).Caption, Frm.PulsFunz(0)",
     "m2,m4,Extra,Esporta"},
    {"array_count_and_bounds", "Out.Add Frm.txtMail.Count, Frm.txtMail.LBound, "
     "Frm.txtMail.UBound, Frm.PulsFunz.Count", "5,0,4,2"},
    {"for_each_over_array_by_index",
     "For Each t In Frm.txtMail\nOut.Add t.Text\nNext", "m0|m1|m2|m3|m4"},
    {"array_element_written", "Frm.txtMail(1) = \"x@y.it\"\nFrm.txtMail(3).Text = \"z\"\n"
     "Out.Add Frm.txtMail(1), Frm.txtMail(3)", "x@y.it,z"},
    {"controls_by_name_and_index",
     "Out.Add Frm.Controls(\"TXTFILE\").Text, Frm.Controls(0).Name, Frm.Controls.Item(\"LFile\")",
     "a.pdf,txtMail0,Nome file"},
    {"controls_count_skips_unnamed", "Out.Add Frm.Controls.Count", "9"},
    {"for_each_control_with_typeof",
     "For Each c In Frm.Controls\nIf TypeName(c) = \"QLineEdit\" Then n = n + 1\nNext\n"
     "Out.Add n", "6"},
    {"clear_every_text_box",
     "For Each c In Frm.Controls\nIf Left(c.Name, 7) = \"txtMail\" Then c.Text = \"\"\nNext\n"
     "Out.Add \"[\" & Frm.txtMail(0) & Frm.txtMail(4) & \"]\", Frm.txtfile", "[],a.pdf"},
};

class ControlsScripts : public ::testing::TestWithParam<ControlsCase> {};

TEST_P(ControlsScripts, ReachControlsAndArrays)
{
    Panel panel;
    const Ran ran = runOnWindow(panel, GetParam().code);
    // Number and message are streamed only when the assertion fails, so the empty optional is not
    // read on success.
    ASSERT_FALSE(ran.error) << ran.error->number() << " " << ran.error->what();
    EXPECT_EQ(ran.output, QString::fromUtf8(GetParam().output));
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlsScripts, ::testing::ValuesIn(kControls),
                         [](const auto& info) { return std::string(info.param.id); });

// The array ends at index 4, so 5 and 7 miss, one on reading and one on writing. Controls has 9
// entries, so 99 misses, and a name that is not there gives the same number as a bad index.
TEST(ControlsScripts, MissingElementsAndControlsCarryTheirNumbers)
{
    Panel panel;
    const std::pair<const char*, int> cases[] = {
        {"x = Frm.txtMail(5)", err::NoSuchArrayElement},
        {"Frm.txtMail(7) = 1", err::NoSuchArrayElement},
        {"x = Frm.Controls(\"Nessuno\")", err::ControlNotFound},
        {"x = Frm.Controls(99)", err::ControlNotFound},
    };
    // One panel serves all four scripts, since each is expected to fail before it changes
    // anything; the host is new every time.
    for (const auto& [code, number] : cases) {
        const Ran ran = runOnWindow(panel, code);
        ASSERT_TRUE(ran.error) << code;
        EXPECT_EQ(ran.error->number(), number) << code;
    }
}

// A script that keeps a control after its window is gone gets 91, not a crash.
TEST(WidgetObjectScripts, ClosedWindowIsObjectNotSet)
{
    // Held by a unique_ptr so that the window can be destroyed while the script's value for one of
    // its controls is still alive.
    auto card = std::make_unique<Card>();
    WidgetObject frm(card.get());
    // Must be fetched before the reset: the test is about a control obtained while the window was
    // open.
    const Value control = frm.get(QStringLiteral("TxtCodice"), {});
    card.reset();
    try {
        control.object()->get(QStringLiteral("Text"), {});
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.number(), err::ObjectVariableNotSet);
    }
}

}  // namespace
}  // namespace ordivo::script::test

#include "WidgetObject_test.moc"
