// The cancel beside a progress bar: while the work takes its events, a click on the button
// stops it, a click anywhere else is held back.
#include "platform/ui/ProgressCancel.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace ordivo::ui {
namespace {

// A click as the user gives it: queued, taken when the events are.
void postClick(QWidget* w) {
    const QPointF at = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(at);
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                   Qt::LeftButton, Qt::LeftButton,
                                                   Qt::NoModifier));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                   Qt::LeftButton, Qt::NoButton,
                                                   Qt::NoModifier));
}

TEST(ProgressCancelTest, TakesTheButtonsClickAndHoldsBackTheRest) {
    QWidget window;
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), &window);
    auto* altro = new QPushButton(QStringLiteral("Altro"), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(altro);
    layout->addWidget(annulla);
    annulla->hide();
    window.show();
    bool altroPremuto = false;
    QObject::connect(altro, &QPushButton::clicked, [&] { altroPremuto = true; });
    {
        ProgressCancel cancel(annulla);
        EXPECT_TRUE(annulla->isVisible());
        postClick(altro);
        cancel.poll();
        EXPECT_FALSE(altroPremuto);
        EXPECT_FALSE(cancel.interrupt()->requested());
        postClick(annulla);
        cancel.interrupt()->poll();  // as a running statement does
        EXPECT_TRUE(cancel.interrupt()->requested());
    }
    EXPECT_FALSE(annulla->isVisible());
    postClick(altro);  // the work is over: the window takes its clicks again
    QCoreApplication::processEvents();
    EXPECT_TRUE(altroPremuto);
}

}  // namespace
}  // namespace ordivo::ui
