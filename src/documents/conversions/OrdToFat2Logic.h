// Chosen rows of one order into an invoice: the user's work lines proposed from the order rows,
// the check of an edited cell and the rows written with the order rows' marks.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace ordivo::documents {

// The invoice the chosen rows go into.
struct TestataScelta {
    qint32 idKey = 0;
    QString numFat;
    QDateTime data;
    QString codAgenzia;  // the current agency, stamped on the rows
};

// Empties the user's TMPORDFAT and lists in it every row of the order, in the recordset's
// order, with the paid and free quantities still to invoice proposed. Returns the lines.
int CaricaRigheOrdine(db::Database& scratch, db::Recordset& righeOrdine);

// Why an edited cell of the choice grid is refused ("" to accept): quantities and pieces must
// be numbers.
QString ControllaCellaScelta(int colonna, const QString& testo);

// Writes to DETT_FAT one row per work line with a paid quantity other than 0 or a free
// quantity above 0 (RIGA from 1), and raises each order row's LIB2 by both, with the invoice's
// marks. righeOrdine names the order's rows: the order form's staged copy, attached, which
// holds that one order. Runs inside the caller's transaction; returns the rows written.
int ScriviRigheScelte(db::Database& main, db::Database& scratch, const QString& righeOrdine,
                      const TestataScelta& testata);

}  // namespace ordivo::documents
