// The owner is set on the window handle only: the widget keeps no parent, so it lives and is
// unloaded on its own, as every shared window does.
#include "platform/ui/ModelessWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>

namespace ordivo::ui {

namespace {

// The program has one main window; every other window opens over it.
QWidget* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && !w->isHidden())
            return w;
    return nullptr;
}

}  // namespace

void showModeless(QWidget& window) {
    QWidget* main = mainWindow();
    if (main && main != &window && !window.parentWidget()) {
        window.winId();  // makes the window handle the owner is set on
        window.windowHandle()->setTransientParent(main->windowHandle());
    }
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace ordivo::ui
