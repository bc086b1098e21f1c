// A counter for the promotions' client rules, on the table rebuild of the database layer.
#include "schema/steps/ContatoreRegolePromo.h"

#include "schema/ArchiveBuilder.h"
#include "schema/SchemaDefinition.h"
#include "schema/UpgradeRun.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace ordivo::schema {

namespace {

const QString kTable = QStringLiteral("PROMO_CLIENTI");
const QString kRelation = QStringLiteral("DEF_CLI");
constexpr int kRulesNamed = 20;  // in the closing message; the others are counted

// The name and the required flag are not compared: the caller has already matched the index by
// name. The order of the fields counts, so an index on A, B is not the same as one on B, A.
bool sameIndex(const db::Index& a, const db::Index& b)
{
    // Equal field counts are settled first, so the loop can use one position for both lists.
    if (a.primary != b.primary || a.unique != b.unique || a.ignoreNulls != b.ignoreNulls
        || a.fields.size() != b.fields.size())
        return false;
    for (size_t i = 0; i < a.fields.size(); ++i)
        if (a.fields[i].name.compare(b.fields[i].name, Qt::CaseInsensitive) != 0
            || a.fields[i].descending != b.fields[i].descending)
            return false;
    return true;
}

void makeCounter(db::Database& db)
{
    const db::TableDef def = db.tableDef(kTable);
    const db::Field* idrec = def.field(QStringLiteral("IDREC"));
    if (!idrec)
        throw db::Error(db::err::ItemNotFound,
                        QStringLiteral("Elemento non trovato in questo insieme: 'IDREC'."));
    // A field that counts already ends the work here, so a repeated run does not rebuild the
    // table.
    if (idrec->autoIncrement)
        return;
    // The new definition starts as a copy of the stored one, so whatever is not set below carries
    // over.
    db::Field counter = *idrec;
    counter.type = db::FieldType::Long;
    counter.autoIncrement = true;
    // The engine numbers this field itself, so a required flag or default left from the old
    // definition has no use on it.
    counter.required = false;
    counter.defaultValue = {};
    db.alterField(kTable, idrec->name, counter);
}

// The two indexes as defined; one of that name made otherwise is made again.
void makeIndexes(db::Database& db, const db::TableDef& defined)
{
    // Only indexes named in the definition are looked at; others on the table stay untouched.
    for (const db::Index& want : defined.indexes) {
        const std::optional<db::Index> have = db.findIndex(kTable, want.name);
        if (have && sameIndex(*have, want))
            continue;
        // The old index has to go first, since the new one takes its name.
        if (have)
            db.dropIndex(kTable, have->name);
        db.createIndex(kTable, want);
    }
}

// The name alone is compared, without regard to case; which tables the relation joins is not
// checked.
bool hasRelation(db::Database& db)
{
    const std::vector<db::Relation> all = db.relations();
    return std::any_of(all.begin(), all.end(), [](const db::Relation& r) {
        return r.name.compare(kRelation, Qt::CaseInsensitive) == 0;
    });
}

// Rules naming a promotion the archive lacks, as "IDREC (code)".
QStringList rulesWithoutPromotion(db::Database& db)
{
    // Rules with a Null code are left out: they name no promotion, and a relation does not hold
    // Null against a row.
    QStringList rules;
    for (db::Recordset rs = db.openRecordset(
             QStringLiteral("SELECT IDREC, CODICE_PROMO FROM PROMO_CLIENTI "
                            "WHERE NOT ISNULL(CODICE_PROMO) AND CODICE_PROMO NOT IN "
                            "(SELECT CODICE FROM PROMO_DEFINIZIONI) ORDER BY IDREC"),
             db::RecordsetType::Snapshot);
         !rs.eof(); rs.moveNext())
        rules << QStringLiteral("%1 (%2)").arg(rs.value(0).toString(), rs.value(1).toString());
    return rules;
}

void makeRelation(UpgradeRun& run)
{
    db::Database& db = run.dbPrincipale();
    if (hasRelation(db))
        return;
    // The engine refuses a relation that existing rows break, so those rows are looked for before
    // it is tried.
    const QStringList orphans = rulesWithoutPromotion(db);
    if (orphans.isEmpty()) {
        // The relation comes from the schema's own definition, so its fields and cascades are not
        // repeated here. The name is turned into text by pointer and length, with no reliance on a
        // closing zero.
        for (const RelationSpec& spec : relations())
            if (kRelation.compare(QLatin1String(spec.name.data(), qsizetype(spec.name.size())),
                                  Qt::CaseInsensitive) == 0)
                db.createRelation(toRelation(spec));
        return;
    }
    QString named = orphans.mid(0, kRulesNamed).join(QStringLiteral(", "));
    // With 23 such rules, 20 are named and " e altre 3" follows; with exactly 20, nothing is
    // added.
    if (orphans.size() > kRulesNamed)
        named += QStringLiteral(" e altre %1").arg(orphans.size() - kRulesNamed);
    // A note is left rather than an error thrown, so the counter and indexes made before it stand.
    // As DEF_CLI is still missing, another call would try again.
    run.addNote(QStringLiteral("Le regole clienti delle promozioni %1 (IDREC e codice) non hanno "
                               "la loro promozione: la relazione DEF_CLI tra PROMO_DEFINIZIONI e "
                               "PROMO_CLIENTI non è stata creata; le regole restano come sono.")
                    .arg(named));
}

}  // namespace

void ContatoreRegolePromo(UpgradeRun& run)
{
    db::Database& db = run.dbPrincipale();
    makeCounter(db);
    // The indexes follow the rebuild, so they are compared with what the table holds after it.
    // PROMO_CLIENTI must stay in the schema definition, as its entry is used here directly.
    makeIndexes(db, toTableDef(*findTable("PROMO_CLIENTI")));
    makeRelation(run);
}

}  // namespace ordivo::schema
