// The main window's menu tree as data: names, captions, shortcuts and design states.
#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace ordivo::shell {

enum class MenuNodeKind { Menu, Entry, Separator };

// One node in display order; depth 0 is a top-level menu, each submenu's nodes follow it one
// level deeper. Entries of a menu array carry their index in the name: "MnCopieArchivi(0)".
struct MenuNode {
    int depth;
    MenuNodeKind kind;
    const char* name;     // the control name; "" for a plain separator
    const char* caption;  // UTF-8
    const char* shortcut = "";
    bool hidden = false;    // from the design on
    bool disabled = false;  // from the design on
};

// Every menu of the main window: File, Visualizza, Strumenti, "?" on the menu bar, then the
// view-mode pop-up MnPu, a hidden top-level menu only ever opened as a pop-up.
std::span<const MenuNode> alberoMenu();

// The node of that name; nullptr when the tree has none.
const MenuNode* nodoMenu(const QString& name);

// The menus holding the node, nearest first, up to its top-level menu; empty for an unknown name.
QStringList menuSopra(const QString& name);
// The menu directly holding node, one of alberoMenu(); nullptr for a top-level menu.
const MenuNode* menuDi(const MenuNode& node);

}  // namespace ordivo::shell
