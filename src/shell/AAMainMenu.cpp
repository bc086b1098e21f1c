// Menus and toolbar of the main window: the tree and the key table turned into actions.
#include "shell/AAMainMenu.h"

#include "shell/AAMainIcone.h"
#include "shell/AAMainLogicDispatch.h"
#include "shell/AAMainMenuTree.h"

#include "platform/ui/Mnemonics.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include <vector>

namespace ordivo::shell {

namespace {

// The desktop style's own icons for the keys that have no drawn one.
QStyle::StandardPixmap iconaTasto(const QString& key)
{
    static const std::map<QString, QStyle::StandardPixmap> icons = {
        {QStringLiteral("AttSvolgere0"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("AttSvolgere1"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("AttSvolgere2"), QStyle::SP_MessageBoxWarning},
        {QStringLiteral("AttSvolgere3"), QStyle::SP_MessageBoxCritical},
        {QStringLiteral("Param"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("Area lavoro"), QStyle::SP_DirOpenIcon},
        {QStringLiteral("Internet"), QStyle::SP_BrowserReload},
        {QStringLiteral("Copie"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("Reset"), QStyle::SP_DialogResetButton},
        {QStringLiteral("Help"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("Esci"), QStyle::SP_DialogCloseButton},
    };
    const auto it = icons.find(key);
    return it == icons.end() ? QStyle::SP_CustomBase : it->second;
}

}  // namespace

AAMainMenu::AAMainMenu(QMainWindow& window, std::function<void(const QString&)> onEntry,
                       std::function<void(const QString&)> onKey)
    : QObject(&window), m_onEntry(std::move(onEntry)), m_onKey(std::move(onKey))
{
    costruisciMenu(window);
    costruisciToolbar(window);
}

void AAMainMenu::costruisciMenu(QMainWindow& window)
{
    // parents[d] is the menu receiving the nodes of depth d + 1.
    std::vector<QMenu*> parents;
    for (const MenuNode& node : alberoMenu()) {
        const QString name = QString::fromUtf8(node.name);
        const QString caption = QString::fromUtf8(node.caption);
        parents.resize(node.depth);
        QAction* action = nullptr;
        if (node.kind == MenuNodeKind::Menu) {
            QMenu* menu = nullptr;
            if (node.depth == 0) {
                menu = new QMenu(caption, &window);
                if (!node.hidden)
                    window.menuBar()->addMenu(menu);
            } else {
                menu = parents.back()->addMenu(caption);
            }
            menu->setObjectName(name);
            m_menu[name] = menu;
            action = menu->menuAction();
            parents.push_back(menu);
        } else if (node.kind == MenuNodeKind::Separator) {
            action = parents.back()->addSeparator();
        } else {
            action = parents.back()->addAction(caption);
            if (*node.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(node.shortcut)));
            connect(action, &QAction::triggered, this, [this, name] { m_onEntry(name); });
        }
        if (name.isEmpty())
            continue;
        action->setObjectName(name);
        action->setEnabled(!node.disabled);
        if (node.depth > 0)
            action->setVisible(!node.hidden);
        m_voci[name] = action;
    }
    for (const char* entry : {"MnTipoVis(0)", "MnTipoVis(1)"})
        m_voci[QString::fromLatin1(entry)]->setCheckable(true);
    ui::addMnemonics(*window.menuBar());
}

void AAMainMenu::costruisciToolbar(QMainWindow& window)
{
    m_toolbar = window.addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Captions a point smaller, so every key shows at the window's default width.
    QFont font = m_toolbar->font();
    font.setPointSizeF(font.pointSizeF() - 1);
    m_toolbar->setFont(font);
    for (const ToolbarButton& button : pulsantiToolbar1()) {
        const QString key = QString::fromUtf8(button.key);
        QIcon icon = iconaDisegnata(key);
        if (icon.isNull())
            icon = window.style()->standardIcon(iconaTasto(key));
        QAction* action = m_toolbar->addAction(icon, QString::fromUtf8(button.caption));
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(button.tooltip));
        // The menu entry the key stands for shows the same picture.
        if (QAction* entry = voce(QString::fromUtf8(button.azione)))
            entry->setIcon(icon);
        connect(action, &QAction::triggered, this, [this, key] { m_onKey(key); });
    }
}

void AAMainMenu::applicaStati(const std::map<QString, MenuEntryState>& stati)
{
    // Walked in the tree's order, where each entry's depth is at hand: the entries are the
    // tree's, and a search of the tree by name for each would cost more than the rest.
    for (const MenuNode& node : alberoMenu()) {
        const QString name = QString::fromUtf8(node.name);
        const auto it = stati.find(name);
        QAction* action = it == stati.end() ? nullptr : voce(name);
        if (!action)
            continue;
        const MenuEntryState& state = it->second;
        action->setEnabled(state.enabled);
        // A menu is also a child widget of the window: disabled on its own, it stays so when
        // the window is disabled and enabled again (the archive upgrade does that).
        if (QMenu* submenu = menu(name))
            submenu->setEnabled(state.enabled);
        if (node.depth > 0)
            action->setVisible(state.visible);
    }
}

void AAMainMenu::applicaTasti(const std::function<bool(const QString&)>& costruita)
{
    for (const ToolbarButton& button : pulsantiToolbar1()) {
        if (QAction* action = m_toolbar->findChild<QAction*>(QString::fromUtf8(button.key)))
            action->setEnabled(costruita(QString::fromUtf8(button.azione)));
    }
}

QAction* AAMainMenu::voce(const QString& name) const
{
    const auto it = m_voci.find(name);
    return it == m_voci.end() ? nullptr : it->second;
}

QMenu* AAMainMenu::menu(const QString& name) const
{
    const auto it = m_menu.find(name);
    return it == m_menu.end() ? nullptr : it->second;
}

}  // namespace ordivo::shell
