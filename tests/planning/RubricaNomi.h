// The names the phone book holds, in name order: what a case left in the table.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace ordivo::test {

inline QStringList nomiRubrica(db::Database& db)
{
    QStringList out;
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT COGNOME FROM RUBRICA ORDER BY COGNOME"), db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        out << rs.value(0).toString();
    return out;
}

}  // namespace ordivo::test
