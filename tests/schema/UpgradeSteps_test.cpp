// The step catalogue over archives made old by the test: each object the steps touch ends as
// the definition holds it, with the rows' values kept, and a second pass changes nothing.
#include "schema/AggiornaArchivi.h"
#include "schema/ArchiveBuilder.h"
#include "schema/SchemaDefinition.h"
#include "schema/UpgradeFailed.h"
#include "schema/UpgradeRun.h"
#include "schema/UpgradeSteps.h"
#include "schema/VersioneDB.h"
#include "schema/steps/Allarga.h"

#include "OldArchive.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TestBackend.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <functional>

namespace ordivo::schema {
namespace {

using test::ArchiveTest;
using test::ScriptedPrompter;

// The blocks run in catalogue order and the archive stores one version as its place in it, so a
// block listed out of order could be passed over on resuming.
TEST(UpgradeCatalogue, BlocksAscendToTheCurrentVersion)
{
    // Starts empty, so the first block's version has to compare as greater than an empty string.
    QString previous;
    for (const UpgradeStep& block : upgradeSteps()) {
        // Only the conditional block after A.A041 repeats the version before it.
        EXPECT_TRUE(versionLess(previous, block.version)
                    || (block.version == previous && block.runsWhen))
            << block.version.toStdString();
        previous = block.version;
    }
    // After the loop this is the last block's version. A new block at the end and VersioneSchema
    // therefore have to change together.
    EXPECT_EQ(previous, QString::fromLatin1(VersioneSchema.data(), VersioneSchema.size()));
}

// Each widening step's fields are as wide as the definition makes them.
TEST(UpgradeCatalogue, WideningRowsMatchTheDefinition)
{
    // An unknown table or field stops the test, because the next line dereferences the result. A
    // wrong width is recorded and the loop goes on, so one run reports them all.
    for (const WideningRow* row = wideningRowsBegin(); row != wideningRowsEnd(); ++row) {
        const TableSpec* table = findTable(row->table);
        ASSERT_NE(table, nullptr) << row->table;
        const FieldSpec* field = findField(*table, row->field);
        ASSERT_NE(field, nullptr) << row->table << '.' << row->field;
        // Every row is compared with the one size in today's definition, so two rows giving the
        // same field different widths cannot both pass.
        EXPECT_EQ(field->size, row->width) << row->table << '.' << row->field;
    }
}

// An old shape made from today's definition, the version set before the block that mends it.
struct OldShapeCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* id;
    // The stored version the upgrade starts from; the block that mends the shape must lie above it
    // or it does not run.
    const char* version;
    std::function<void(db::Database&)> make;
    // Gets the fixture as well as the database, because the comparisons with the definition are
    // its methods.
    std::function<void(OldArchiveTest&, db::Database&)> check;
};

class OldShapeTest : public OldArchiveTest, public ::testing::WithParamInterface<OldShapeCase> {};

// Both IBANs are 27 characters long, so the invoice's fills its narrowed field exactly and a
// widening that cuts or drops the content shows at once.
void ibanAt27(db::Database& db)
{
    // BANCHE is left out on purpose: it keeps the width of the definition, and the widening has to
    // cope with fields of both widths in one run.
    for (const char* table : {"FATTURE", "VENDITE", "AGENTI", "AGENZIA", "FATTPROV"})
        NewDimCampoIndicizzato(db, "IBAN", table, 27);
    db.execute("INSERT INTO FATTURE (NUMFAT, IBAN) VALUES ('1', 'IT60X0542811101000000123456')",
               db::ExecuteMode::FailOnError);
    db.execute("INSERT INTO BANCHE (CODICE, IBAN) VALUES ('B1', 'SM86U0322509800000000270100')",
               db::ExecuteMode::FailOnError);
}

// Checks width and content separately, since a field made anew at the right width but without its
// values would satisfy the first check alone.
void ibanWidened(OldArchiveTest& t, db::Database& db)
{
    for (const char* table : {"FATTURE", "VENDITE", "AGENTI", "AGENZIA", "FATTPROV", "BANCHE"})
        t.expectFieldAsDefined(table, "IBAN");
    EXPECT_EQ(db.openRecordset("SELECT IBAN FROM FATTURE").value(0).toString(),
              "IT60X0542811101000000123456");
    EXPECT_EQ(db.openRecordset("SELECT IBAN FROM BANCHE").value(0).toString(),
              "SM86U0322509800000000270100");
}

void fattprovWithoutIdRiga(db::Database& db)
{
    // The index goes before the field it covers; the same order is kept wherever this test takes
    // away an indexed field.
    db.dropIndex("FATTPROV", "ID_RIGA");
    db.dropField("FATTPROV", "ID_RIGA");
    // The rows are written while the field is missing, so the numbers they end with can come only
    // from the upgrade.
    for (const char* n : {"1", "2", "3"})
        db.execute("INSERT INTO FATTPROV (NUMERO) VALUES (?)", db::ExecuteMode::FailOnError,
                   {QString::fromLatin1(n)});
}

void fattprovNumbered(OldArchiveTest& t, db::Database& db)
{
    t.expectFieldAsDefined("FATTPROV", "ID_RIGA");
    t.expectIndexAsDefined("FATTPROV", "ID_RIGA");
    // Gives 3 only if each row has a number of its own: 1, 1, 2 gives 2. Nulls are left out
    // because DISTINCT would count one as a value, and 1, 2, null would pass as 3.
    EXPECT_EQ(db.openRecordset("SELECT COUNT(*) FROM (SELECT DISTINCT ID_RIGA FROM FATTPROV "
                               "WHERE NOT ISNULL(ID_RIGA))")
                  .value(0)
                  .toInt(),
              3);
}

void contattiWithoutId(db::Database& db)
{
    db.dropIndex("CONTATTI_DITTE", "ID_CONTATTO");
    db.dropField("CONTATTI_DITTE", "ID_CONTATTO");
    // Both contacts share company and type and differ only in name, so neither of those two fields
    // could tell them apart in place of the number.
    for (const char* n : {"Rossi", "Bianchi"})
        db.execute("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES ('F1', 'D', ?)",
                   db::ExecuteMode::FailOnError, {QString::fromLatin1(n)});
}

void contattiNumbered(OldArchiveTest& t, db::Database& db)
{
    t.expectFieldAsDefined("CONTATTI_DITTE", "ID_CONTATTO");
    t.expectIndexAsDefined("CONTATTI_DITTE", "ID_CONTATTO");
    db::Recordset rs = db.openRecordset(
        "SELECT ID_CONTATTO, NOMINATIVO FROM CONTATTI_DITTE ORDER BY ID_CONTATTO");
    ASSERT_FALSE(rs.eof());
    // Kept before moving on, because the recordset gives the values of its current row. The end is
    // tested before each read, so a lost row fails the test instead of being read.
    const QVariant first = rs.value(0);
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_FALSE(first.isNull());
    EXPECT_NE(first, rs.value(0));
}

void noRegole(db::Database& db)
{
    db.dropTable("REGOLE");
}

// The names are compared in the order the table holds them, which tells how it was built.
// COD_LINEA is one of the twelve made first, yet stands after CUMULA_SCONTI because its rebuilding
// put it at the end: eleven, then five more, sixteen in all.
void regoleOfTwelve(OldArchiveTest&, db::Database& db)
{
    const db::TableDef def = db.tableDef("REGOLE");
    QStringList names;
    for (const db::Field& f : def.fields)
        names << f.name;
    // The twelve the step makes, the price A.90 adds, the accumulation flag of A.A003, the
    // line rebuilt at ten by A.A017, the discount text of A.A094 and the change date of A.A142.
    EXPECT_EQ(names, QStringList({"COD_DITTA", "COD_CLIENTE", "COD_PRODOTTO", "TRASPORTO_PERC",
                                  "PROVV_AGZ", "PROVV_AGE", "SC1", "SC2", "SC3", "SC4", "SC5",
                                  "PREZZO", "CUMULA_SCONTI", "COD_LINEA", "SCONTOTESTO",
                                  "LastUpdate"}));
    EXPECT_EQ(def.field("COD_LINEA")->size, 10);
    EXPECT_EQ(def.field("SC5")->type, db::FieldType::Single);
    EXPECT_TRUE(def.field("COD_PRODOTTO")->allowZeroLength);
    const db::Index* idsel = def.index("IDSEL");
    ASSERT_NE(idsel, nullptr);
    EXPECT_EQ(idsel->fields.size(), 4u);
    // With no flag set, two rules for the same selection can stand side by side, and rows with
    // null fields are in the index too.
    EXPECT_FALSE(idsel->unique || idsel->primary || idsel->ignoreNulls);
}

// Shares only its name with the defined table, which shows that the creating step goes by the name
// and does not look at the fields.
void regoleOfAnotherShape(db::Database& db)
{
    db.dropTable("REGOLE");
    db.execute("CREATE TABLE REGOLE (ALTRO TEXT(5))", db::ExecuteMode::FailOnError);
}

// COD_LINEA, which A.A017 widens, does not exist here, and the run still has to reach the last
// version. That step passes over a missing field, unlike AllargaIban, which ends the run.
void regoleLeftAlone(OldArchiveTest&, db::Database& db)
{
    const db::TableDef def = db.tableDef("REGOLE");
    // One field of its own plus four added ones. The check is fatal because the first field is
    // read right after it.
    ASSERT_EQ(def.fields.size(), 5u);  // and A.90, A.A003, A.A094, A.A142 add theirs
    EXPECT_EQ(def.fields[0].name, "ALTRO");
    EXPECT_TRUE(def.indexes.empty());
}

void noTipiProdotto(db::Database& db)
{
    db.dropTable("TIPI_PRODOTTO");
}

void tipiProdottoUnique(OldArchiveTest& t, db::Database& db)
{
    t.expectFieldAsDefined("TIPI_PRODOTTO", "COD");
    t.expectFieldAsDefined("TIPI_PRODOTTO", "DESCR");
    t.expectIndexAsDefined("TIPI_PRODOTTO", "ID_TAB");
    // The empty description also shows that DESCR accepts a zero-length text.
    db.execute("INSERT INTO TIPI_PRODOTTO (COD, DESCR) VALUES ('T1', '')",
               db::ExecuteMode::FailOnError);
    try {
        db.execute("INSERT INTO TIPI_PRODOTTO (COD, DESCR) VALUES ('T1', 'altro')",
                   db::ExecuteMode::FailOnError);
        ADD_FAILURE() << "a repeated COD must be refused";
    } catch (const db::Error& e) {
        // The error number is checked so that a refusal for some other reason, such as a missing
        // field, does not pass for the unique index at work.
        EXPECT_EQ(e.number(), db::err::DuplicateKey);
    }
}

void withoutNullIgnoringIndexes(db::Database& db)
{
    db.dropIndex("DETT_ORD", "ID_FATTURE");
    db.dropIndex("NOTECLI", "ID_CLIENTE");
    db.dropIndex("DETT_FAT", "ID_ORDINI");
    // Written without ID_FAT after the index is gone, so the upgrade has to build the index over a
    // row that already holds a null.
    db.execute("INSERT INTO DETT_ORD (ID_KEY, CODPRO) VALUES (1, 'P1')",
               db::ExecuteMode::FailOnError);
}

void nullIgnoringIndexes(OldArchiveTest& t, db::Database& db)
{
    t.expectIndexAsDefined("DETT_ORD", "ID_FATTURE");
    t.expectIndexAsDefined("NOTECLI", "ID_CLIENTE");
    t.expectIndexAsDefined("DETT_FAT", "ID_ORDINI");
    // The order row not invoiced stays, found by a search on the field the index skips it for.
    EXPECT_EQ(db.openRecordset("SELECT COUNT(*) FROM DETT_ORD WHERE ISNULL(ID_FAT)").value(0),
              1);
}

void withoutChiave(db::Database& db)
{
    db.dropIndex("CONTATTI_DITTE", "CHIAVE");
    db.dropIndex("PRODINT", "CHIAVE");
}

void chiaveNotUnique(OldArchiveTest& t, db::Database& db)
{
    t.expectIndexAsDefined("CONTATTI_DITTE", "CHIAVE");
    t.expectIndexAsDefined("PRODINT", "CHIAVE");
    // The two contacts are identical, so a unique CHIAVE would refuse the second insert and the
    // count would never reach 2.
    for (int i = 0; i < 2; ++i)
        db.execute("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES "
                   "('F1', 'D', 'Rossi')",
                   db::ExecuteMode::FailOnError);
    EXPECT_EQ(db.openRecordset("SELECT COUNT(*) FROM CONTATTI_DITTE").value(0), 2);
}

// The case starts at A.A039, past A.A031, which also names this field. The first block to meet the
// gap is thus A.A040, the one that makes the index.
void indexOnMissingField(db::Database& db)
{
    db.dropIndex("PRODCOL", "INDTRASF");
    db.dropField("PRODCOL", "IDCOLORE");
}

void indexSkipped(OldArchiveTest& t, db::Database& db)
{
    EXPECT_FALSE(db.findIndex("PRODCOL", "INDTRASF"));
    EXPECT_EQ(LeggiVersioneDB(db), "A.A213");
    t.expectIndexAsDefined("BANCHE", "Codice");  // a later call of the same step still runs
}

void pesoSingle(db::Database& db)
{
    db.execute("ALTER TABLE PRODOTTI ALTER COLUMN PESO SINGLE", db::ExecuteMode::FailOnError);
    // 2.25 is exact in a Single, so it must come out of the retyping as the same Double. A value
    // like 0.1 would differ in its later digits without any fault in the step.
    db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, PESO) VALUES ('P1', 'F1', 2.25)",
               db::ExecuteMode::FailOnError);
}

void pesoDouble(OldArchiveTest& t, db::Database& db)
{
    t.expectFieldAsDefined("PRODOTTI", "PESO");
    EXPECT_DOUBLE_EQ(db.openRecordset("SELECT PESO FROM PRODOTTI").value(0).toDouble(), 2.25);
}

void venditeRefusingEmpty(db::Database& db)
{
    for (const db::Field& f : db.tableDef("VENDITE").fields) {
        if (f.type != db::FieldType::Text && f.type != db::FieldType::Memo)
            continue;
        // Altering takes a whole field, so the copy keeps name, type and size and changes the one
        // flag.
        db::Field changed = f;
        changed.allowZeroLength = false;
        db.alterField("VENDITE", f.name, changed);
    }
}

void venditeAcceptingEmpty(OldArchiveTest& t, db::Database& db)
{
    QStringList names, marks;
    QVariantList empties;
    for (const db::Field& f : db.tableDef("VENDITE").fields) {
        if (f.type != db::FieldType::Text && f.type != db::FieldType::Memo)
            continue;
        t.expectFieldAsDefined("VENDITE", f.name.toLatin1().constData());
        // Bracketed so that a field name which is also an SQL word is still read as a name. The
        // three lists grow together, keeping names, marks and values matched by position.
        names << '[' + f.name + ']';
        marks << "?";
        // An empty QString, not a null one: a null would be stored as NULL and prove nothing about
        // zero-length texts.
        empties << QString("");
    }
    // One row fills every text field at once, so a single field still refusing empty texts makes
    // the insert throw and the test fail.
    db.execute("INSERT INTO VENDITE (" + names.join(',') + ") VALUES (" + marks.join(',') + ")",
               db::ExecuteMode::FailOnError, empties);
}

// Each version lies just below or some blocks below the mending one. The IBAN case starts at
// A.A047 so that A.A048 runs; from A.A048 the fields would stay at 27.
const OldShapeCase kOldShapes[] = {
    {"iban_27_banche_30", "A.A047", ibanAt27, ibanWidened},
    {"fattprov_gains_id_riga", "A.84", fattprovWithoutIdRiga, fattprovNumbered},
    {"regole_created", "A.87", noRegole, regoleOfTwelve},
    {"regole_of_another_shape_kept", "A.87", regoleOfAnotherShape, regoleLeftAlone},
    {"tipi_prodotto_created", "A.88", noTipiProdotto, tipiProdottoUnique},
    {"contatti_numbered", "A.91", contattiWithoutId, contattiNumbered},
    {"indexes_ignore_nulls", "A.92", withoutNullIgnoringIndexes, nullIgnoringIndexes},
    {"chiave_not_unique", "A.A019", withoutChiave, chiaveNotUnique},
    {"index_on_missing_field_skipped", "A.A039", indexOnMissingField, indexSkipped},
    {"peso_double", "A.A054", pesoSingle, pesoDouble},
    {"vendite_empty_texts", "A.A083", venditeRefusingEmpty, venditeAcceptingEmpty},
};

TEST_P(OldShapeTest, UpgradeBringsObjectsToTheirDefinition)
{
    const OldShapeCase& c = GetParam();
    c.make(m_db);
    setVersion(c.version);
    upgrade();
    // Confirms that the run went through to the end before the shape is judged, since later blocks
    // may touch the same table.
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A213");
    c.check(*this, m_db);
}

INSTANTIATE_TEST_SUITE_P(Shapes, OldShapeTest, ::testing::ValuesIn(kOldShapes),
    [](const auto& info) { return std::string(info.param.id); });

// The two dropped indexes act as probes, one made by the first series and one by the second. The
// one that comes back shows where the run began, as A.99 sorts below A.A001.
TEST_F(OldArchiveTest, ArchiveAt99RunsOnlyTheSecondSeries)
{
    m_db.dropIndex("FATTPROV", "ID_RIGA");
    m_db.dropIndex("CONTATTI_DITTE", "CHIAVE");
    setVersion("A.99");
    upgrade();
    EXPECT_FALSE(m_db.findIndex("FATTPROV", "ID_RIGA"));  // A.86 is not run again
    expectIndexAsDefined("CONTATTI_DITTE", "CHIAVE");     // A.A020 is
}

struct TaglieCase {
    const char* id;
    const char* stored;
    bool taglieColori;
    bool typed;
};

// The typing block carries the same version as the plain A.A041 block before it, so an archive
// stored at A.A041 can still meet it. At A.A042 it is out of reach, even in the textile sector.
const TaglieCase kTaglie[] = {
    {"reaches_a041_textile", "A.A040", true, true},
    {"reaches_a041_not_textile", "A.A040", false, false},
    {"stored_at_a041_textile", "A.A041", true, true},
    {"past_a041", "A.A042", true, false},
};

class TaglieTest : public OldArchiveTest, public ::testing::WithParamInterface<TaglieCase> {};

TEST_P(TaglieTest, OrderRowsTypedOnlyOnReachingA041InTheTextileSector)
{
    const TaglieCase& c = GetParam();
    // A global read by the block's condition, so it has to be set before the upgrade starts; each
    // case sets its own value.
    settings::ParametriIni.TaglieColori = c.taglieColori;
    m_db.execute("INSERT INTO DETT_ORD (ID_KEY, CODPRO) VALUES (1, 'P1')",
                 db::ExecuteMode::FailOnError);
    setVersion(c.stored);
    upgrade();
    const QVariant type = scalar("SELECT LIB3 FROM DETT_ORD");
    // Null is spelled out, because toString would turn it into the same empty text as a field that
    // really holds one.
    EXPECT_EQ(type.isNull() ? QString("(null)") : type.toString(),
              c.typed ? QString("Ordine") : QString("(null)"));
}

INSTANTIATE_TEST_SUITE_P(Versions, TaglieTest, ::testing::ValuesIn(kTaglie),
    [](const auto& info) { return std::string(info.param.id); });

// Each data step gets rows it must change and a row it must leave, so a step without its condition
// fails as surely as one that does nothing.
TEST_F(OldArchiveTest, DataStepsSetOnlyTheirRows)
{
    m_db.execute("INSERT INTO NOTECLI (CODCLI, TIPOATT) VALUES ('C1', NULL)");
    m_db.execute("INSERT INTO NOTECLI (CODCLI, TIPOATT) VALUES ('F1', 'D')");
    m_db.execute("INSERT INTO FATTPROV (NUMERO, IVACASSA) VALUES ('1', NULL)");
    m_db.execute("INSERT INTO FATTPROV (NUMERO, IVACASSA) VALUES ('2', '')");
    m_db.execute("INSERT INTO FATTPROV (NUMERO, IVACASSA) VALUES ('3', 'S')");
    // The paid invoice must take 12.5 from PROVLIRE_VAL. The unpaid one below holds 1 beside a
    // commission of 7, so copying without looking at the flag would show as 7.
    m_db.execute("INSERT INTO FATTURE (NUMFAT, PROVPAG, PROVLIRE_VAL, IMP_PR_INCASS) VALUES "
                 "('1', TRUE, 12.5, 0)");
    m_db.execute("INSERT INTO FATTURE (NUMFAT, PROVPAG, PROVLIRE_VAL, IMP_PR_INCASS) VALUES "
                 "('2', FALSE, 7, 1)");
    // Any index using TIPO has to go before the field can be dropped. Names are compared without
    // regard to case, as the database does with field names.
    for (const db::Index& ix : m_db.tableDef("CONTATTI_DITTE").indexes) {
        for (const db::IndexField& f : ix.fields)
            if (f.name.compare("TIPO", Qt::CaseInsensitive) == 0)
                m_db.dropIndex("CONTATTI_DITTE", ix.name);
    }
    m_db.dropField("CONTATTI_DITTE", "TIPO");
    // Puts A.A042, which types the notes, and A.A044, which fills the collected commissions, among
    // the blocks still to run.
    setVersion("A.A041");
    upgrade();
    EXPECT_EQ(scalar("SELECT TIPOATT FROM NOTECLI WHERE CODCLI='C1'").toString(), "C");
    EXPECT_EQ(scalar("SELECT TIPOATT FROM NOTECLI WHERE CODCLI='F1'").toString(), "D");
    // Two rows, the null and the empty one; the third keeps its S.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FATTPROV WHERE IVACASSA='N'").toInt(), 2);
    EXPECT_EQ(scalar("SELECT IVACASSA FROM FATTPROV WHERE NUMERO='3'").toString(), "S");
    EXPECT_DOUBLE_EQ(scalar("SELECT IMP_PR_INCASS FROM FATTURE WHERE NUMFAT='1'").toDouble(),
                     12.5);
    EXPECT_DOUBLE_EQ(scalar("SELECT IMP_PR_INCASS FROM FATTURE WHERE NUMFAT='2'").toDouble(), 1);
    const db::Field* tipo = m_db.tableDef("CONTATTI_DITTE").field("TIPO");
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->size, 1);
    EXPECT_TRUE(tipo->allowZeroLength);
}

// A run that fails after the price factors were set leaves them set with their block's
// version stored: the next start goes on from the failed block and the users' factors stay.
TEST_F(OldArchiveTest, FailedRunResumesWithoutResettingPriceFactors)
{
    m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, QPREZ) VALUES ('P1', 'F1', 5)",
                 db::ExecuteMode::FailOnError);
    // AllargaIban cannot run: BANCHE lost its IBAN, which no block after A.A024 adds again.
    m_db.dropIndex("BANCHE", "CHIAVE");
    m_db.dropField("BANCHE", "IBAN");
    // Starts just below A.A027, whose step sets every product's factor to 1, so the 5 written
    // above is expected to be lost in the first run.
    setVersion("A.A026");
    try {
        upgrade();
        FAIL() << "the widening of a missing field must end the run";
    } catch (const UpgradeFailed& e) {
        EXPECT_EQ(e.block(), "A.A048");
        EXPECT_EQ(e.step(), "AllargaIban");
        EXPECT_EQ(e.number(), db::err::ItemNotFound);
    }
    // A block's version is stored together with its changes, so the failed A.A048 leaves its
    // predecessor's version as the point to resume from.
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A047");
    EXPECT_EQ(scalar("SELECT QPREZ FROM PRODOTTI").toInt(), 1);
    // FATTURE.IBAN, first in the step, was rolled back with the block: still as it was.
    m_db.execute("UPDATE PRODOTTI SET QPREZ = 3", db::ExecuteMode::FailOnError);
    // Stands in for a repair by hand between two starts: with the field back, AllargaIban finds
    // all it needs.
    db::Field iban;
    iban.name = "IBAN";
    iban.size = 30;
    iban.allowZeroLength = true;
    m_db.addField("BANCHE", iban);
    upgrade();
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A213");
    // The resumed run begins at A.A048. Had it begun again at A.A027, the factor would be back at
    // 1.
    EXPECT_EQ(scalar("SELECT QPREZ FROM PRODOTTI").toInt(), 3);
}

TEST_F(OldArchiveTest, SecondPassOverAnUpgradedArchiveChangesNothing)
{
    // Four old shapes with rows in them give the first pass real work: widening, numbering of rows
    // and contacts, and retyping.
    ibanAt27(m_db);
    fattprovWithoutIdRiga(m_db);
    contattiWithoutId(m_db);
    pesoSingle(m_db);
    setVersion("A.84");
    upgrade();
    const QByteArray first = archiveDigest(m_db, {"AGENZIA.VERSDB"});
    // Without this the second run would find nothing to do and the digests would match without
    // proving anything. Now each step meets its own result and must, for instance, keep the
    // numbers already given.
    setVersion("A.84");  // every block again, from the first
    upgrade();
    EXPECT_EQ(archiveDigest(m_db, {"AGENZIA.VERSDB"}), first);
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A213");
}

}  // namespace
}  // namespace ordivo::schema
