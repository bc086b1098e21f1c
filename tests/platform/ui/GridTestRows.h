// Rows the grid tests start from and read back: PROMO_DINAMICHE, whose COD is the primary key
// (text 10) and DESCR text 50.
#pragma once

#include "platform/ui/GridColumn.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace ordivo::test {

inline ui::GridColumn boundTo(const char* caption, const char* field) {
    ui::GridColumn c;
    c.caption = caption;
    c.field = field;
    return c;
}

inline void seedPromo(db::Database& db, const QStringList& codeEqualsText) {
    for (const QString& row : codeEqualsText)
        db.execute("INSERT INTO PROMO_DINAMICHE (COD, DESCR) VALUES (?, ?)",
                   db::ExecuteMode::FailOnError, {row.section('=', 0, 0), row.section('=', 1)});
}

// "COD=DESCR" by code.
inline QStringList storedPromo(db::Database& db) {
    QStringList rows;
    db::Recordset rs = db.openRecordset("SELECT * FROM PROMO_DINAMICHE ORDER BY COD");
    for (; !rs.eof(); rs.moveNext())
        rows << rs.value("COD").toString() + "=" + rs.value("DESCR").toString();
    return rows;
}

}  // namespace ordivo::test
