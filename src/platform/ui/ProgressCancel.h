// The cancel button beside a progress bar: a click stops the work's statements through the
// interrupt it holds (their transaction then rolls back). While the work runs, the program
// takes only that button's clicks, and repaints; other input given meanwhile is dropped.
#pragma once

#include "platform/db/Interrupt.h"
#include "platform/ui/Forward.h"

#include <QMetaObject>
#include <QPointer>

namespace ordivo::ui {

class ProgressCancel {
public:
    // Shows the button, enabled; it is hidden again when the scope ends.
    explicit ProgressCancel(QAbstractButton* button);
    ~ProgressCancel();
    ProgressCancel(const ProgressCancel&) = delete;
    ProgressCancel& operator=(const ProgressCancel&) = delete;

    // For the databases the work runs on (db::InterruptScope).
    db::Interrupt* interrupt() { return &m_interrupt; }
    // Takes the click if one came: between steps of the work (a statement does it by itself).
    void poll();

private:
    QPointer<QAbstractButton> m_button;
    db::Interrupt m_interrupt;
    QMetaObject::Connection m_clicked;
};

}  // namespace ordivo::ui
