// The data fixes of the steps that introduced CALC_IVAFABB and STATI.
#include "schema/StepDataFixes.h"

#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::schema {

void InizializzaCalcIvaFabb(db::Database& main)
{
    for (const char* table : {"FORNIT", "VENDITE", "FATTURE"})
        main.execute(QStringLiteral("UPDATE %1 SET CALC_IVAFABB=CALC_OMAGGI "
                                    "WHERE ISNULL(CALC_IVAFABB)").arg(QLatin1String(table)));
}

void CaricaTabellaStati()
{
    db::Database main = db::Database::open(mainArchivePath());
    db::Recordset clients = main.openRecordset(QStringLiteral(
        "SELECT STATO FROM CLIENTI ORDER BY STATO"));
    main.execute(QStringLiteral("UPDATE STATI SET DESCR=''"));
    db::Recordset states = main.openRecordset(QStringLiteral("SELECT DESCR FROM STATI"));
    QString last;
    for (; !clients.eof(); clients.moveNext()) {
        const QVariant state = clients.value(0);
        if (state.isNull())
            continue;
        const QString text = state.toString();
        if (text.isEmpty() || text == last)
            continue;
        states.addNew();
        states.setValue(0, text.left(40));
        states.update();
        last = text;
    }
}

}  // namespace ordivo::schema
