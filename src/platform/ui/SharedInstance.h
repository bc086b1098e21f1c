// One instance per window class, made on first use and made afresh after it was unloaded.
#pragma once

#include "platform/ui/WindowRegistry.h"

#include <QPointer>

#include <utility>

namespace ordivo::ui {

// In the window: static FClienti& instance() { return SharedInstance<FClienti>::get(); }
// T must have Q_OBJECT so it registers under its own class name.
template <class T>
class SharedInstance {
public:
    // Arguments are used only when the window has to be made.
    template <class... Args>
    static T& get(Args&&... args) {
        if (!loaded()) {
            s_window = new T(std::forward<Args>(args)...);
            registerWindow(s_window.data(), windowClassName(s_window.data()));
        }
        return *s_window;
    }

    static bool loaded() { return !s_window.isNull() && isLoaded(s_window.data()); }

    // False when the window's close handler refused.
    static bool unload() { return !loaded() || ui::unload(s_window.data()); }

private:
    static inline QPointer<T> s_window;
};

}  // namespace ordivo::ui
