// Driving the collection windows offscreen: the shown window of a name, acting inside the next
// modal window once its event loop runs, and its children by name.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ordivo::accounts::test {

inline QWidget* finestra(const char* nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nome) && w->isVisible()) return w;
    return nullptr;
}

// Runs act inside the next modal window of that name: the timer fires in its event loop.
inline void quandoAperta(const char* nome, std::function<void(QWidget&)> act) {
    QTimer::singleShot(0, [nome, act] {
        QWidget* w = finestra(nome);
        if (!w) {
            ADD_FAILURE() << "window " << nome << " is not shown";
            return;
        }
        act(*w);
    });
}

template <class T>
T* figlio(QWidget& w, const char* nome) {
    return w.findChild<T*>(QString::fromLatin1(nome));
}

}  // namespace ordivo::accounts::test
