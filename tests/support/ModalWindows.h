// Acting on a modal window opened through its opener, found by its object name.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ordivo::test {

// The child of w named nome; a missing one fails the test (and gives nullptr).
template <class T>
T* childNamed(QWidget& w, const char* nome) {
    T* c = w.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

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

// Runs act once the window of that name is shown, looking again every few milliseconds: for a
// window opened after other event loops have run (a run that lets events through first).
inline void whenShown(const char* name, std::function<void(QWidget&)> act, int tries = 500) {
    QTimer::singleShot(10, [name, act, tries] {
        if (QWidget* w = shownWindow(name)) {
            act(*w);
        } else if (tries > 0) {
            whenShown(name, act, tries - 1);
        } else {
            ADD_FAILURE() << "window " << name << " is not shown";
        }
    });
}

}  // namespace ordivo::test
