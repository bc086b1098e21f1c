// The pieces every card builds alike: its toolbar of keyed commands, its "Tabelle e utilità"
// tree, its navigator and its initials.
#pragma once

#include <QList>
#include <QStringList>
#include <Qt>

#include <functional>
#include <optional>

class QBoxLayout;
class QKeyEvent;
class QObject;
class QGridLayout;
class QLabel;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace ordivo::common {

struct TastoScheda {
    const char* chiave;
    const char* didascalia;
    const char* suggerimento;
};

// The toolbar of the small print windows: preview, help page, close.
extern const QList<TastoScheda> kToolbarStampa;

// "Toolbar1": one action per key, named by the key; the keys of inAttesa (windows not built yet)
// stay disabled. premuto gets the key, never the caption.
QToolBar* CreaToolbarScheda(QWidget* parent, const QList<TastoScheda>& tasti,
                            const QStringList& inAttesa,
                            const std::function<void(const QString& chiave)>& premuto);

// "Toolbar1" as above, with isEnabled deciding each key's state at creation; no style keeps
// the toolbar's own.
QToolBar* createKeyedToolbar(
    QWidget* parent, const QList<TastoScheda>& tasti,
    const std::function<bool(const QString& chiave)>& isEnabled,
    const std::function<void(const QString& chiave)>& pressed,
    std::optional<Qt::ToolButtonStyle> style = Qt::ToolButtonTextUnderIcon);

// "Trv": the root "Tabelle e utilità" (key "R") expanded, with one child per {key, text};
// cliccato gets the node's key.
QTreeWidget* CreaAlberoScheda(QWidget* parent, const QList<std::pair<QString, QString>>& nodi,
                              const std::function<void(const QString& chiave)>& cliccato);

// A quote typed into a card's text box goes in as an acute accent; true when it did.
bool typeQuoteAsAccent(QObject* watched, const QKeyEvent& key);

// A menu or a list's popup is open: it owns Esc and the other keys until it closes, so a card's
// own keys wait.
bool popupOpen();

// A navigator's four moves, in the order its buttons stand.
enum class NavigatorStep { First, Previous, Next, Last };

// Moves a card's list; false where it did not move (first and last always do).
template <class List>
bool moveList(List& list, NavigatorStep step) {
    switch (step) {
    case NavigatorStep::First: list.primo(); return true;
    case NavigatorStep::Previous: return list.precedente();
    case NavigatorStep::Next: return list.successivo();
    case NavigatorStep::Last: list.ultimo(); return true;
    }
    return false;
}

void beepAtListEnd();

// moveList, with a beep where the list stood at its end.
template <class List>
bool moveListOrBeep(List& list, NavigatorStep step) {
    if (moveList(list, step)) return true;
    beepAtListEnd();
    return false;
}

// The move PageUp/PageDown ask of a card (with Shift: to the first/last row); none for other keys.
std::optional<NavigatorStep> pageKeyStep(int key, bool shift);

// "|<" "<" caption ">" ">|" into row; names are the four buttons' object names in that order.
void addNavigatorButtons(QBoxLayout* row, QWidget* parent, QLabel* caption,
                         const QStringList& names,
                         const std::function<void(NavigatorStep step)>& pressed);

// A card's navigator bar: a widget named name around those buttons, its caption named
// name + "Caption" handed back through caption.
QWidget* createNavigatorBar(QWidget* parent, const QString& name, const QStringList& names,
                            const std::function<void(NavigatorStep step)>& pressed,
                            QLabel** caption);

// The initials A..Z as buttons BT_0..BT_25, four a row ("&A" where withAccelerators); pressed
// gets the letter's index. buttons, when given, receives them in order.
QGridLayout* createLetterButtons(QWidget* parent, bool withAccelerators,
                                 const std::function<void(int letter)>& pressed,
                                 QList<QToolButton*>* buttons = nullptr);

}  // namespace ordivo::common
