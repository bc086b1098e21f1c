// Column changes. A table missing ends the step with the engine's error; inside the block's
// transaction the fields changed before it are undone with it.
#include "schema/steps/ModificaColonne.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"

namespace ordivo::schema {

namespace {

void allowEmptyTexts(db::Database& db, const QString& table)
{
    const db::TableDef def = db.tableDef(table);
    for (const db::Field& field : def.fields) {
        const bool text = field.type == db::FieldType::Text || field.type == db::FieldType::Memo;
        if (!text || field.allowZeroLength)
            continue;  // set already: a change would rebuild the table for nothing
        db::Field changed = field;
        changed.allowZeroLength = true;
        db.alterField(table, field.name, changed);
    }
}

}  // namespace

void ModificaTipoColonna(db::Database& db, const QString& table, const QString& field,
                         const QString& type)
{
    // A field the table lacks is the engine's not-found error, before any statement runs.
    if (!db.tableDef(table).field(field))
        throw db::Error(db::err::ItemNotFound,
            QStringLiteral("Elemento non trovato in questo insieme: '%1'.").arg(field));
    db.execute(QStringLiteral("ALTER TABLE [%1] ALTER COLUMN [%2] %3").arg(table, field, type),
               db::ExecuteMode::FailOnError);
}

void ConsentiTestiVuotiVarianti(db::Database& db)
{
    allowEmptyTexts(db, QStringLiteral("VARIANTI"));
    allowEmptyTexts(db, QStringLiteral("VARIANTIBASE"));
}

void ConsentiTestiVuotiVendite(db::Database& db)
{
    allowEmptyTexts(db, QStringLiteral("VENDITE"));
}

void ConsentiTestiVuoti(db::Database& db)
{
    for (const QString& table : db.tableNames())
        allowEmptyTexts(db, table);
}

}  // namespace ordivo::schema
