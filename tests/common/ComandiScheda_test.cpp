// The shared card pieces on real widgets, offscreen: the keys they hand back, the moves they ask.
#include "common/ComandiScheda.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace ordivo::common {
namespace {

// A list of n rows standing at pos, moved as a card's list is.
struct FakeList {
    int n = 3;
    int pos = 0;
    void primo() { pos = 0; }
    void ultimo() { pos = n - 1; }
    bool successivo() { return pos + 1 < n ? (++pos, true) : false; }
    bool precedente() { return pos > 0 ? (--pos, true) : false; }
};

TEST(ComandiScheda, MoveListStopsAtTheEndsAndReportsIt) {
    struct Case {
        const char* id;
        int from;
        NavigatorStep step;
        int to;
        bool moved;
    };
    const Case cases[] = {
        {"first_from_middle", 1, NavigatorStep::First, 0, true},
        {"first_at_first_still_moves", 0, NavigatorStep::First, 0, true},
        {"previous", 2, NavigatorStep::Previous, 1, true},
        {"previous_at_first", 0, NavigatorStep::Previous, 0, false},
        {"next", 0, NavigatorStep::Next, 1, true},
        {"next_at_last", 2, NavigatorStep::Next, 2, false},
        {"last_at_last_still_moves", 2, NavigatorStep::Last, 2, true},
    };
    for (const Case& c : cases) {
        FakeList plain{3, c.from};
        FakeList beeping{3, c.from};
        EXPECT_EQ(moveList(plain, c.step), c.moved) << c.id;
        EXPECT_EQ(moveListOrBeep(beeping, c.step), c.moved) << c.id;
        EXPECT_EQ(plain.pos, c.to) << c.id;
        EXPECT_EQ(beeping.pos, c.to) << c.id;
    }
}

TEST(ComandiScheda, PagingKeysAskTheirStep) {
    struct Case {
        const char* id;
        int key;
        bool shift;
        std::optional<NavigatorStep> step;
    };
    const Case cases[] = {
        {"page_up", Qt::Key_PageUp, false, NavigatorStep::Previous},
        {"shift_page_up", Qt::Key_PageUp, true, NavigatorStep::First},
        {"page_down", Qt::Key_PageDown, false, NavigatorStep::Next},
        {"shift_page_down", Qt::Key_PageDown, true, NavigatorStep::Last},
        {"other_key", Qt::Key_Up, false, std::nullopt},
        {"other_key_shift", Qt::Key_Home, true, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(pageKeyStep(c.key, c.shift), c.step) << c.id;
}

TEST(ComandiScheda, NavigatorButtonsAskTheirStepAroundTheCaption) {
    QWidget parent;
    auto* row = new QHBoxLayout(&parent);
    auto* caption = new QLabel(&parent);
    std::optional<NavigatorStep> asked;
    const QStringList names = {"F", "P", "N", "L"};
    addNavigatorButtons(row, &parent, caption, names, [&](NavigatorStep s) { asked = s; });
    ASSERT_EQ(row->count(), 5);
    EXPECT_EQ(row->itemAt(2)->widget(), caption);
    const NavigatorStep expected[] = {NavigatorStep::First, NavigatorStep::Previous,
                                      NavigatorStep::Next, NavigatorStep::Last};
    for (int i = 0; i < 4; ++i) {
        auto* b = parent.findChild<QToolButton*>(names[i]);
        ASSERT_NE(b, nullptr) << names[i].toStdString();
        asked.reset();
        b->click();
        EXPECT_EQ(asked, expected[i]) << names[i].toStdString();
    }
}

TEST(ComandiScheda, LetterButtonsHandBackTheirIndex) {
    for (const bool accelerators : {false, true}) {
        QWidget parent;
        QList<QToolButton*> buttons;
        int asked = -1;
        QGridLayout* grid =
            createLetterButtons(&parent, accelerators, [&](int i) { asked = i; }, &buttons);
        parent.setLayout(grid);
        ASSERT_EQ(buttons.size(), 26);
        EXPECT_EQ(buttons.last()->objectName(), QStringLiteral("BT_25"));
        EXPECT_EQ(buttons.last()->text(),
                  accelerators ? QStringLiteral("&Z") : QStringLiteral("Z"));
        EXPECT_EQ(grid->itemAtPosition(6, 1)->widget(), buttons.last());  // four a row
        buttons[7]->click();
        EXPECT_EQ(asked, 7);
    }
}

TEST(ComandiScheda, KeyedToolbarHandsBackKeysAndEnablesAsAsked) {
    QWidget parent;
    const QList<TastoScheda> tasti = {{"Aggiungi", "Nuovo", "Aggiungi"}, {"Lista", "Elenco", "L"}};
    QString asked;
    QToolBar* bar = createKeyedToolbar(
        &parent, tasti, [](const QString& chiave) { return chiave != u"Lista"; },
        [&](const QString& chiave) { asked = chiave; }, std::nullopt);
    auto* aggiungi = bar->findChild<QAction*>(QStringLiteral("Aggiungi"));
    auto* lista = bar->findChild<QAction*>(QStringLiteral("Lista"));
    ASSERT_TRUE(aggiungi && lista);
    EXPECT_EQ(aggiungi->text(), QStringLiteral("Nuovo"));
    EXPECT_TRUE(aggiungi->isEnabled());
    EXPECT_FALSE(lista->isEnabled());
    aggiungi->trigger();
    EXPECT_EQ(asked, QStringLiteral("Aggiungi"));
    EXPECT_EQ(bar->toolButtonStyle(), QToolBar().toolButtonStyle());
    EXPECT_EQ(CreaToolbarScheda(&parent, tasti, {}, [](const QString&) {})->toolButtonStyle(),
              Qt::ToolButtonTextUnderIcon);
}

TEST(ComandiScheda, QuotesTypedIntoBoxesBecomeAccents) {
    struct Case {
        const char* id;
        const char* typed;
        bool inBox;
        bool taken;
    };
    const Case cases[] = {
        {"apostrophe", "'", true, true},
        {"double_quote", "\"", true, true},
        {"letter_left_alone", "a", true, false},
        {"not_a_box", "'", false, false},
    };
    for (const Case& c : cases) {
        QLineEdit box;
        QWidget other;
        const QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(c.typed));
        EXPECT_EQ(typeQuoteAsAccent(c.inBox ? static_cast<QObject*>(&box) : &other, key), c.taken)
            << c.id;
        EXPECT_EQ(box.text(), c.taken ? QString(QChar(180)) : QString()) << c.id;
    }
}

}  // namespace
}  // namespace ordivo::common
