// The upgrade notice window, offscreen: one window however often it is asked for.
#include "schema/FNotificaAgg.h"

#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace ordivo::schema {
namespace {

int noticeWindows()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<FNotificaAgg*>(w) && w->isVisible())
            ++count;
    return count;
}

TEST(FNotificaAggTest, ShownOnceAndClosed)
{
    MostraNotificaAgg(true);
    MostraNotificaAgg(true);
    EXPECT_EQ(noticeWindows(), 1);
    EXPECT_TRUE(ui::isLoaded(QStringLiteral("FNotificaAgg")));
    const QLabel* label = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<FNotificaAgg*>(w))
            label = w->findChild<QLabel*>(QStringLiteral("LDescr"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Aggiornamento archivi in corso .... Attendere"));
    MostraNotificaAgg(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("FNotificaAgg")));
    EXPECT_EQ(noticeWindows(), 0);
    MostraNotificaAgg(false);  // not open: nothing happens
    EXPECT_EQ(noticeWindows(), 0);
}

}  // namespace
}  // namespace ordivo::schema
