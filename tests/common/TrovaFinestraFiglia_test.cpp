// Control utilities on real widgets, offscreen.
#include "common/TrovaFinestraFiglia.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::common {
namespace {

TEST(TrovaFinestraFiglia, FirstDescendantWhoseClassContainsTheText)
{
    // The window gets two children in a fixed order, first panel and then button, while edit sits
    // one level down inside panel; the expected results depend on that order.
    QWidget window;
    auto* panel = new QWidget(&window);
    auto* edit = new QLineEdit(panel);
    auto* button = new QPushButton(&window);
    struct Case {
        const char* id;
        const char* text;
        QWidget* expected;
    };
    // The text is matched against a part of the class name without regard to case, so "PUSH" finds
    // the QPushButton. An empty text matches the panel and not the window, which shows that the
    // starting widget is not itself a candidate.
    const Case cases[] = {
        {"nested_first", "lineedit", edit},
        {"part_of_name", "PUSH", button},
        {"empty_takes_first", "", panel},
        {"missing", "QComboBox", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrovaFinestraFiglia(&window, QString::fromLatin1(c.text)), c.expected) << c.id;
    EXPECT_EQ(TrovaFinestraFiglia(nullptr, QStringLiteral("x")), nullptr);
}

TEST(ColoraSfondoAlbero, TreeAndEveryNodeTakeTheColour)
{
    QTreeWidget tree;
    tree.setColumnCount(2);
    auto* top = new QTreeWidgetItem(&tree, {QStringLiteral("a"), QStringLiteral("b")});
    // This item has text for one column, yet both columns are checked below, so the colouring has
    // to follow the tree's column count and not the item's own.
    auto* child = new QTreeWidgetItem(top, {QStringLiteral("c")});
    const QColor colour(200, 220, 255);
    ColoraSfondoAlbero(&tree, colour);
    EXPECT_EQ(tree.palette().color(QPalette::Base), colour);
    for (QTreeWidgetItem* item : {top, child}) {
        EXPECT_EQ(item->background(0).color(), colour);
        EXPECT_EQ(item->background(1).color(), colour);
    }
    EXPECT_TRUE(InizializzaControlliComuni());
}

}  // namespace
}  // namespace ordivo::common
