// The upgrade notice window, offscreen: one window however often it is asked for.
#include "schema/FNotificaAgg.h"

#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Interrupt.h"
#include "platform/db/Recordset.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QEvent>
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

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Inside a long statement the program takes no event, yet the notice is painted again.
TEST(FNotificaAggTest, PaintedAgainWhileAStatementRuns)
{
    test::TempFolder dir;
    db::Database db = db::Database::create(dir.file(QStringLiteral("n.db")));
    db.execute(QStringLiteral("CREATE TABLE N (V LONG)"));
    db.execute(QStringLiteral("INSERT INTO N (V) VALUES (1)"));
    for (int i = 0; i < 10; ++i)  // 1,024 rows
        db.execute(QStringLiteral("INSERT INTO N (V) SELECT V + %1 FROM N").arg(1 << i));
    MostraNotificaAgg(true);
    FNotificaAgg* notice = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* n = qobject_cast<FNotificaAgg*>(w))
            notice = n;
    ASSERT_NE(notice, nullptr);
    PaintCounter counter;
    notice->installEventFilter(&counter);
    db::Interrupt painter;
    painter.whileRunning = [] { repaintUpgradeNotice(); };
    {
        db::InterruptScope scope(db, &painter);
        // Each statement takes a while; as many as it takes for the polls to come round.
        for (int i = 0; i < 500 && counter.paints < 2; ++i)
            db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM N AS A, N AS B "
                                            "WHERE A.V + B.V > 0"))
                .value(0);
    }
    EXPECT_GE(counter.paints, 2);
    notice->removeEventFilter(&counter);
    MostraNotificaAgg(false);
    repaintUpgradeNotice();  // not open: nothing happens, nothing is made
    EXPECT_EQ(noticeWindows(), 0);
}

}  // namespace
}  // namespace ordivo::schema
