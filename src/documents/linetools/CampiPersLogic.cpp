// Custom document fields: settings kept as field properties, duplicate search by parameter.
#include "documents/linetools/CampiPersLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace ordivo::documents {

namespace {

void setText(db::Database& db, const QString& table, const QString& field, const QString& name,
             const QString& value) {
    db.setProperty(table, field, db::Property{name, db::FieldType::Text, value});
}

}  // namespace

// The commit comes after all 60 writes (two tables, ten fields, three properties), so a write that
// throws leaves before reaching it.
void scriviCampiPers(db::Database& db, const CampiPers& campi) {
    db::Transaction tx(db);
    for (const char* table : {"VENDITE", "FATTURE"}) {
        for (int n = 1; n <= 10; ++n) {
            // Fields are numbered from 1 and the array from 0: CAMPO_LIBERO_1 takes campi[0].
            const CampoPers& c = campi[n - 1];
            setText(db, table, campoLibero(n), "NOME", c.NOME);
            setText(db, table, campoLibero(n), "ATTIVO", c.ATTIVO ? "S" : "N");
            setText(db, table, campoLibero(n), "OPZIONI", c.OPZIONI);
        }
    }
    tx.commit();
}

QString descrizioneOpzione(const QString& code) {
    if (code == QLatin1String("1")) return QStringLiteral("Avvisa se duplicato");
    if (code == QLatin1String("2")) return QStringLiteral("Impedisce immissione duplicati");
    // Any other code, the empty one included, reads as no check, in line with verificaDuplicato,
    // which ignores such codes.
    return QStringLiteral("Nessuno");
}

DuplicateVerdict verificaDuplicato(db::Database& db, const DuplicateQuery& q,
                                   const QString& dato) {
    const bool avvisa = q.opzione == QLatin1String("1");
    // The default verdict is accepted and not duplicate, so an empty value or a field without a
    // check passes with no query.
    if ((!avvisa && q.opzione != QLatin1String("2")) || dato.isEmpty()) return {};
    // Table and field come from the control's own set-up; the value goes in as a parameter.
    QString sql = "SELECT ID_KEY FROM " + q.table + " WHERE " + q.field + "=?";
    QVariantList params{dato};
    if (!q.filtro.isEmpty()) sql += " AND " + q.filtro;
    // A stored document would otherwise find its own row and report itself as a duplicate. The key
    // is appended after dato, matching the order of the ? marks.
    if (!q.idKey.isNull() && q.idKey.isValid() && !q.nuovoInserimento) {
        sql += " AND ID_KEY<>?";
        params << q.idKey;
    }
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, params);
    if (rs.eof()) return {};
    // One row is enough. Option 1 gives accepted and duplicate, a warning only; option 2 gives
    // refused and duplicate.
    return {avvisa, true};
}

QString messaggioDuplicato(const QString& dato, const QString& caption) {
    return "Attenzione il valore [ " + dato + QString::fromUtf8(" ] risulta essere già immesso ") +
           "per il campo <" + caption + ">";
}

}  // namespace ordivo::documents
