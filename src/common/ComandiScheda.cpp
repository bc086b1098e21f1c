#include "common/ComandiScheda.h"

#include <QAction>
#include <QToolBar>
#include <QTreeWidget>

namespace ordivo::common {

QToolBar* CreaToolbarScheda(QWidget* parent, const QList<TastoScheda>& tasti,
                            const QStringList& inAttesa,
                            const std::function<void(const QString& chiave)>& premuto) {
    auto* toolbar = new QToolBar(parent);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const TastoScheda& t : tasti) {
        const QString chiave = QString::fromUtf8(t.chiave);
        QAction* a = toolbar->addAction(QString::fromUtf8(t.didascalia));
        a->setObjectName(chiave);
        a->setToolTip(QString::fromUtf8(t.suggerimento));
        a->setEnabled(!inAttesa.contains(chiave));
        QObject::connect(a, &QAction::triggered, toolbar, [premuto, chiave] { premuto(chiave); });
    }
    return toolbar;
}

QTreeWidget* CreaAlberoScheda(QWidget* parent, const QList<std::pair<QString, QString>>& nodi,
                              const std::function<void(const QString& chiave)>& cliccato) {
    auto* albero = new QTreeWidget(parent);
    albero->setObjectName(QStringLiteral("Trv"));
    albero->setHeaderHidden(true);
    auto* radice = new QTreeWidgetItem(albero, {QStringLiteral("Tabelle e utilità")});
    radice->setData(0, Qt::UserRole, QStringLiteral("R"));
    for (const auto& [chiave, testo] : nodi)
        (new QTreeWidgetItem(radice, {testo}))->setData(0, Qt::UserRole, chiave);
    radice->setExpanded(true);
    QObject::connect(albero, &QTreeWidget::itemClicked, albero, [cliccato](QTreeWidgetItem* nodo) {
        if (nodo) cliccato(nodo->data(0, Qt::UserRole).toString());
    });
    return albero;
}

}  // namespace ordivo::common
