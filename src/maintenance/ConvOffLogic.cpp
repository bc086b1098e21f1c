// Rows and headers are matched inside one statement, on the values themselves: no criterion
// is built from a code and no date goes through the machine's date text.
#include "maintenance/ConvOffLogic.h"

#include "schema/ArchiveBuilder.h"
#include "schema/SchemaDefinition.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

namespace ordivo::maintenance {

namespace {

#define TESTATA                                                                               \
    "FROM VENDITE AS V WHERE V.CODCLI = DETT_ORD.CODCLI AND V.NUMORD = DETT_ORD.NUMORD "     \
    "AND V.DATA = DETT_ORD.DATA"

// StrComp with 0 compares exactly: "OFFERTA" is no offer.
const QString kTipo = QStringLiteral(
    "UPDATE DETT_ORD SET LIB3 = IIf(StrComp(Nz((SELECT TOP 1 V.TIPODEP " TESTATA
    " ORDER BY V.ID_KEY DESC), ''), 'Offerta', 0) = 0, 'Offerta', 'Ordine') "
    "WHERE EXISTS (SELECT * " TESTATA ")");

#undef TESTATA

void tell(const AvanzamentoConvOff& avanzamento, int percento)
{
    if (avanzamento)
        avanzamento(percento);
}

}  // namespace

void RicreaIndiceNumord(db::Database& db)
{
    const schema::TableSpec* spec = schema::findTable("DETT_ORD");
    Q_ASSERT(spec);
    const db::TableDef def = schema::toTableDef(*spec);
    for (const db::Index& index : def.indexes) {
        if (index.name.compare(QLatin1String("NUMORD"), Qt::CaseInsensitive) != 0)
            continue;
        if (db.findIndex(QStringLiteral("DETT_ORD"), QStringLiteral("Numord")))
            db.dropIndex(QStringLiteral("DETT_ORD"), QStringLiteral("Numord"));
        db.createIndex(QStringLiteral("DETT_ORD"), index);
    }
}

bool EseguiConvOff(db::Database& db, const AvanzamentoConvOff& avanzamento)
{
    if (db.heldByOthers())
        return false;
    tell(avanzamento, 0);
    db::Transaction tx(db);
    db.execute(kTipo, db::ExecuteMode::FailOnError);
    tell(avanzamento, 50);
    RicreaIndiceNumord(db);
    tx.commit();
    tell(avanzamento, 100);
    return true;
}

}  // namespace ordivo::maintenance
