// Grid behaviour the code-table windows share.
#include "masterdata/codetables/TableGridHooks.h"

#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"

#include <QMetaObject>

namespace ordivo::masterdata {

std::function<void()> lastRowAfterInsert(QObject* context, db::DataSource& source,
                                         ui::BoundGrid& grid) {
    return [context, &source, &grid] {
        QMetaObject::invokeMethod(
            context,
            [&source, &grid] {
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
    return riga < 0 ? QString() : QStringLiteral("%1/%2").arg(riga + 1).arg(totale);
}

}  // namespace ordivo::masterdata
