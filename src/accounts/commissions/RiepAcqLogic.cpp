// Purchases by town, without windows.
#include "accounts/commissions/RiepAcqLogic.h"

#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::accounts {

namespace {

// Reads the client towns for the window's list and builds the report selection from a period and a
// town. Dates enter the formula as year, month, day, so 5 March 2024 becomes DATE(2024,3,5)
// whatever the regional settings.
QString dataFormula(const QDate& d) {
    return QStringLiteral("DATE(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
}

}  // namespace

QStringList LeggiLocalitaClienti(db::Database& db) {
    // The empty town is put in by hand and the query leaves empty ones out, so it appears exactly
    // once.
    QStringList localita{QString()};
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT DISTINCT LOC FROM CLIENTI WHERE LOC <> '' ORDER BY LOC"),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) localita << rs.value(0).toString();
    return localita;
}

QString SelezioneRiepilogoAcquisti(const QDate& dal, const QDate& al, const QString& localita) {
    const QString citta =
        localita.isEmpty()
            ? QStringLiteral("(IsNull({CLIENTI.LOC}) OR {CLIENTI.LOC}='')")
            : QStringLiteral("{CLIENTI.LOC}=") + common::FormulaTextLiteral(localita);
    return QStringLiteral("{DETT_FAT.DATA} >= ") + dataFormula(dal) +
           QStringLiteral(" AND {DETT_FAT.DATA} <= ") + dataFormula(al) + QStringLiteral(" AND ") +
           citta;
}

}  // namespace ordivo::accounts
