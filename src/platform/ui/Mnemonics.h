// Access keys for menu bars and their menus: Alt+letter opens a menu, a letter picks an entry.
#pragma once

#include "platform/ui/Forward.h"

#include <QChar>
#include <QSet>
#include <QString>

namespace ordivo::ui {

// The caption's text with an access key marked before the first letter not in taken (the first
// letter of a word preferred) and every "&" it shows doubled; taken receives the letter, upper
// case. A text without a free letter comes back with its "&" doubled only.
QString withMnemonic(const QString& shown, QSet<QChar>& taken);

// Gives every entry of the bar, and of each menu under it, an access key unique in its own
// menu. Captions keep the text they show; an entry that has a key already keeps it.
void addMnemonics(QMenuBar& bar);
void addMnemonics(QMenu& menu);

}  // namespace ordivo::ui
