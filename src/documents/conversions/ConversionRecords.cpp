// Field-by-field copies of document records.
#include "documents/conversions/ConversionRecords.h"

#include "common/LeggiValoreNumerico.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"

namespace ordivo::documents {

// Copies records through a map keyed by upper-case field name, so two tables match even where
// their names differ in case. valoriRecord takes the snapshot and copiaCampi fills the new row
// from it.
QVariantMap valoriRecord(const db::Recordset& rs) {
    QVariantMap valori;
    for (int i = 0; i < rs.fieldCount(); ++i) valori.insert(rs.field(i).name.toUpper(), rs.value(i));
    return valori;
}

void copiaCampi(const QVariantMap& sorgente, db::Recordset& nuova, const QVariantMap& propri,
                const QSet<QString>& vuoti) {
    for (int i = 0; i < nuova.fieldCount(); ++i) {
        const db::Field& campo = nuova.field(i);
        const QString nome = campo.name.toUpper();
        // Tested first, so a value set by the conversion wins even over an AutoNumber field or a
        // name in vuoti. Fields the source lacks are left untouched.
        if (propri.contains(nome)) nuova.setValue(i, propri.value(nome));
        else if (campo.autoIncrement || vuoti.contains(nome)) continue;
        else if (sorgente.contains(nome)) nuova.setValue(i, sorgente.value(nome));
    }
}

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

float numero0(const QVariant& v) { return common::LeggiValoreNumerico(v, 0); }

}  // namespace ordivo::documents
