// Makes a prompter the current one for a scope and puts the previous one back.
#pragma once

#include "platform/ui/Prompter.h"

namespace ordivo::ui {

class ScopedPrompter {
public:
    explicit ScopedPrompter(Prompter& replacement) : m_previous(setPrompter(&replacement)) {}
    ~ScopedPrompter() { setPrompter(m_previous); }
    ScopedPrompter(const ScopedPrompter&) = delete;
    ScopedPrompter& operator=(const ScopedPrompter&) = delete;

private:
    Prompter* m_previous;
};

}  // namespace ordivo::ui
