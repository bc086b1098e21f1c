// The pieces every card builds alike: its toolbar of keyed commands and its "Tabelle e utilità"
// tree.
#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace ordivo::common {

struct TastoScheda {
    const char* chiave;
    const char* didascalia;
    const char* suggerimento;
};

// "Toolbar1": one action per key, named by the key; the keys of inAttesa (windows not built yet)
// stay disabled. premuto gets the key, never the caption.
QToolBar* CreaToolbarScheda(QWidget* parent, const QList<TastoScheda>& tasti,
                            const QStringList& inAttesa,
                            const std::function<void(const QString& chiave)>& premuto);

// "Trv": the root "Tabelle e utilità" (key "R") expanded, with one child per {key, text};
// cliccato gets the node's key.
QTreeWidget* CreaAlberoScheda(QWidget* parent, const QList<std::pair<QString, QString>>& nodi,
                              const std::function<void(const QString& chiave)>& cliccato);

}  // namespace ordivo::common
