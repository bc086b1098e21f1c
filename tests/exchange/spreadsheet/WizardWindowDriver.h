// Driving an import wizard offscreen as a user does: the workbook and range of step 1, columns
// dragged onto fields, and the buttons by name.
#pragma once

#include "exchange/spreadsheet/SheetViewer.h"

#include "support/ModalWindows.h"
#include "support/ScopedScriptedPrompter.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

namespace ordivo::exchange::test {

using ::ordivo::test::childNamed;

inline void clicca(QWidget& wizard, const char* name) {
    childNamed<QPushButton>(wizard, name)->click();
}

inline int passo(QWidget& wizard) {
    return wizard.findChild<QStackedWidget*>(QStringLiteral("SSTab"))->currentIndex();
}

// From step 0 into step 1 with the workbook open and the cells (rows and columns from 0) taken
// in the range picker.
inline void apriFoglio(QWidget& wizard, ::ordivo::test::ScopedScriptedPrompter& boxes,
                       const QString& book, int r1, int c1, int r2, int c2) {
    clicca(wizard, "PulsGen1");
    boxes.expectOpenFile(book, "Specificare il file da aprire");
    clicca(wizard, "PulsFile");
    ::ordivo::test::whenOpen("FRange", [=](QWidget& w) {
        auto* v = childNamed<SheetViewer>(w, "VistaFoglio");
        v->selectionModel()->select(
            QItemSelection(v->model()->index(r1, c1), v->model()->index(r2, c2)),
            QItemSelectionModel::Select);
        childNamed<QPushButton>(w, "PulsRange0")->click();
    });
    clicca(wizard, "PulsGetRange");
}

// Drags source row src of LVwSrc onto destination row dest of LVwDest<list>.
inline void collega(QWidget& wizard, int list, int dest, int src) {
    auto* source = childNamed<QTreeWidget>(wizard, "LVwSrc");
    source->setCurrentItem(source->topLevelItem(src));
    auto* tree = childNamed<QTreeWidget>(
        wizard, (QStringLiteral("LVwDest") + QString::number(list)).toLatin1().constData());
    tree->scrollToItem(tree->topLevelItem(dest));
    const QPoint at = tree->visualItemRect(tree->topLevelItem(dest)).center();
    QMimeData data;
    data.setData(QStringLiteral("application/x-ordivo-sheet-column"), "K");
    QDragEnterEvent enter(at, Qt::LinkAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at, Qt::LinkAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &move);
    QDropEvent dropped(QPointF(at), Qt::LinkAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &dropped);
}

// The row of a destination list showing field campo.
inline int rigaCampo(QWidget& wizard, int list, const QString& campo) {
    auto* tree = childNamed<QTreeWidget>(
        wizard, (QStringLiteral("LVwDest") + QString::number(list)).toLatin1().constData());
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(3) == campo) return i;
    return -1;
}

}  // namespace ordivo::exchange::test
