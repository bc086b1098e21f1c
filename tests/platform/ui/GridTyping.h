// Driving a bound grid as a user does in offscreen tests: open a cell's editor, type, press keys.
#pragma once

#include "platform/ui/BoundGrid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace ordivo::test {

// The cell editor open now, or null.
inline QLineEdit* openEditor(ui::BoundGrid& grid) {
    for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
        if (!e->isHidden()) return e;
    return nullptr;
}

// Makes the cell current, opens its editor and types text into it.
inline QLineEdit* typeInto(ui::BoundGrid& grid, int row, int column, const QString& text) {
    const QModelIndex at = grid.model()->index(row, column);
    grid.setCurrentIndex(at);
    grid.edit(at);
    QLineEdit* editor = openEditor(grid);
    if (editor) editor->setText(text);
    return editor;
}

// A key, then whatever the key queued.
inline void press(QWidget* target, Qt::Key key) {
    QTest::keyClick(target, key);
    QCoreApplication::processEvents();
}

inline QString shownCell(const ui::BoundGrid& grid, int row, int column) {
    return grid.model()->index(row, column).data().toString();
}

}  // namespace ordivo::test
