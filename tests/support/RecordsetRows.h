// A recordset's rows as text, for comparing what a statement left with what a case expects.
#pragma once

#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QStringList>

namespace ordivo::test {

// Every row of a recordset as "v1|v2|…": Null, whole numbers, reals to ten significant digits,
// dates as dd/mm/yyyy hh:mm:ss.
inline QStringList rowsOf(db::Recordset rs) {
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            if (v.isNull()) values << "Null";
            else if (v.typeId() == QMetaType::Double)
                values << QString::number(v.toDouble(), 'g', 10);
            else if (v.typeId() == QMetaType::QDateTime)
                values << v.toDateTime().toString("dd/MM/yyyy hh:mm:ss");
            else values << v.toString();
        }
        rows << values.join('|');
    }
    return rows;
}

}  // namespace ordivo::test
