// Reading and writing a due date's amounts the same way in every due-date routine.
#pragma once

#include "common/ArrotondaValore.h"
#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::accounts::campi {

// A field's number, 0 when empty.
inline double num(const db::Recordset& rs, const QString& campo) {
    return common::readNumberExact(rs.value(campo), 0);
}
inline double num(const db::Recordset& rs, const char* campo) {
    return num(rs, QString::fromLatin1(campo));
}
inline double cent(double v) { return common::ArrotondaValore(v, 2); }

// The due date with that IDPAG, every field, ready to edit.
inline db::Recordset scadenza(db::Database& db, int idPag) {
    return db.openRecordset(QStringLiteral("SELECT * FROM PAGAM WHERE IDPAG=?"),
                            db::RecordsetType::Dynaset, {idPag});
}

}  // namespace ordivo::accounts::campi
