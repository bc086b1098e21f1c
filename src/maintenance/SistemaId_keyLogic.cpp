// The counter is raised through the layer in one step: the old loop used up one number per
// pass, with no bound on the passes.
#include "maintenance/SistemaId_keyLogic.h"

#include "common/AggiornaStatoOrdine.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace ordivo::maintenance {

void SistemaIdKey(db::Database& db, const QString& Tabella)
{
    // The catalogue's own name: the table is checked before it reaches the statement.
    const QString tabella = db.tableDef(Tabella).name;
    db::Transaction tx(db);
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT Max(ID_KEY) FROM [%1]").arg(tabella), db::RecordsetType::Snapshot);
    const QVariant massimo = rs.value(0);
    rs.close();
    if (massimo.isNull())
        return;
    db.useCounterNumber(tabella, QStringLiteral("ID_KEY"), massimo.toLongLong() + 2);
    tx.commit();
}

void EseguiSistemaIdKey(db::Database& db, const SceltaSistemaIdKey& scelta)
{
    if (scelta.Vendite)
        SistemaIdKey(db, QStringLiteral("VENDITE"));
    if (scelta.Fatture)
        SistemaIdKey(db, QStringLiteral("FATTURE"));
}

void EseguiPulisciInattivo(db::Database& db)
{
    db::Transaction tx(db);
    common::AzzeraInattiviNulli(db);
    tx.commit();
}

}  // namespace ordivo::maintenance
