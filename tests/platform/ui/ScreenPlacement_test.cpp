#include "platform/ui/ScreenPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace ordivo::ui {
namespace {

const QRect kArea(0, 0, 1024, 768);

struct PlaceCase {
    const char* id;
    QRect frame;
    QRect placed;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.id; }

class PlaceInArea : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceInArea, KeepsAPlaceOnScreenOnly) {
    EXPECT_EQ(placeInArea(GetParam().frame, kArea), GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceInArea,
    ::testing::Values(
        PlaceCase{"inside_kept", QRect(100, 50, 600, 400), QRect(100, 50, 600, 400)},
        PlaceCase{"touching_the_edges_kept", QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768)},
        PlaceCase{"bottom_off_centred", QRect(100, 500, 600, 400), QRect(212, 184, 600, 400)},
        PlaceCase{"saved_on_a_screen_gone", QRect(2500, 1200, 400, 300),
                  QRect(312, 234, 400, 300)},
        PlaceCase{"negative_top_centred", QRect(10, -60, 600, 400), QRect(212, 184, 600, 400)},
        PlaceCase{"taller_than_the_area_cut", QRect(20, 154, 980, 989), QRect(22, 0, 980, 768)},
        PlaceCase{"wider_and_taller_cut", QRect(0, 0, 1600, 1200), QRect(0, 0, 1024, 768)}),
    [](const auto& info) { return std::string(info.param.id); });

// A window whose controls need more height than the area.
std::unique_ptr<QDialog> tallDialog(int height) {
    auto dialog = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(dialog.get());
    auto* top = new QLabel(QStringLiteral("Testata"), dialog.get());
    top->setObjectName("Testata");
    auto* filler = new QWidget(dialog.get());
    filler->setMinimumSize(600, height);
    auto* bottom = new QPushButton(QStringLiteral("Scegli"), dialog.get());
    bottom->setObjectName("Scegli");
    layout->addWidget(top);
    layout->addWidget(filler);
    layout->addWidget(bottom);
    return dialog;
}

TEST(ScreenPlacement, ATallWindowOpensInsideTheAreaAndScrolls) {
    ScopedScreenArea area(kArea);
    auto dialog = tallDialog(989);
    dialog->move(20, 154);
    dialog->show();
    const QRect frame = dialog->frameGeometry();
    EXPECT_TRUE(kArea.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width()
                                       << "x" << frame.height();
    auto* scroll = dialog->findChild<QScrollArea*>("ScrollFinestra");
    ASSERT_NE(scroll, nullptr);
    auto* scegli = dialog->findChild<QPushButton*>("Scegli");
    ASSERT_NE(scegli, nullptr);
    EXPECT_TRUE(scegli->isVisible());  // the controls moved with the contents, still shown
    EXPECT_TRUE(scroll->widget()->isAncestorOf(scegli));
    scroll->ensureWidgetVisible(scegli);
    QApplication::processEvents();
    EXPECT_TRUE(scroll->viewport()->rect().contains(
        scegli->mapTo(scroll->viewport(), scegli->rect().center())));
}

// The window gave its focus before showing (the control typed into first): scrolling keeps it
// there, neither on the scroll area nor on the first control.
TEST(ScreenPlacement, AWindowThatScrollsKeepsTheFocusItGaveBeforeShowing) {
    ScopedScreenArea area(kArea);
    auto dialog = tallDialog(989);
    auto* scegli = dialog->findChild<QPushButton*>("Scegli");
    scegli->setFocus();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    ASSERT_NE(dialog->findChild<QScrollArea*>("ScrollFinestra"), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), scegli);
}

// Before the window manager frames a window its frame reads as none (as this one, never shown,
// does here): fitted without the title bar it will get, it fits by less than that bar and then
// runs off the bottom.
TEST(ScreenPlacement, AWindowNotFramedYetLeavesRoomForTheFrameItWillGet) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* contents = new QWidget(&dialog);
    contents->setMinimumSize(600, kArea.height() - 18);
    layout->addWidget(contents);
    dialog.resize(600, kArea.height() - 18);
    dialog.move(10, 5);
    const QMargins titleBar(0, 25, 0, 0);
    fitIntoArea(dialog, kArea, titleBar);
    EXPECT_GE(dialog.y(), kArea.top());
    EXPECT_LE(dialog.y() + titleBar.top() + dialog.height(), kArea.bottom() + 1)
        << dialog.y() << " " << dialog.height();
    EXPECT_NE(dialog.findChild<QScrollArea*>("ScrollFinestra"), nullptr);
}

// A window already made but not framed yet (as one is when it shows) moves by its contents'
// corner: the contents go below the title bar it will get, which then starts inside the area.
TEST(ScreenPlacement, AWindowMadeButNotFramedKeepsItsTitleBarInside) {
    QDialog dialog;
    dialog.setMinimumSize(600, kArea.height() - 40);
    dialog.resize(600, kArea.height() - 40);
    dialog.move(10, -30);
    dialog.winId();
    const QMargins titleBar(0, 25, 0, 0);
    fitIntoArea(dialog, kArea, titleBar);
    EXPECT_GE(dialog.geometry().top() - titleBar.top(), kArea.top()) << dialog.geometry().top();
    EXPECT_LE(dialog.geometry().bottom(), kArea.bottom());
}

TEST(ScreenPlacement, AWindowThatFitsKeepsItsPlaceAndLayout) {
    ScopedScreenArea area(kArea);
    auto dialog = tallDialog(200);
    dialog->move(100, 80);
    dialog->show();
    EXPECT_EQ(dialog->frameGeometry().topLeft(), QPoint(100, 80));
    EXPECT_EQ(dialog->findChild<QScrollArea*>(), nullptr);
    EXPECT_EQ(dialog->findChild<QPushButton*>("Scegli")->parentWidget(), dialog.get());
}

TEST(ScreenPlacement, AWindowThatGrowsPastTheBottomComesBackInside) {
    ScopedScreenArea area(kArea);
    auto dialog = tallDialog(300);
    dialog->move(40, 300);
    dialog->show();
    ASSERT_EQ(dialog->findChild<QScrollArea*>(), nullptr);
    // A frame opens inside the window, as "Aggiungi" opens the firm chooser.
    auto* frame = new QWidget(dialog.get());
    frame->setMinimumHeight(600);
    static_cast<QVBoxLayout*>(dialog->layout())->insertWidget(1, frame);
    QApplication::processEvents();
    dialog->layout()->activate();
    QApplication::processEvents();
    EXPECT_TRUE(kArea.contains(dialog->frameGeometry()));
    EXPECT_NE(dialog->findChild<QScrollArea*>(), nullptr);
}

TEST(ScreenPlacement, AMainWindowScrollsItsCentralWidget) {
    ScopedScreenArea area(kArea);
    QMainWindow window;
    auto* central = new QWidget;
    central->setObjectName("Centrale");
    central->setMinimumSize(1200, 900);
    window.setCentralWidget(central);
    window.show();
    EXPECT_TRUE(kArea.contains(window.frameGeometry()));
    auto* scroll = qobject_cast<QScrollArea*>(window.centralWidget());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->widget(), central);
}

TEST(ScreenPlacement, TheProgramsScreenAreaWithoutOverride) {
    auto dialog = tallDialog(5000);
    dialog->show();
    const QRect screen = availableArea(*dialog);
    ASSERT_EQ(screen.size(), QSize(1024, 768));  // the tests' screen, the smallest laid out for
    EXPECT_TRUE(screen.contains(dialog->frameGeometry()));
}

}  // namespace
}  // namespace ordivo::ui
