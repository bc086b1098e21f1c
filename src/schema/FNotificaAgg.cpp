// The upgrade notice: one label, painted at once because the program stays busy meanwhile.
#include "schema/FNotificaAgg.h"

#include "platform/ui/SharedInstance.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace ordivo::schema {

// Shows a frameless notice during a long upgrade that blocks the event loop. MostraNotificaAgg
// creates or unloads the one shared window, and repaintUpgradeNotice redraws it from inside the
// running work.
FNotificaAgg::FNotificaAgg()
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* shape = new QFrame(this);  // the decorative border
    shape->setFrameShape(QFrame::Box);
    shape->setLineWidth(2);
    LDescr = new QLabel(QStringLiteral("Aggiornamento archivi in corso .... Attendere"), shape);
    LDescr->setObjectName(QStringLiteral("LDescr"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    font.setBold(true);
    LDescr->setFont(font);
    LDescr->setAlignment(Qt::AlignCenter);
    auto* inner = new QVBoxLayout(shape);
    inner->setContentsMargins(24, 18, 24, 18);
    inner->addWidget(LDescr);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(shape);
    adjustSize();
    // The size has to be settled by adjustSize first, because the window is centred by its own
    // rectangle. Without a primary screen it stays where the system puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MostraNotificaAgg(bool show)
{
    using Notice = ui::SharedInstance<FNotificaAgg>;
    if (!show) {
        Notice::unload();
        return;
    }
    FNotificaAgg& notice = Notice::get();
    notice.show();
    notice.raise();
    notice.repaint();
    // Lets pending window events through so the notice appears, while clicks and keys are held
    // back and cannot start another action in mid-upgrade.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void repaintUpgradeNotice()
{
    using Notice = ui::SharedInstance<FNotificaAgg>;
    // loaded() is tested first because get() would create the notice when there is none.
    if (Notice::loaded() && Notice::get().isVisible())
        Notice::get().repaint();
}

}  // namespace ordivo::schema
