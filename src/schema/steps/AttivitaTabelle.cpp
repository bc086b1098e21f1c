/*
 * Recodes the activity types with three-digit codes and moves the client notes from descriptions
 * to those codes, then provides two further tables and the indexes of STORCLI. Each public routine
 * first asks whether its table or index exists, by name alone, so running it again leaves what it
 * finds untouched. The two small builders at the top shape the field and index definitions the
 * routines hand to the database.
 */
#include "schema/steps/AttivitaTabelle.h"

#include "schema/steps/StepFrame.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"

namespace ordivo::schema {

namespace {

db::Field field(const QString& name, db::FieldType type, int size = 0)
{
    db::Field f;
    f.name = name;
    f.type = type;
    f.size = size;
    // Only Text fields get the empty-text permission; the other types leave size at 0.
    f.allowZeroLength = type == db::FieldType::Text;
    return f;
}

db::Index index(const QString& name, const QStringList& fields, bool unique)
{
    db::Index i;
    i.name = name;
    for (const QString& f : fields)
        i.fields.push_back({f, false});
    i.unique = unique;
    return i;
}

}  // namespace

// The KEY index marks the recoding as done. Numbering again after types were added would shift the
// codes the notes already hold, so finding the index ends the routine at once.
void CodificaTipiAttivita(db::Database& db)
{
    const QString types = QStringLiteral("TIPOINT");
    if (indexFound(db, types, QStringLiteral("KEY")))
        return;
    // Where COD refuses the empty text the rows keep their Null.
    db.execute(QStringLiteral("UPDATE TIPOINT SET COD=''"));
    db::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT * FROM TIPOINT ORDER BY DESCR"));
    // The catch-all type 000 must exist before the notes are rewritten, as unmatched notes end on
    // it.
    rs.addNew();
    rs.setValue(QStringLiteral("COD"), QStringLiteral("000"));
    rs.setValue(QStringLiteral("DESCR"), QStringLiteral("Attività sconosciuta"));
    rs.setValue(QStringLiteral("COSTO_DEF"), 0);
    rs.setValue(QStringLiteral("DURATA_V"), 0);
    rs.setValue(QStringLiteral("DURATA_U"), QStringLiteral(""));
    rs.update();
    // Read again so that the loop starts at the first row and follows DESCR order with the new row
    // included; that row is then recognised by its code and skipped.
    rs.requery();
    int counter = 1;
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.value(QStringLiteral("COD")).toString() == QLatin1String("000"))
            continue;
        rs.edit();
        // Types described as A, B and C become 001, 002 and 003. Three is a minimum width, so the
        // type after 999 would get 1000.
        rs.setValue(QStringLiteral("COD"), QStringLiteral("%1").arg(counter++, 3, 10, QChar(u'0')));
        rs.update();
    }
    // A unique index can only come after the numbering, because until then the rows share an empty
    // code.
    db.createIndex(types, index(QStringLiteral("KEY"), {QStringLiteral("COD")}, true));
    // Matches on the description, so it needs the codes already assigned.
    db.execute(QStringLiteral(
        "UPDATE NOTECLI INNER JOIN TIPOINT ON NOTECLI.TIPO=TIPOINT.DESCR SET NOTECLI.TIPO=TIPOINT.COD"));
    // Catches what the join above left: a note whose type is Null or matches no description finds
    // no code and becomes 000. Run first, it would overwrite descriptions that still had a match.
    db.execute(QStringLiteral("UPDATE NOTECLI LEFT JOIN TIPOINT ON NOTECLI.TIPO=TIPOINT.COD "
                              "SET NOTECLI.TIPO='000' WHERE ISNULL(TIPOINT.COD)"));
}

void CreaTabellaImpGreg(db::Database& db)
{
    if (tableFound(db, QStringLiteral("IMPGREG")))
        return;
    db::TableDef def;
    def.name = QStringLiteral("IMPGREG");
    def.fields = {field(QStringLiteral("ID_KEY"), db::FieldType::Long),
                  field(QStringLiteral("RIGA"), db::FieldType::Single)};
    // Twelve groups of three follow the two leading fields, 38 in all, in the order METRO1,
    // ENTRO1, CONS1, METRO2 and so on.
    for (int n = 1; n <= 12; ++n) {
        def.fields.push_back(field(QStringLiteral("METRO%1").arg(n), db::FieldType::Single));
        def.fields.push_back(field(QStringLiteral("ENTRO%1").arg(n), db::FieldType::Date));
        def.fields.push_back(field(QStringLiteral("CONS%1").arg(n), db::FieldType::Date));
    }
    db.createTable(def);
}

void CreaTabellaPianificazioni(db::Database& db)
{
    if (tableFound(db, QStringLiteral("PIANIFICAZIONI")))
        return;
    db::TableDef def;
    def.name = QStringLiteral("PIANIFICAZIONI");
    def.fields = {field(QStringLiteral("COD"), db::FieldType::Text, 10),
                  field(QStringLiteral("TIPO_ATT"), db::FieldType::Text, 10),
                  field(QStringLiteral("DESCR"), db::FieldType::Text, 50),
                  field(QStringLiteral("CODAGE"), db::FieldType::Text, 4),
                  field(QStringLiteral("DATA_INI"), db::FieldType::Date),
                  field(QStringLiteral("DATA_FINE"), db::FieldType::Date),
                  field(QStringLiteral("NOTE"), db::FieldType::Text, 255)};
    // The index is part of the definition, so the table is never without its unique COD.
    def.indexes = {index(QStringLiteral("KEY"), {QStringLiteral("COD")}, true)};
    db.createTable(def);
}

void CreaIndiciStorCli(db::Database& db)
{
    const QString table = QStringLiteral("STORCLI");
    const struct {
        const char* name;
        QStringList fields;
    } kIndexes[] = {{"STORCLI2", {QStringLiteral("codpro"), QStringLiteral("ditta")}},
                    {"codcli", {QStringLiteral("codcli")}}};
    for (const auto& i : kIndexes) {
        // The try sits inside the loop, so an index that fails does not keep the next from being
        // made. Errors of other kinds still reach the caller.
        try {
            if (!indexFound(db, table, QString::fromLatin1(i.name)))
                db.createIndex(table, index(QString::fromLatin1(i.name), i.fields, false));
        } catch (const ordivo::Error&) {
            // a missing table or field: the history goes without this index
        }
    }
}

}  // namespace ordivo::schema
