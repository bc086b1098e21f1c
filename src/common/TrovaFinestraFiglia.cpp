// Control utilities used by the main window, the order reports and the sending windows.
#include "TrovaFinestraFiglia.h"

#include <QColor>
#include <QPalette>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace ordivo::common {

// Searches a widget's descendants by class name and recolours a whole tree view; the functions
// share no state. The search tests a child before descending into it, so a match nearer the root
// of a branch wins over those beneath it. Null input returns at once in both.
QWidget* TrovaFinestraFiglia(QWidget* parent, const QString& classe)
{
    if (parent == nullptr)
        return nullptr;
    const QString cercata = classe.toUpper();
    for (QObject* figlio : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(figlio);
        if (widget == nullptr)
            continue;
        // The class name includes its namespace, so "uctxt" finds ordivo::common::UcTxtAutoCall.
        if (QString::fromLatin1(widget->metaObject()->className()).toUpper().contains(cercata))
            return widget;
        if (QWidget* trovato = TrovaFinestraFiglia(widget, classe))
            return trovato;
    }
    return nullptr;
}

void ColoraSfondoAlbero(QTreeWidget* albero, const QColor& colore)
{
    if (albero == nullptr)
        return;
    QPalette palette = albero->palette();
    // Base fills the area behind the rows, which no node's own brush reaches.
    palette.setColor(QPalette::Base, colore);
    palette.setColor(QPalette::Window, colore);
    albero->setPalette(palette);
    albero->setAutoFillBackground(true);
    // The iterator also visits nested and collapsed nodes.
    for (QTreeWidgetItemIterator it(albero); *it; ++it) {
        for (int colonna = 0; colonna < qMax(1, albero->columnCount()); ++colonna)
            (*it)->setBackground(colonna, colore);
    }
    albero->viewport()->update();
}

bool InizializzaControlliComuni()
{
    return true;
}

}  // namespace ordivo::common
