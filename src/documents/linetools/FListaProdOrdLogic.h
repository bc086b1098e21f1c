// A client's purchase history as its window lists and prunes it: one line per STORCLI row whose
// product still exists.
#pragma once

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QList>
#include <QString>

namespace ordivo::documents {

// The grid's columns: 0 product code, 1 firm, 2 description.
db::Recordset caricaStorico(db::Database& main, const QString& codCli, int sortColumn,
                            bool descending);

// One history line: the STORCLI row behind a grid row.
struct RigaStorico {
    QString codPro;
    QString ditta;
    QVariant dest;
};
RigaStorico rigaStorico(const db::Recordset& rs);

// Deletes the client's history rows, all or none.
void cancellaRighe(db::Database& main, const QString& codCli, const QList<RigaStorico>& righe);

// Deletes the client's listed products whose newest order row (or invoice row), for any client,
// is dated before limite; a product in no row, or with no dated row, stays. Answers how many.
int cancellaPeriodo(db::Database& main, const QString& codCli, const QDate& limite,
                    bool daFatture);

// 1 January of the year before today's.
QDate limiteProposto(const QDate& today);

}  // namespace ordivo::documents
