// A scripted prompter that is the current one for as long as it lives.
#pragma once

#include "support/ScriptedPrompter.h"

#include "platform/ui/ScopedPrompter.h"

namespace ordivo::test {

// In a test: ScopedScriptedPrompter boxes; boxes.expectMsgBox(ui::vbYes, "Proseguire ?");
class ScopedScriptedPrompter : public ScriptedPrompter {
private:
    ui::ScopedPrompter m_install{*this};
};

}  // namespace ordivo::test
