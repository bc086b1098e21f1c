// Tables, counters and indexes made through the catalogue. A table that is there is taken as
// it stands, whatever its shape; a field or index is found by name alone.
#include "schema/steps/CreaOggetti.h"

#include "schema/steps/StepFrame.h"

#include "platform/db/Database.h"

namespace ordivo::schema {

namespace {

using db::FieldType;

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

// The table must be there: its absence is the engine's error, as the step reads its definition.
void requireTable(db::Database& db, const QString& table)
{
    (void)db.tableDef(table);
}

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
    idTab.unique = true;
    def.indexes = {idTab};
    db.createTable(def);
}

void AggiungiIdContatto(db::Database& db)
{
    const QString table = QStringLiteral("CONTATTI_DITTE");
    requireTable(db, table);
    if (fieldFound(db, table, QStringLiteral("ID_CONTATTO")))
        return;
    addCounterIfMissing(db, "CONTATTI_DITTE", "ID_CONTATTO");
    db.createIndex(table, plainIndex("ID_CONTATTO", {"ID_CONTATTO"}));
}

void CreaIndiceIdFatDettOrd(db::Database& db)
{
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

}  // namespace ordivo::schema
