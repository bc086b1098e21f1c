// Access keys chosen from the captions themselves, so the shown texts stay those of the design.
#include "platform/ui/Mnemonics.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace ordivo::ui {

namespace {

// A letter or digit every keyboard types with Alt alone.
bool keyable(QChar c)
{
    return c.unicode() < 128 && c.isLetterOrNumber();
}

// Finds the index in shown of the first usable character whose upper case is not in taken, or -1.
// Any character after something other than a letter or digit counts as a word start: in "Nuovo
// file" with N taken, the word-start search gives 6, the "f".
int freeLetter(const QString& shown, const QSet<QChar>& taken, bool wordStartsOnly)
{
    for (int i = 0; i < shown.size(); ++i) {
        const bool wordStart = i == 0 || !shown[i - 1].isLetterOrNumber();
        if (keyable(shown[i]) && (wordStart || !wordStartsOnly)
            && !taken.contains(shown[i].toUpper()))
            return i;
    }
    return -1;
}

// Works in two passes: the keys already present are gathered first, so an early entry without one
// cannot be given a letter that a later entry holds.
void markActions(const QList<QAction*>& actions)
{
    QSet<QChar> taken;
    for (QAction* action : actions) {
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        if (!key.isEmpty())
            taken.insert(QChar(key[0].key()).toUpper());
    }
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        const QString text = action->text();
        // withMnemonic doubles every "&", so the pairs in the action's text are first brought back
        // to the single one shown: "Apri && Chiudi" becomes "Apri & Chiudi", then "&Apri &&
        // Chiudi".
        if (QKeySequence::mnemonic(text).isEmpty())
            action->setText(withMnemonic(QString(text).replace(QStringLiteral("&&"),
                                                               QStringLiteral("&")), taken));
        // A submenu starts with an empty set of its own, so its letters may repeat those of its
        // parent.
        if (QMenu* menu = action->menu())
            addMnemonics(*menu);
    }
}

}  // namespace

QString withMnemonic(const QString& shown, QSet<QChar>& taken)
{
    int at = freeLetter(shown, taken, true);
    if (at < 0)
        at = freeLetter(shown, taken, false);
    QString marked;
    for (int i = 0; i < shown.size(); ++i) {
        if (i == at)
            marked += u'&';
        marked += shown[i];
        if (shown[i] == u'&')
            marked += u'&';
    }
    if (at >= 0)
        taken.insert(shown[at].toUpper());
    return marked;
}

void addMnemonics(QMenuBar& bar)
{
    markActions(bar.actions());
}

void addMnemonics(QMenu& menu)
{
    markActions(menu.actions());
}

}  // namespace ordivo::ui
