// Both run again harmlessly: descriptions already typed are not added, codes already given
// match no description, and deadlines already copied are found in NOTECLI.
#include "schema/steps/ScadenzeAttivita.h"

#include "schema/steps/StepFrame.h"

#include "common/IncrementaCodice.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"

namespace ordivo::schema {

namespace {

// The highest numeric value of the codes as text (12 gives "12"), "00" for an empty table.
QString highestCode(db::Database& db)
{
    // VAL makes the maximum a numeric one: "9" and "12" give 12, where a comparison of texts would
    // put "9" on top.
    const db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT MAX(VAL(COD)) AS VALORE FROM TIPOINT"), db::RecordsetType::Snapshot);
    // An aggregate without GROUP BY returns one row even for an empty table, so emptiness shows as
    // a Null value and not as eof.
    if (rs.eof() || rs.value(0).isNull() || rs.value(0).toString().trimmed().isEmpty())
        return QStringLiteral("00");
    // Fifteen significant digits print a whole number without exponent or decimals; leading zeros
    // are lost, so a top code of "012" comes back as "12".
    return QString::number(rs.value(0).toDouble(), 'g', 15);
}

}  // namespace

void ImportaTipiScadenzaInAttivita(db::Database& db)
{
    if (!tableFound(db, QStringLiteral("TIPISCA")))
        return;
    // The left join keeps the descriptions that have no partner in TIPOINT. The snapshot fixes
    // that set before the first insertion, so the rows added below do not alter the loop.
    db::Recordset fresh = db.openRecordset(
        QStringLiteral("SELECT TIPISCA.DESCR FROM TIPISCA LEFT JOIN TIPOINT ON "
                       "TIPISCA.DESCR=TIPOINT.DESCR WHERE ISNULL(TIPOINT.DESCR)"),
        db::RecordsetType::Snapshot);
    if (fresh.eof())
        return;
    db::Recordset types = db.openRecordset(QStringLiteral("TIPOINT"), db::RecordsetType::Table);
    // The highest code is read once; from then on each new code follows from the previous one, so
    // this loop must be the only writer of TIPOINT while it runs.
    QString code = common::IncrementaCodice(highestCode(db));
    for (; !fresh.eof(); fresh.moveNext()) {
        const QString description = fresh.value(0).toString();
        // A Null description matches nothing in the join and so is selected on each run; it reads
        // as empty here and is dropped.
        if (description.isEmpty())
            continue;  // consumes no code
        types.addNew();
        types.setValue(QStringLiteral("COD"), code);
        types.setValue(QStringLiteral("DESCR"), description);
        types.setValue(QStringLiteral("COSTO_DEF"), 0);
        types.setValue(QStringLiteral("DURATA_U"), QStringLiteral("0"));
        types.setValue(QStringLiteral("DURATA_V"), 0);
        types.update();
        code = common::IncrementaCodice(code);
    }
}

void TrasferisciScadenzeInAttivita(db::Database& db)
{
    if (!tableFound(db, QStringLiteral("SCADENZE")))
        return;
    // Descriptions become codes first. Were the next statement to run before this one, a
    // description that is not itself a code would be overwritten with '000' and its type lost.
    db.execute(QStringLiteral("UPDATE SCADENZE INNER JOIN TIPOINT ON "
                              "SCADENZE.TIPO=TIPOINT.DESCR SET SCADENZE.TIPO=TIPOINT.COD"));
    db.execute(QStringLiteral("UPDATE SCADENZE LEFT JOIN TIPOINT ON SCADENZE.TIPO=TIPOINT.COD "
                              "SET SCADENZE.TIPO='000' WHERE ISNULL(TIPOINT.COD)"));
    // Deadlines with an empty text are copied too.
    const db::TableDef notecli = db.tableDef(QStringLiteral("NOTECLI"));
    const db::Field* field = notecli.field(QStringLiteral("TESTO2"));
    if (!field)
        throw vb::Error(db::err::ItemNotFound);
    // The definition is edited on a copy and handed back whole, so the field's other attributes go
    // back as they were read.
    db::Field testo = *field;
    if (!testo.allowZeroLength) {
        testo.allowZeroLength = true;
        db.alterField(QStringLiteral("NOTECLI"), testo.name, testo);
    }
    // The join compares codes, so it needs both updates done: a deadline of unknown type is looked
    // up as '000', the value an earlier run stored. The aliases COSTO, TESTO2 and STATO carry the
    // names of the NOTECLI columns.
    db.execute(QStringLiteral(
        "INSERT INTO NOTECLI "
        "SELECT SCADENZE.CODCLI,SCADENZE.DATA,SCADENZE.TIPO,SCADENZE.AGENTE,"
        "SCADENZE.IMPORTO AS COSTO,SCADENZE.TESTO AS TESTO2,SCADENZE.PRIORITA,'' AS STATO FROM "
        "SCADENZE LEFT JOIN NOTECLI ON SCADENZE.CODCLI=NOTECLI.CODCLI AND "
        "SCADENZE.DATA=NOTECLI.DATA AND SCADENZE.TIPO=NOTECLI.TIPO WHERE "
        "ISNULL(NOTECLI.CODCLI) AND ISNULL(NOTECLI.DATA) "));
}

}  // namespace ordivo::schema
