// The order-row table the database benchmarks write and read, on either back end.
#pragma once

#include "platform/db/TableDef.h"

#include <QString>

namespace ordivo::bench {

constexpr int kRows = 100000;
constexpr int kLookups = 10000;

inline QString code(int i) { return QString("P%1").arg(i, 6, 10, QChar('0')); }

inline db::Field field(const char* name, db::FieldType type, int size = 0) {
    db::Field f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.allowZeroLength = true;
    return f;
}

// Order rows as the order-entry tables hold them: ten fields, keyed by header and row number.
inline db::TableDef orderRows() {
    using T = db::FieldType;
    db::TableDef def;
    def.name = "DETT_ORD";
    def.fields = {field("ID_KEY", T::Long),      field("RIGA", T::Long),
                  field("CODCLI", T::Text, 8),   field("CODPRO", T::Text, 30),
                  field("DESCR", T::Text, 60),   field("QTA", T::Double),
                  field("PREZZO", T::Currency),  field("SCONTO", T::Single),
                  field("DATA", T::Date),        field("EVASO", T::Boolean)};
    def.indexes = {db::Index{"PrimaryKey", {{"ID_KEY", false}, {"RIGA", false}}, true, true,
                             false, true},
                   db::Index{"CODPRO", {{"CODPRO", false}}, false, false, false, false}};
    return def;
}

}  // namespace ordivo::bench
