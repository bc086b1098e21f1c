// The pieces every card builds alike: its toolbar of keyed commands, its "Tabelle e utilità"
// tree, its navigator and its initials.
#pragma once

#include "platform/ui/Forward.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <Qt>

#include <functional>
#include <optional>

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

// A card's frame: toolbar as its menu bar, over the left column and the body beside it, the
// body taking the room left.
void layOutCard(QWidget* card, QToolBar* toolbar, QWidget* column, QWidget* body);
void layOutCard(QWidget* card, QToolBar* toolbar, QWidget* column, QLayout* body);

// While a card is edited its first two keys confirm and cancel ("Conferma", "Annulla"); while
// browsing they add and edit.
void showEditKeys(QToolBar* toolbar, bool editing);

// While a card is edited its navigator (green, yellow while browsing) and its initials are off,
// so the record being edited stays.
void showBrowsingControls(QWidget* navigator, const QList<QToolButton*>& letters, bool editing);

// A card's text box: bound to the field of its name, maxLength 0 for no limit.
struct CasellaScheda {
    const char* campo;
    const char* didascalia;
    int massimo;
};

// caption and w as pair number index of a grid of two pairs a row; index moves on.
void placeCardPair(QGridLayout* grid, int& index, const QString& caption, QWidget* w);

// One box a CasellaScheda, in order, placed from index on; boxes gets each by its field.
void addCardBoxes(QGridLayout* grid, QWidget* parent, const QList<CasellaScheda>& caselle,
                  QMap<QString, QLineEdit*>& boxes, int& index);

// The left column of a small card: its title, today's date, "Utilità" and the tree of nodes.
// The column's layout is a QVBoxLayout, for what the card adds below.
QWidget* createMenuColumn(QWidget* parent, const QString& title,
                          const QList<std::pair<QString, QString>>& nodes,
                          const std::function<void(const QString& key)>& clicked);

// The initials A..Z as buttons BT_0..BT_25, four a row ("&A" where withAccelerators); pressed
// gets the letter's index. buttons, when given, receives them in order.
QGridLayout* createLetterButtons(QWidget* parent, bool withAccelerators,
                                 const std::function<void(int letter)>& pressed,
                                 QList<QToolButton*>* buttons = nullptr);

}  // namespace ordivo::common
