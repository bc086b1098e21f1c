// Folder picker over the program's dialogs, so tests answer it like any other box.
#include "common/DirSelector.h"

#include "platform/ui/Prompter.h"

namespace ordivo::common {

QString DirSelector::Apri(const QString& Titolo) const
{
    return ui::prompter().chooseFolder(Titolo).value_or(QString());
}

}  // namespace ordivo::common
