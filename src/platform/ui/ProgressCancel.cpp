/*
 * Ties a button to an interrupt for as long as one object lives. The constructor shows the button
 * and connects its click to the interrupt's request; the destructor disconnects and hides it. The
 * interrupt's whileRunning callback leads to poll, which takes waiting events for a short while
 * under an application-wide filter that swallows input meant for other objects. Without a button
 * the interrupt still exists, but poll does nothing.
 */
#include "platform/ui/ProgressCancel.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>

namespace ordivo::ui {

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// Holds back every input but the button's while the events waiting are taken: the work's
// statement is still running, and nothing else may start one.
class OnlyTheButton : public QObject {
public:
    explicit OnlyTheButton(QAbstractButton* button) : m_button(button) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // True ends the event's delivery; paints, timers and other types outside the list pass on.
        return isInput(event->type()) && watched != m_button;
    }

private:
    QAbstractButton* m_button;
};

}  // namespace

ProgressCancel::ProgressCancel(QAbstractButton* button) : m_button(button) {
    m_interrupt.whileRunning = [this] { poll(); };
    if (!m_button) return;
    m_clicked = QObject::connect(m_button, &QAbstractButton::clicked, m_button,
                                 [interrupt = &m_interrupt] { interrupt->request(); });
    m_button->setEnabled(true);
    m_button->show();
}

ProgressCancel::~ProgressCancel() {
    if (!m_button) return;
    // The click's lambda holds a plain pointer to m_interrupt, and the button may outlive this
    // object, so the connection must end here.
    QObject::disconnect(m_clicked);
    m_button->hide();
}

void ProgressCancel::poll() {
    if (!m_button || !QCoreApplication::instance()) return;
    OnlyTheButton filter(m_button);
    QCoreApplication::instance()->installEventFilter(&filter);
    // The 20 is a limit in milliseconds, so a steady flow of events cannot hold up the work for
    // long.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::instance()->removeEventFilter(&filter);
}

}  // namespace ordivo::ui
