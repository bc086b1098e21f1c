// Grid behaviour the code-table windows share.
#include "masterdata/codetables/TableGridHooks.h"

#include "platform/db/DataSource.h"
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

}  // namespace ordivo::masterdata
