// Grid behaviour and layout the code-table windows share.
#include "masterdata/codetables/TableGridHooks.h"

#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

std::function<void()> lastRowAfterInsert(QObject* context, db::DataSource& source,
                                         ui::BoundGrid& grid) {
    // The hook keeps references to source and grid, so both must live at least as long as context.
    // If context is destroyed before the queued call runs, Qt drops the call.
    return [context, &source, &grid] {
        QMetaObject::invokeMethod(
            context,
            [&source, &grid] {
                // The call runs later, from the event loop, and by then the window may have closed
                // and emptied its source, as TabTaglie::done() does.
                if (!source.isOpen() || source.recordset().recordCount() == 0) return;
                source.recordset().moveLast();
                grid.setBookmark(source.recordset().bookmark());
            },
            Qt::QueuedConnection);
    };
}

QString positionCaption(db::DataSource& source, const ui::BoundGrid& grid) {
    const int totale = source.isOpen() ? source.recordset().recordCount() : 0;
    const int riga = grid.row();
    // Rows count from 0 in the grid, so row 0 of 12 shows as "1/12"; a negative row means none is
    // current.
    return riga < 0 ? QString() : QStringLiteral("%1/%2").arg(riga + 1).arg(totale);
}

TableGridParts layOutTableGrid(QDialog& dialog, QLabel* hint) {
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), &dialog);
    chiudi->setObjectName(QStringLiteral("Command1"));
    // Without this, Enter pressed in the dialog could trigger the button and close the window.
    chiudi->setAutoDefault(false);
    QObject::connect(chiudi, &QPushButton::clicked, &dialog, [&dialog] { dialog.accept(); });
    auto* pannello = new QHBoxLayout;
    // With no hint, the stretch takes its place and keeps the button at the right edge.
    if (hint)
        pannello->addWidget(hint, 1);
    else
        pannello->addStretch(1);
    pannello->addWidget(chiudi);
    auto* griglia = new ui::BoundGrid(&dialog);
    griglia->setObjectName(QStringLiteral("DBGrid1"));
    griglia->setAllowAddNew(true);
    griglia->setAllowDelete(true);
    auto* posizione = new QLabel(&dialog);
    posizione->setObjectName(QStringLiteral("Data1Caption"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(pannello);
    layout->addWidget(griglia, 1);
    layout->addWidget(posizione);
    // The dialog owns both widgets as their parent; the caller must not delete them.
    return {griglia, posizione};
}

}  // namespace ordivo::masterdata
