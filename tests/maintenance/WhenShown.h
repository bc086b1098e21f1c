// Acting on a modal window once it is up, for tests that open windows through their openers.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <functional>

namespace ordivo::test {

// Runs act on the first modal window of type W to show up; gives up (and fails the test) after
// about ten seconds, so a window that never opens cannot hang the run.
template <class W>
void whenShown(std::function<void(W&)> act, int triesLeft = 1000)
{
    QTimer::singleShot(10, [act, triesLeft] {
        if (auto* window = qobject_cast<W*>(QApplication::activeModalWidget())) {
            act(*window);
            return;
        }
        if (triesLeft > 0)
            whenShown<W>(act, triesLeft - 1);
        else
            ADD_FAILURE() << "window " << W::staticMetaObject.className() << " never shown";
    });
}

}  // namespace ordivo::test
