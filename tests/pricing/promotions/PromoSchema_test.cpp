// The four promotion tables as a new archive holds them: fields, keys, and the relations that
// take a promotion's rules along when it is renamed or deleted.
#include "PromoTestArchive.h"

#include "support/QStringPrinter.h"

#include "platform/db/FieldType.h"
#include "platform/db/Relation.h"

#include <gtest/gtest.h>

namespace ordivo::pricing {
namespace {

using db::FieldType;

// One expected column of a new archive. The type is compared exactly, the width only when size is
// not 0. A text column entered with 0 would therefore pass at whatever width it has.
struct FieldCase {
    const char* table;
    const char* field;
    FieldType type;
    int size;  // text width; 0 for other types
};

// Besides the promotion tables the list covers the PROMO_ columns of DETT_ORD, the order rows. A
// column that is in the archive but not here goes unnoticed, except in PROMO_CLIENTI, whose total
// is checked in the test below.
const FieldCase kFields[] = {
    {"PROMO_DINAMICHE", "COD", FieldType::Text, 10},
    {"PROMO_DINAMICHE", "DESCR", FieldType::Text, 50},
    {"PROMO_DEFINIZIONI", "CODICE", FieldType::Text, 10},
    {"PROMO_DEFINIZIONI", "DESCR", FieldType::Text, 255},
    {"PROMO_DEFINIZIONI", "DINAMICA", FieldType::Text, 10},
    {"PROMO_DEFINIZIONI", "NOTE", FieldType::Text, 255},
    {"PROMO_DEFINIZIONI", "CODAGE", FieldType::Text, 4},
    {"PROMO_DEFINIZIONI", "CODAGZ", FieldType::Text, 4},
    {"PROMO_DEFINIZIONI", "FLAG_CUMULA_SCONTI", FieldType::Boolean, 0},
    {"PROMO_DEFINIZIONI", "GG_TOLLERANZA", FieldType::Integer, 0},
    {"PROMO_DEFINIZIONI", "SI_DATA_INI", FieldType::Date, 0},
    {"PROMO_DEFINIZIONI", "SI_DATA_FINE", FieldType::Date, 0},
    {"PROMO_DEFINIZIONI", "SI_DATA_INI_EXTRA", FieldType::Date, 0},
    {"PROMO_DEFINIZIONI", "SI_DATA_FINE_EXTRA", FieldType::Date, 0},
    {"PROMO_DEFINIZIONI", "SO_DATA_INI", FieldType::Date, 0},
    {"PROMO_DEFINIZIONI", "SO_DATA_FINE", FieldType::Date, 0},
    {"PROMO_DEFINIZIONI", "CONSEGNA_DATA_INI", FieldType::Date, 0},
    {"PROMO_DEFINIZIONI", "CONSEGNA_DATA_FINE", FieldType::Date, 0},
    {"PROMO_DEFINIZIONI", "DATARIFPROMO", FieldType::Date, 0},
    {"PROMO_CLIENTI", "CODICE_PROMO", FieldType::Text, 10},
    {"PROMO_CLIENTI", "TIPO_REGOLA", FieldType::Text, 10},
    {"PROMO_CLIENTI", "COD1", FieldType::Text, 60},
    {"PROMO_CLIENTI", "COD2", FieldType::Text, 60},
    {"PROMO_CLIENTI", "IDREC", FieldType::Long, 0},
    {"PROMO_PRODOTTI", "CODICE_PROMO", FieldType::Text, 10},
    {"PROMO_PRODOTTI", "TIPO_REGOLA", FieldType::Text, 10},
    {"PROMO_PRODOTTI", "COD1", FieldType::Text, 60},
    {"PROMO_PRODOTTI", "COD2", FieldType::Text, 60},
    {"PROMO_PRODOTTI", "SC1", FieldType::Single, 0},
    {"PROMO_PRODOTTI", "SC2", FieldType::Single, 0},
    {"PROMO_PRODOTTI", "SC3", FieldType::Single, 0},
    {"PROMO_PRODOTTI", "SC1_EXTRA", FieldType::Single, 0},
    {"PROMO_PRODOTTI", "SC2_EXTRA", FieldType::Single, 0},
    {"PROMO_PRODOTTI", "SC3_EXTRA", FieldType::Single, 0},
    {"PROMO_PRODOTTI", "SC_MERCE_OMAGGI", FieldType::Single, 0},
    {"PROMO_PRODOTTI", "SC_MERCE_BASE", FieldType::Single, 0},
    {"PROMO_PRODOTTI", "SC_MERCE_PERC", FieldType::Single, 0},
    {"PROMO_PRODOTTI", "SC_MERCE_PERC_MIN", FieldType::Single, 0},
    {"PROMO_PRODOTTI", "SC_MERCE_VAL", FieldType::Single, 0},
    {"PROMO_PRODOTTI", "SC_MERCE_VAL_MIN", FieldType::Single, 0},
    {"PROMO_PRODOTTI", "P_NETTO", FieldType::Single, 0},
    {"PROMO_PRODOTTI", "P_NETTO_QTAMIN", FieldType::Single, 0},
    {"PROMO_PRODOTTI", "DATARIFPROMO", FieldType::Date, 0},
    {"PROMO_PRODOTTI", "SCONTOTESTO", FieldType::Text, 30},
    {"PROMO_PRODOTTI", "IDREC", FieldType::Long, 0},
    {"DETT_ORD", "PROMO_FLAG_STATO", FieldType::Integer, 0},
    {"DETT_ORD", "PROMO_ID", FieldType::Text, 10},
    {"DETT_ORD", "PROMO_DINAMICA", FieldType::Text, 10},
    {"DETT_ORD", "PROMO_SM_BASE", FieldType::Single, 0},
    {"DETT_ORD", "PROMO_SM_OMAGGI", FieldType::Single, 0},
    {"DETT_ORD", "PROMO_SM_PERC", FieldType::Single, 0},
    {"DETT_ORD", "PROMO_SM_PERC_MIN", FieldType::Single, 0},
    {"DETT_ORD", "PROMO_SM_VAL", FieldType::Single, 0},
    {"DETT_ORD", "PROMO_SM_VAL_MIN", FieldType::Single, 0},
    {"DETT_ORD", "PROMO_P_NETTO_QTAMIN", FieldType::Single, 0},
};

class PromoSchemaTest : public test::PromoArchiveTest {};

TEST_F(PromoSchemaTest, TheFieldsHaveTheirTypesAndWidths)
{
    for (const FieldCase& c : kFields) {
        // Kept in a named local so that the definition lives as long as the pointer field()
        // returns from it.
        const db::TableDef t = m_db.tableDef(c.table);
        const db::Field* f = t.field(c.field);
        // A column that is not there ends the whole test, because f is dereferenced next. Wrong
        // types and widths are only recorded, so one run reports them together, each with its
        // table and column.
        ASSERT_TRUE(f) << c.table << "." << c.field;
        EXPECT_EQ(f->type, c.type) << c.table << "." << c.field;
        if (c.size) { EXPECT_EQ(f->size, c.size) << c.table << "." << c.field; }
    }
    // Numbering is checked apart because FieldCase has no member for it. The fixture's clientRule
    // and productRule leave IDREC out of their inserts and count on the archive to fill it.
    EXPECT_TRUE(m_db.tableDef("PROMO_CLIENTI").field("IDREC")->autoIncrement);
    EXPECT_TRUE(m_db.tableDef("PROMO_PRODOTTI").field("IDREC")->autoIncrement);
    // An order row must be able to hold an empty promotion code as text, not just Null.
    EXPECT_TRUE(m_db.tableDef("DETT_ORD").field("PROMO_ID")->allowZeroLength);
    // Five is the number of PROMO_CLIENTI rows in kFields, so for this table the list is exact. A
    // new column there needs a row in kFields and a new total here.
    EXPECT_EQ(m_db.tableDef("PROMO_CLIENTI").fields.size(), 5u);
}

TEST_F(PromoSchemaTest, PromotionsAndDynamicsAreKeyedByCodeAndRulesIndexed)
{
    // std::pair is spelled out because the loop could not deduce a type from bare nested braces.
    for (const auto& [table, index] : {std::pair{"PROMO_DINAMICHE", "COD"},
                                       std::pair{"PROMO_DEFINIZIONI", "CODICE"}}) {
        const db::TableDef t = m_db.tableDef(table);
        ASSERT_TRUE(t.primaryIndex()) << table;
        // What is compared is the name of the index, COD or CODICE, which is also the name of the
        // column it stands for.
        EXPECT_EQ(t.primaryIndex()->name, index) << table;
    }
    for (const char* table : {"PROMO_CLIENTI", "PROMO_PRODOTTI"}) {
        const db::TableDef t = m_db.tableDef(table);
        // A rule has no primary key: it belongs to a promotion through CODICE_PROMO, and a
        // promotion may have several rules.
        EXPECT_FALSE(t.primaryIndex()) << table;
        for (const char* index : {"CODICE_PROMO", "IDREC"}) {
            const db::Index* i = t.index(index);
            ASSERT_TRUE(i) << table << "." << index;
            // A unique CODICE_PROMO would refuse the second rule of a promotion.
            EXPECT_FALSE(i->unique) << table << "." << index;
        }
    }
    // The default is held as text and compared in lower case, so False and false both pass.
    EXPECT_EQ(m_db.tableDef("PROMO_DEFINIZIONI").field("FLAG_CUMULA_SCONTI")->defaultValue
                  .toLower(),
              "false");
}

TEST_F(PromoSchemaTest, RenamingOrDeletingAPromotionTakesItsRulesAlong)
{
    // Both start false, so a relation that does not exist fails in the same way as one that does
    // not cascade.
    bool cli = false, prod = false;
    for (const db::Relation& r : m_db.relations()) {
        // Both cascades are needed: the update carries a rename to the rules, the delete removes
        // them with their promotion.
        const bool cascade = r.cascadeUpdate && r.cascadeDelete;
        if (r.name.compare("DEF_CLI", Qt::CaseInsensitive) == 0) cli = cascade;
        if (r.name.compare("DEF_PROD", Qt::CaseInsensitive) == 0) prod = cascade;
    }
    EXPECT_TRUE(cli);
    EXPECT_TRUE(prod);
    // This also writes a "*" client rule for P1, which is the PROMO_CLIENTI row counted below.
    promo("P1");
    productRule("P1", "*", "", "", {{"SC1", 10}});
    // Only the parent's key is changed. The rules can come to read P2 through the cascade alone,
    // since no statement here touches their tables.
    m_db.execute("UPDATE PROMO_DEFINIZIONI SET CODICE='P2' WHERE CODICE='P1'",
                 db::ExecuteMode::FailOnError);
    // One row is expected in each table: the client rule from promo() and the product rule. A
    // count of 0 would mean the rule stayed behind under P1.
    EXPECT_EQ(m_db.openRecordset("SELECT COUNT(*) FROM PROMO_CLIENTI WHERE CODICE_PROMO='P2'")
                  .value(0).toInt(), 1);
    EXPECT_EQ(m_db.openRecordset("SELECT COUNT(*) FROM PROMO_PRODOTTI WHERE CODICE_PROMO='P2'")
                  .value(0).toInt(), 1);
    // The promotion is called P2 by now, so a deletion by P1 would find nothing.
    m_db.execute("DELETE * FROM PROMO_DEFINIZIONI WHERE CODICE='P2'", db::ExecuteMode::FailOnError);
    // No WHERE here: the fixture starts with these tables empty, so a rule left under whatever
    // code makes the count differ from 0.
    EXPECT_EQ(m_db.openRecordset("SELECT COUNT(*) FROM PROMO_CLIENTI").value(0).toInt(), 0);
    EXPECT_EQ(m_db.openRecordset("SELECT COUNT(*) FROM PROMO_PRODOTTI").value(0).toInt(), 0);
}

}  // namespace
}  // namespace ordivo::pricing
