// Acting on a modal window opened through its opener, found by its object name.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ordivo::test {

// The shown top-level window of that name, once it is up.
inline QWidget* shownWindow(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// Runs act inside the next modal window of that name: the timer fires in its event loop.
inline void whenOpen(const char* name, std::function<void(QWidget&)> act) {
    QTimer::singleShot(0, [name, act] {
        QWidget* w = shownWindow(name);
        if (!w) {
            ADD_FAILURE() << "window " << name << " is not shown";
            return;
        }
        act(*w);
    });
}

}  // namespace ordivo::test
