// Tables, counters and indexes made through the catalogue. A table that is there is taken as
// it stands, whatever its shape; a field or index is found by name alone.
#include "schema/steps/CreaOggetti.h"

#include "schema/steps/StepFrame.h"

#include "platform/db/Database.h"
#include "platform/vb/Error.h"

#include <functional>

namespace ordivo::schema {

namespace {

using db::FieldType;

// Text made here accepts the empty text; newField takes that back for kind 'T'.
db::Field textField(const char* name, int size)
{
    db::Field f;
    f.name = QString::fromLatin1(name);
    f.type = FieldType::Text;
    f.size = size;
    f.allowZeroLength = true;
    return f;
}

db::Field plainField(const char* name, FieldType type)
{
    db::Field f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    return f;
}

// The index is neither unique nor primary unless the caller sets those flags afterwards. With
// ignoreNulls, rows whose key is Null are left out of it, which suits links that many rows leave
// unfilled.
db::Index plainIndex(const char* name, std::initializer_list<const char*> fields,
                     bool ignoreNulls = false)
{
    db::Index index;
    index.name = QString::fromLatin1(name);
    for (const char* f : fields)
        index.fields.push_back({QString::fromLatin1(f), false});
    index.ignoreNulls = ignoreNulls;
    return index;
}

// One field of a table made whole by its step: T text (refusing the empty text), E text
// accepting it, D date, B yes/no, S single, L long, C counter.
struct NewField {
    const char* name;
    char kind;
    // Read for kinds T and E only, so the other kinds leave it out.
    int size = 0;
};

db::Field newField(const NewField& spec)
{
    switch (spec.kind) {
    case 'T':
    case 'E': {
        db::Field f = textField(spec.name, spec.size);
        // The one difference between the two text kinds: {"DESCR", 'T', 50} refuses the empty
        // text, {"NOTE", 'E', 255} takes it.
        f.allowZeroLength = spec.kind == 'E';
        return f;
    }
    case 'D': return plainField(spec.name, FieldType::Date);
    case 'B': return plainField(spec.name, FieldType::Boolean);
    case 'S': return plainField(spec.name, FieldType::Single);
    case 'C': {
        db::Field f = plainField(spec.name, FieldType::Long);
        f.autoIncrement = true;
        return f;
    }
    // 'L' arrives here, and so does any letter without a case above: a new kind needs its own
    // case, or it becomes a Long.
    default: return plainField(spec.name, FieldType::Long);
    }
}

// The index takes the name of its single field: primaryIndex("COD") is an index COD on COD. A key
// of several fields cannot be made with it.
db::Index primaryIndex(const char* name)
{
    db::Index index = plainIndex(name, {name});
    index.primary = true;
    index.unique = true;
    index.required = true;
    return index;
}

// The table is made when a lookup by name fails; one that is there is kept whatever its shape.
void createIfMissing(db::Database& db, const char* name, std::initializer_list<NewField> fields,
                     std::vector<db::Index> indexes,
                     const std::function<void(db::TableDef&)>& adjust = {})
{
    const QString table = QString::fromLatin1(name);
    if (tableFound(db, table))
        return;
    db::TableDef def;
    def.name = table;
    for (const NewField& f : fields)
        def.fields.push_back(newField(f));
    def.indexes = std::move(indexes);
    // The change is made once fields and indexes are in the definition and before the table
    // exists, so it can reach a field by name and set what NewField has no place for.
    if (adjust)
        adjust(def);
    db.createTable(def);
}

// The table must be there: its absence is the engine's error, as the step reads its definition.
void requireTable(db::Database& db, const QString& table)
{
    (void)db.tableDef(table);
}

// The table is required before the field is looked up, so a missing table is reported as such and
// not taken for a missing field. AggiungiCampoContatore is the variant that puts up with a missing
// table.
void addCounterIfMissing(db::Database& db, const char* tableName, const char* fieldName)
{
    const QString table = QString::fromLatin1(tableName);
    requireTable(db, table);
    if (fieldFound(db, table, QString::fromLatin1(fieldName)))
        return;
    db::Field counter = plainField(fieldName, FieldType::Long);
    counter.autoIncrement = true;  // the rows already there are numbered in their stored order
    db.addField(table, counter);
}

// An index found by name is kept even if it covers other fields; nothing here compares or remakes
// it.
void addIndexIfMissing(db::Database& db, const char* tableName, const db::Index& index)
{
    const QString table = QString::fromLatin1(tableName);
    requireTable(db, table);
    if (!indexFound(db, table, index.name))
        db.createIndex(table, index);
}

}  // namespace

void AggiungiIdRigaFattProv(db::Database& db)
{
    addCounterIfMissing(db, "FATTPROV", "ID_RIGA");
}

// The indexed field must exist already, so AggiungiIdRigaFattProv has to run before this step.
void CreaIndiceIdRigaFattProv(db::Database& db)
{
    addIndexIfMissing(db, "FATTPROV", plainIndex("ID_RIGA", {"ID_RIGA"}));
}

void CreaTabellaRegole(db::Database& db)
{
    if (tableFound(db, QStringLiteral("REGOLE")))
        return;
    db::TableDef def;
    def.name = QStringLiteral("REGOLE");
    def.fields = {textField("COD_DITTA", 8), textField("COD_CLIENTE", 8),
        textField("COD_LINEA", 3), textField("COD_PRODOTTO", 30),
        plainField("TRASPORTO_PERC", FieldType::Single), plainField("PROVV_AGZ", FieldType::Single),
        plainField("PROVV_AGE", FieldType::Single), plainField("SC1", FieldType::Single),
        plainField("SC2", FieldType::Single), plainField("SC3", FieldType::Single),
        plainField("SC4", FieldType::Single), plainField("SC5", FieldType::Single)};
    // IDSEL is not unique, so several rules may share the same four codes. The field order
    // matters: the index helps a search by firm, or by firm and client, but not one by product
    // alone.
    def.indexes = {
        plainIndex("IDSEL", {"COD_DITTA", "COD_CLIENTE", "COD_LINEA", "COD_PRODOTTO"})};
    db.createTable(def);
}

void CreaTabellaTipiProdotto(db::Database& db)
{
    if (tableFound(db, QStringLiteral("TIPI_PRODOTTO")))
        return;
    db::TableDef def;
    def.name = QStringLiteral("TIPI_PRODOTTO");
    def.fields = {textField("COD", 10), textField("DESCR", 50)};
    db::Index idTab = plainIndex("ID_TAB", {"COD"});
    // Unique but not primary, unlike the COD index of PROMO_DINAMICHE: two types cannot share a
    // code.
    idTab.unique = true;
    def.indexes = {idTab};
    db.createTable(def);
}

void AggiungiIdContatto(db::Database& db)
{
    const QString table = QStringLiteral("CONTATTI_DITTE");
    requireTable(db, table);
    // The field stands for the index as well: where ID_CONTATTO is there, the function leaves
    // without looking for the index.
    if (fieldFound(db, table, QStringLiteral("ID_CONTATTO")))
        return;
    // The counter comes first because the index is built on it. The checks inside the call repeat
    // those above and pass.
    addCounterIfMissing(db, "CONTATTI_DITTE", "ID_CONTATTO");
    db.createIndex(table, plainIndex("ID_CONTATTO", {"ID_CONTATTO"}));
}

void CreaIndiceIdFatDettOrd(db::Database& db)
{
    // The index and its field have different names: the lookup goes by ID_FATTURE, the key is
    // ID_FAT. Rows with no ID_FAT stay out of the index.
    addIndexIfMissing(db, "DETT_ORD", plainIndex("ID_FATTURE", {"ID_FAT"}, true));
}

void CreaIndiceCodCliNoteCli(db::Database& db)
{
    addIndexIfMissing(db, "NOTECLI", plainIndex("ID_CLIENTE", {"CODCLI"}, true));
}

void CreaIndiceIdOrdDettFat(db::Database& db)
{
    addIndexIfMissing(db, "DETT_FAT", plainIndex("ID_ORDINI", {"ID_ORD"}, true));
}

void CreaTabellaPromoDinamiche(db::Database& db)
{
    createIfMissing(db, "PROMO_DINAMICHE", {{"COD", 'T', 10}, {"DESCR", 'T', 50}},
                    {primaryIndex("COD")});
}

void CreaTabellaPromoDefinizioni(db::Database& db)
{
    createIfMissing(db, "PROMO_DEFINIZIONI",
                    {{"CODICE", 'T', 10}, {"DESCR", 'T', 255}, {"DINAMICA", 'E', 10},
                     {"NOTE", 'E', 255}, {"SI_DATA_INI", 'D'}, {"SI_DATA_FINE", 'D'},
                     {"SI_DATA_INI_EXTRA", 'D'}, {"SI_DATA_FINE_EXTRA", 'D'}, {"SO_DATA_INI", 'D'},
                     {"SO_DATA_FINE", 'D'}, {"FLAG_CUMULA_SCONTI", 'B'}, {"CODAGE", 'E', 4},
                     {"CODAGZ", 'E', 4}},
                    {primaryIndex("CODICE")}, [](db::TableDef& def) {
                        // The default is given as text, which the engine reads as an expression.
                        // The field is fetched by name and used at once, so this name must match
                        // the one in the list above.
                        def.field(QStringLiteral("FLAG_CUMULA_SCONTI"))->defaultValue =
                            QStringLiteral("False");
                    });
}

// IDREC is a counter from the start here, so ContatoreRegolePromo has no field to convert in a
// table made by this step. CODICE_PROMO has the same size, 10, as the CODICE it refers to.
void CreaTabellaPromoClienti(db::Database& db)
{
    createIfMissing(db, "PROMO_CLIENTI",
                    {{"CODICE_PROMO", 'T', 10}, {"TIPO_REGOLA", 'E', 10}, {"COD1", 'E', 60},
                     {"COD2", 'E', 60}, {"IDREC", 'C'}},
                    {plainIndex("CODICE_PROMO", {"CODICE_PROMO"}), plainIndex("IDREC", {"IDREC"})});
}

// CODICE_PROMO is indexed without being unique, since one promotion can have many product rows;
// IDREC numbers the single row.
void CreaTabellaPromoProdotti(db::Database& db)
{
    createIfMissing(db, "PROMO_PRODOTTI",
                    {{"CODICE_PROMO", 'T', 10}, {"TIPO_REGOLA", 'E', 10}, {"COD1", 'E', 60},
                     {"COD2", 'E', 60}, {"SC1", 'S'}, {"SC2", 'S'}, {"SC3", 'S'},
                     {"SC1_EXTRA", 'S'}, {"SC2_EXTRA", 'S'}, {"SC3_EXTRA", 'S'},
                     {"SC_MERCE_BASE", 'S'}, {"SC_MERCE_OMAGGI", 'S'}, {"P_NETTO", 'S'},
                     {"IDREC", 'C'}},
                    {plainIndex("CODICE_PROMO", {"CODICE_PROMO"}), plainIndex("IDREC", {"IDREC"})});
}

// DEF_PROD is made only beside DEF_CLI: an archive with DEF_CLI alone keeps lacking it.
void CreaRelazioniPromo(db::Database& db)
{
    try {
        for (const db::Relation& r : db.relations())
            if (r.name.compare(QLatin1String("DEF_CLI"), Qt::CaseInsensitive) == 0)
                return;
    } catch (const ordivo::Error&) {
        // an unreadable list of relations counts as one without DEF_CLI
    }
    // Both rule tables and PROMO_DEFINIZIONI must exist by now. These calls stand outside the try
    // above, so a relation that cannot be made is an error for the caller.
    for (const char* name : {"DEF_CLI", "DEF_PROD"}) {
        db::Relation relation;
        relation.name = QString::fromLatin1(name);
        relation.table = QStringLiteral("PROMO_DEFINIZIONI");
        // The names are plain character pointers, so their text is compared and not their
        // addresses.
        relation.foreignTable = qstrcmp(name, "DEF_CLI") == 0 ? QStringLiteral("PROMO_CLIENTI")
                                                              : QStringLiteral("PROMO_PRODOTTI");
        relation.fields = {{QStringLiteral("CODICE"), QStringLiteral("CODICE_PROMO")}};
        // Renaming promotion A1 to B2 rewrites CODICE_PROMO in its rules, and deleting a promotion
        // deletes its client and product rows with it.
        relation.cascadeUpdate = true;
        relation.cascadeDelete = true;
        db.createRelation(relation);
    }
}

// The index KEY spans the six key fields in order, so a search gains from it only when it starts
// from KEY1. None of the three indexes is unique: a client, a firm or a set of keys may have
// several documents.
void CreaTabellaLinkDocumenti(db::Database& db)
{
    createIfMissing(db, "LINK_DOCUMENTI",
                    {{"ID_LINK", 'C'}, {"DATA", 'D'}, {"TITOLO", 'E', 255}, {"CODCLI", 'E', 10},
                     {"CODDIT", 'E', 10}, {"TIPO", 'E', 50}, {"NOME_FILE", 'E', 255},
                     {"PATH", 'E', 255}, {"CATEGORIA", 'E', 30}, {"KEY1", 'E', 50},
                     {"KEY2", 'E', 50}, {"KEY3", 'E', 50}, {"KEY4", 'E', 50}, {"KEY5", 'E', 50},
                     {"KEY6", 'E', 50}},
                    {plainIndex("CODCLI", {"CODCLI"}), plainIndex("CODDIT", {"CODDIT"}),
                     plainIndex("KEY", {"KEY1", "KEY2", "KEY3", "KEY4", "KEY5", "KEY6"})});
}

// Only the counter ID is unique; the same bank details may be entered twice. ABI and CAB are text,
// so a code such as 01234 keeps its leading zero.
void CreaTabellaBanche(db::Database& db)
{
    createIfMissing(db, "BANCHE",
                    {{"ID", 'C'}, {"BANCA", 'E', 50}, {"AGENZIA", 'E', 50}, {"ABI", 'E', 10},
                     {"CAB", 'E', 10}, {"CIN", 'E', 3}, {"CC", 'E', 50}, {"PREDEFINITA", 'E', 1},
                     {"TIPO", 'E', 3}, {"CODICE", 'E', 10}},
                    {primaryIndex("ID")});
}

void AggiungiCampoContatore(db::Database& db, const QString& table, const QString& field)
{
    // The lookup and the addition share one handler, so an ordivo::Error from either ends the
    // function quietly. A caller that depends on the field has to look for it afterwards.
    try {
        if (fieldFound(db, table, field))
            return;
        db::Field counter;
        counter.name = field;
        counter.type = FieldType::Long;
        counter.autoIncrement = true;  // the rows already there are numbered in stored order
        db.addField(table, counter);
    } catch (const ordivo::Error&) {
        // a missing table: nothing to number
    }
}

}  // namespace ordivo::schema
