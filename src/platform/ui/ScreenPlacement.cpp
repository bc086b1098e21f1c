// Windows laid out for a large screen open on small ones too: cut to the available area, their
// contents scroll instead of hanging off the screen's edge.
#include "platform/ui/ScreenPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ordivo::ui {

namespace {

constexpr const char* kScrolled = "ordivoScrolled";

std::optional<QRect>& areaOverride() {
    static std::optional<QRect> area;
    return area;
}

// Each side the larger of the two.
QMargins widest(const QMargins& a, const QMargins& b) {
    return {std::max(a.left(), b.left()), std::max(a.top(), b.top()),
            std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())};
}

QScrollArea* newScrollArea(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("ScrollFinestra"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

// Moves the window's contents into a scroll area; false when there is nothing to move or they
// scroll already.
bool wrapInScrollArea(QWidget& window) {
    if (window.property(kScrolled).toBool()) return false;
    // Reparenting takes the focus away: the control the window chose to start on keeps it.
    const QPointer<QWidget> focus = window.focusWidget();
    if (auto* main = qobject_cast<QMainWindow*>(&window)) {
        QWidget* central = main->centralWidget();
        if (!central || qobject_cast<QScrollArea*>(central)) return false;
        main->takeCentralWidget();
        QScrollArea* scroll = newScrollArea(main);
        scroll->setWidget(central);
        main->setCentralWidget(scroll);
        central->show();
    } else {
        QLayout* layout = window.layout();
        if (!layout) return false;  // placed by position: its resizer scales it instead
        // Reparenting hides a widget; those that showed come back once they moved.
        QList<QPointer<QWidget>> shown;
        for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && !child->isHidden()) shown << child;
        auto* contents = new QWidget;
        contents->setObjectName(QStringLiteral("ContenutoFinestra"));
        contents->setLayout(layout);  // takes the layout with the widgets it manages
        QScrollArea* scroll = newScrollArea(&window);
        scroll->setWidget(contents);
        auto* outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(scroll);
        scroll->lower();  // frames floating over the window stay over it
        for (const QPointer<QWidget>& child : shown)
            if (child) child->show();
        contents->show();
        scroll->show();
    }
    window.setProperty(kScrolled, true);
    if (focus && focus->window() == &window) focus->setFocus();
    return true;
}

// The frame the window manager puts round the program's windows, read from those it framed
// already: a window not shown yet reads as having none.
QMargins likelyFrame() {
    QMargins frame;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->windowHandle()) continue;
        frame = widest(frame, w->windowHandle()->frameMargins());
    }
    return frame;
}

class OnScreenWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Resize) || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || m_fitting.contains(window)) return false;
        const Qt::WindowType kind = window->windowType();
        if (kind == Qt::Popup || kind == Qt::ToolTip || kind == Qt::Desktop) return false;
        if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return false;
        if (type == QEvent::Resize) {
            // Only a shown window pushed larger by its own contents (a frame opened inside
            // it) is fitted again; a size the program or the user chose stays.
            const auto* resize = static_cast<QResizeEvent*>(event);
            if (!window->isVisible() || !resize->oldSize().isValid()) return false;
            const QSize now = resize->size(), before = resize->oldSize();
            const bool pushedWider =
                now.width() > before.width() && now.width() <= window->minimumWidth();
            const bool pushedTaller =
                now.height() > before.height() && now.height() <= window->minimumHeight();
            if (!pushedWider && !pushedTaller) return false;
            if (availableArea(*window).contains(window->frameGeometry())) return false;
        }
        m_fitting.insert(window);
        fitIntoArea(*window, availableArea(*window), likelyFrame());
        m_fitting.remove(window);
        return false;
    }

private:
    QSet<QWidget*> m_fitting;
};

}  // namespace

QRect placeInArea(const QRect& frame, const QRect& area) {
    const QSize size = frame.size().boundedTo(area.size());
    const QRect kept(frame.topLeft(), size);
    if (area.contains(kept)) return kept;
    return {area.left() + (area.width() - size.width()) / 2,
            area.top() + (area.height() - size.height()) / 2, size.width(), size.height()};
}

void fitIntoArea(QWidget& window, const QRect& area, const QMargins& expectedFrame) {
    if (!area.isValid()) return;
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    const QMargins frame = widest(QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                           outer.right() - inner.right(),
                                           outer.bottom() - inner.bottom()),
                                  expectedFrame);
    const QSize room = area.size().shrunkBy(frame);
    QSize needed = window.minimumSize();
    if (window.layout()) needed = needed.expandedTo(window.layout()->totalMinimumSize());
    if (needed.width() > room.width() || needed.height() > room.height()) {
        if (wrapInScrollArea(window)) {
            if (window.layout()) window.layout()->activate();
            window.setMinimumSize(window.minimumSize().boundedTo(room));
        }
    }
    const QSize size = window.size().boundedTo(room);
    if (size != window.size()) window.resize(size);
    const QRect placed = placeInArea(QRect(outer.topLeft(), size.grownBy(frame)), area);
    if (placed.topLeft() == outer.topLeft()) return;
    // A window made but not framed yet is moved by its contents' corner, and the window
    // manager then puts the title bar above that: the contents go below the frame expected.
    QPoint corner = placed.topLeft();
    if (window.testAttribute(Qt::WA_WState_Created))
        corner += QPoint(frame.left(), frame.top()) - (inner.topLeft() - outer.topLeft());
    window.move(corner);
}

QRect availableArea(const QWidget& window) {
    if (areaOverride()) return *areaOverride();
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void keepWindowsOnScreen(QApplication& app) {
    app.installEventFilter(new OnScreenWatcher(&app));
}

ScopedScreenArea::ScopedScreenArea(const QRect& area) : m_previous(areaOverride()) {
    areaOverride() = area;
}

ScopedScreenArea::~ScopedScreenArea() { areaOverride() = m_previous; }

}  // namespace ordivo::ui
