// The main window's menu bar, its view-mode pop-up and its main toolbar, built from the tables.
#pragma once

#include "shell/AAMainLogicMenu.h"
#include "platform/ui/Forward.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>

namespace ordivo::shell {

class AAMainMenu : public QObject {
    Q_OBJECT
public:
    // onEntry receives the name of a clicked entry, onKey the key of a clicked toolbar button.
    AAMainMenu(QMainWindow& window, std::function<void(const QString&)> onEntry,
               std::function<void(const QString&)> onKey);

    // Enables and shows the named nodes; a submenu's state covers everything under it.
    void applicaStati(const std::map<QString, MenuEntryState>& stati);
    // A toolbar button whose entry has no window yet is disabled.
    void applicaTasti(const std::function<bool(const QString&)>& costruita);

    // The action of an entry, submenu or named separator; nullptr for an unknown name.
    QAction* voce(const QString& name) const;
    // A menu or submenu by name ("MnPu" included); nullptr for an unknown name.
    QMenu* menu(const QString& name) const;
    QToolBar* toolbar() const { return m_toolbar; }

private:
    void costruisciMenu(QMainWindow& window);
    void costruisciToolbar(QMainWindow& window);

    std::function<void(const QString&)> m_onEntry;
    std::function<void(const QString&)> m_onKey;
    std::map<QString, QAction*> m_voci;
    std::map<QString, QMenu*> m_menu;
    QToolBar* m_toolbar = nullptr;
};

}  // namespace ordivo::shell
