// The widening family: one table of (step, table, field, width) rows and one routine over it.
#include "schema/steps/Allarga.h"

#include "schema/VersioneDB.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <iterator>

namespace ordivo::schema {

namespace {

// A step that widens several fields repeats its name on each of its rows, as AllargaIban does on
// six. Row order is the order of the work and of the names wideningSteps gives, and a name must
// match exactly what callers pass.
const WideningRow kRows[] = {
    {"AllargaColoreDettOrd", "DETT_ORD", "COLORE", 8},
    {"AllargaModPagFatture", "FATTURE", "MODPAG", 40},
    {"AllargaIban", "FATTURE", "IBAN", 30},
    {"AllargaIban", "VENDITE", "IBAN", 30},
    {"AllargaIban", "AGENTI", "IBAN", 30},
    {"AllargaIban", "AGENZIA", "IBAN", 30},
    {"AllargaIban", "FATTPROV", "IBAN", 30},
    {"AllargaIban", "BANCHE", "IBAN", 30},
    {"AllargaVariante", "DETT_ORD", "VARIANTE", 30},
    {"AllargaVariante", "DETT_FAT", "VARIANTE", 30},
    {"AllargaTipoVarianti", "VARIANTI", "TIPO", 10},
    {"AllargaTipoVarianti", "VARIANTIBASE", "TIPO", 10},
    {"AllargaBic", "FATTPROV", "BIC", 15},
    {"AllargaBic", "BANCHE", "BIC", 15},
    {"AllargaBancaClienti", "CLIENTI", "BANCA", 255},
    {"AllargaTipoPagam", "PAGAM", "TIPO", 40},
    {"AllargaBancaFattProv", "FATTPROV", "BANCA", 100},
    {"AllargaEmailClienti", "CLIENTI", "EMAIL", 200},
    {"AllargaEmailClienti", "CLIENTI", "EMAIL2", 200},
    {"AllargaEmailClienti", "CLIENTI", "PORT", 60},
    {"AllargaAgenziaClienti", "CLIENTI", "AGENZIA", 60},
    {"AllargaEmailInvioTesti", "INVIO_TESTI", "EMAILCLI", 250},
    {"AllargaCciaaAgenzia", "AGENZIA", "CCIAA", 20},
    {"AllargaDescr2", "PRODOTTI", "DESCR2", 100},
    {"AllargaDescr2", "DETT_ORD", "DESCR2", 100},
    {"AllargaDescr2", "DETT_FAT", "DESCR2", 100},
    {"AllargaDescr2", "DETT_MAG", "DESCR2", 100},
    {"AllargaDescr2TmpOrdFat", "TMPORDFAT", "DESCR2", 100},
    {"AllargaRagDestinaz", "DESTINAZ", "RAG", 150},
    {"AllargaDesEseIvaClienti", "CLIENTI", "DESESEIVA", 200},
    {"AllargaIdOrdineCatalogo", "VENDITE", "ID_ZOTSELL", 36},
    {"AllargaDescrFattProv", "FATTPROV", "DESCR3", 255},
    {"AllargaDescrFattProv", "FATTPROV", "DESCR4", 255},
    {"AllargaSpedizCliditt", "CLIDITT", "SPEDIZ", 50},
    {"AllargaEmailDitte", "FORNIT", "EMAIL", 200},
    {"AllargaNaturaEsIva", "CLIENTI", "NATURAESIVA", 4},
    {"AllargaNaturaEsIva", "FATTPROV", "NATURAESIVA", 4},
    {"AllargaNaturaEsIva", "FATTPROV", "NATURAESIVA2", 4},
    {"AllargaNaturaEsIva", "FATTPROV", "NATURAESIVA3", 4},
    {"AllargaNaturaEsIva", "FATTURE", "TIPOESIVA", 4},
    {"AllargaNaturaEsIva", "DETT_FAT", "NATURAESIVA", 4},
};

// The field as the table defines it now; a missing one is the engine's not-found error.
db::Field definedField(db::Database& db, const QString& table, const QString& field)
{
    // The definition stays in a local because found points into it; the field is returned by value
    // so that it outlives the definition.
    const db::TableDef def = db.tableDef(table);
    const db::Field* found = def.field(field);
    if (!found)
        throw db::Error(db::err::ItemNotFound,
            QStringLiteral("Elemento non trovato in questo insieme: %1.%2").arg(table, field));
    return *found;
}

}  // namespace

const WideningRow* wideningRowsBegin()
{
    // Begin and end form a half-open range over the static rows, so the pointers stay valid for
    // the whole run and the end one must not be read.
    return std::begin(kRows);
}

const WideningRow* wideningRowsEnd()
{
    return std::end(kRows);
}

// No transaction spans the rows here: each widening is a change of its own unless the caller holds
// one open. An error at a later row therefore leaves the earlier ones widened, and a second run
// passes over those and goes on.
void EseguiAllargamento(db::Database& db, const QString& step)
{
    bool known = false;
    for (const WideningRow& row : kRows) {
        if (step != QLatin1String(row.step))
            continue;
        // Set before the width is looked at, so a step whose fields are all wide enough still
        // counts as known.
        known = true;
        const QString table = QString::fromLatin1(row.table);
        // A missing table or field must fail here, since AllargaCampoIndicizzato would return
        // without a word. With a width of 30, a Text of 27 is rebuilt and one of 34 is skipped. A
        // Memo is skipped whatever its size, because the widening compares sizes only and would
        // turn it into a Text.
        const db::Field current = definedField(db, table, QString::fromLatin1(row.field));
        // Each field is read afresh: an earlier row of the step may have rebuilt the table.
        if (current.type == db::FieldType::Memo
            || (current.type == db::FieldType::Text && current.size >= row.width))
            continue;  // never narrowed
        AllargaCampoIndicizzato(db, current.name, table, row.width);
    }
    // Checked in debug builds only; elsewhere an unknown name changes nothing and raises no error.
    Q_ASSERT(known);
}

QStringList wideningSteps()
{
    QStringList names;
    for (const WideningRow& row : kRows) {
        const QString name = QString::fromLatin1(row.step);
        // Looked up among all the names so far, not just the previous one, so a step's rows need
        // not be adjacent to give one name.
        if (!names.contains(name))
            names << name;
    }
    return names;
}

}  // namespace ordivo::schema
