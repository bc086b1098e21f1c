// The data fixes of the steps that introduced CALC_IVAFABB and STATI.
#include "schema/StepDataFixes.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

#include <algorithm>

namespace ordivo::schema {

void InizializzaCalcIvaFabb(db::Database& main)
{
    for (const char* table : {"FORNIT", "VENDITE", "FATTURE"})
        main.execute(QStringLiteral("UPDATE %1 SET CALC_IVAFABB=CALC_OMAGGI "
                                    "WHERE ISNULL(CALC_IVAFABB)").arg(QLatin1String(table)));
}

void CaricaTabellaStati(db::Database& main)
{
    // The archive's text order ignores case, so spellings differing only in case may come in
    // any order among themselves: ordered here exactly within them, each spelling lands once.
    QStringList found;
    for (db::Recordset clients = main.openRecordset(
             QStringLiteral("SELECT STATO FROM CLIENTI ORDER BY STATO"),
             db::RecordsetType::Snapshot);
         !clients.eof(); clients.moveNext()) {
        const QVariant state = clients.value(0);
        if (!state.isNull() && !state.toString().isEmpty())
            found << state.toString();
    }
    std::stable_sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    main.execute(QStringLiteral("UPDATE STATI SET DESCR=''"));
    db::Recordset states = main.openRecordset(QStringLiteral("SELECT DESCR FROM STATI"));
    QString last;
    for (const QString& text : found) {
        if (text == last)
            continue;
        states.addNew();
        states.setValue(0, text.left(40));
        states.update();
        last = text;
    }
}

}  // namespace ordivo::schema
