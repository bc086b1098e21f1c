// Override cursors pushed and popped in pairs, so nothing this layer shows outlives its owner.
#include "platform/ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ordivo::ui {

namespace {

int g_depth = 0;           // layers this layer pushed
bool g_legacyOn = false;   // the ImpostaClessidra switch holds one of them
int g_generation = 0;      // bumped by a reset, so older scopes do not pop what is not theirs

// Logic run under a core application (tools, tests) has no pointer to change, only the count.
bool hasPointer() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void push() {
    if (hasPointer())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++g_depth;
}

void pop() {
    if (g_depth == 0)
        return;
    --g_depth;
    if (hasPointer())
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace

void ImpostaClessidra(bool flag) {
    if (flag == g_legacyOn)
        return;
    g_legacyOn = flag;
    if (flag)
        push();
    else
        pop();
}

void resetWaitCursor() {
    while (g_depth > 0)
        pop();
    g_legacyOn = false;
    ++g_generation;
}

int waitCursorDepth() {
    return g_depth;
}

WaitCursor::WaitCursor() : m_generation(g_generation) {
    push();
}

WaitCursor::~WaitCursor() {
    if (m_generation == g_generation)
        pop();
}

}  // namespace ordivo::ui
