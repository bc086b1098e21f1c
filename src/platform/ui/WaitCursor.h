// The hourglass pointer over the whole program during long work.
#pragma once

namespace ordivo::ui {

// Legacy switch: true shows the hourglass, false takes back what true put up. Setting it twice
// and clearing once leaves the normal pointer, as the old screen pointer did.
void ImpostaClessidra(bool flag);

// Drops every hourglass this layer put up; the top-level error guard uses it.
void resetWaitCursor();

// How many hourglass layers are up (the legacy switch counts as one).
int waitCursorDepth();

// Scoped hourglass; scopes nest, and an inner one ending leaves the outer one shown.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    int m_generation;
};

}  // namespace ordivo::ui
