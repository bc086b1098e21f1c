// Archives built at versions from A.A054 to A.A119 from the catalogue itself, upgraded through
// the blocks of that range: the rows as written, the shapes and data they give, the promotion
// rules' counter as one unit, and the blocks that repeat earlier ones.
#include "CatalogueRows.h"
#include "OldArchive.h"

#include "schema/SchemaAtVersion.h"
#include "schema/UpgradeFailed.h"
#include "schema/UpgradeRun.h"
#include "schema/UpgradeSteps.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace ordivo::schema {
namespace {

// The blocks of the catalogue from first up to and with last.
std::vector<UpgradeStep> blocksBetween(const char* first = "A.A055", const char* last = "A.A119")
{
    // With no arguments this gives the whole range. A single argument moves the lower end alone,
    // so blocksBetween("A.A108") still runs on to A.A119.
    return catalogueBetween(first, last);
}

// Spells one expected row per table in the order given, for the same field and width: {"RIBA"},
// "IBANDEB", 30 gives "+RIBA.IBANDEB Text30". The order matters because the lists are compared
// element by element.
QStringList textFields(std::initializer_list<const char*> tables, const char* field, int size)
{
    QStringList rows;
    for (const char* t : tables)
        rows << QString("+%1.%2 Text%3").arg(t, field).arg(size);
    return rows;
}

// The same idea with the type written out by the caller, for types that take no width: "FATTURE",
// "IVABASE", "Integer" gives "+FATTURE.IVABASE Integer".
QStringList fieldsOf(std::initializer_list<const char*> tables, const char* field,
                     const char* type)
{
    QStringList rows;
    for (const char* t : tables)
        rows << QString("+%1.%2 %3").arg(t, field, type);
    return rows;
}

// What the catalogue must say, block by block, in the text describe() gives for each call.
// "+TABLE.FIELD Type" adds a field, "TABLE.FIELD>n" widens one, and a bare word names a procedure.
// Both the order of the blocks and the order of rows inside a block are part of the expectation,
// so a row added to the catalogue needs its entry at the same place here.
const std::pair<const char*, QStringList> kBlocks[] = {
    {"A.A055", fieldsOf({"PRODOTTI", "LISTINI_DETT", "DETT_ORD", "DETT_FAT", "DETT_MAG"}, "TRASP",
                        "Double")
                   + QStringList{"ModificaTipoColonna"}},
    {"A.A056", {"CreaTabellaSeManca VARIANTI", "AllargaVariante"}},
    {"A.A057", {"+FORNIT.CONS_MEDIA Integer", "+FORNIT.DESCR_CONS Text50"}},
    {"A.A058", {"CreaTabellaSeManca", "+VARIANTI.TIPO Text1"}},  // the table and its type
    {"A.A059", textFields({"RIBA"}, "IBANDEB", 30) + textFields({"RIBA"}, "IBANCRED", 30)},
    {"A.A060", {"AllargaTipoVarianti", "+DETT_ORD.APPOGGIO Text10", "+DETT_FAT.APPOGGIO Text10",
                "+COLORI.FLAG Integer", "ConsentiTestiVuotiVarianti"}},
    {"A.A061", textFields({"VENDITE", "DETT_ORD"}, "ESPORTATO", 1)},
    {"A.A062", textFields({"RIBA"}, "IBANDEB", 30) + textFields({"RIBA"}, "IBANCRED", 30)},
    {"A.A063", {"+APPO1.IDCOLORE Text8"}},
    {"A.A066", {"+TMPORDFAT.APPOGGIO Text10"}},
    {"A.A067", {"+VARIANTIBASE.FLAG Integer"}},
    {"A.A068", {"CreaTabellaSeManca STATI", "CaricaTabellaStati"}},
    {"A.A069", {"+RUBRICA.BANCA Text80", "+RUBRICA.ABI Text5", "+RUBRICA.CAB Text5",
                "+RUBRICA.CIN Text1", "+RUBRICA.CC Text12", "+RUBRICA.IBAN Text27"}},
    {"A.A070", {"+FATTPROV.IVACASSA Text1", "InizializzaIvaCassa"}},
    {"A.A071", {"+TMPORDFAT.COD_TIPO Text10"}},
    {"A.A080", {"+CLIENTI.NOTE_TRASP Memo"}},
    {"A.A081", {"+AGENTI.CFISC Text16"}},
    {"A.A082", {"+AGENZIA.URL Text255", "+AGENZIA.CAP_VERSATO Text20"}},
    {"A.A083", fieldsOf({"CLIENTI", "FORNIT", "AGENTI", "PRODOTTI", "DESTINAZ", "CONTATTI_DITTE",
                         "CLIDITT", "LISTINI", "LISTINI_DETT", "NOTECLI"},
                        "LASTUPDATE", "Date")},
    {"A.A084", {"ConsentiTestiVuotiVendite"}},
    {"A.A085", {"+STORCLI.DATA Date"}},
    {"A.A086", {"+PRODOTTI.TMP Double", "+PRODOTTI.RIPETUTO Integer"}},
    {"A.A087", {"PRODOTTI.LINEA>30"}},
    {"A.A089", {"+CLIDITT.Stato_IBAN Text20"}},
    {"A.A090", {"DETT_ORD.LINEA>30"}},
    {"A.A091", {"+CLIDITT.Stato_IBAN Text20"}},
    {"A.A094", textFields({"VENDITE", "FATTURE", "DETT_ORD", "DETT_FAT", "CLIDITT", "CLIENTI",
                           "LISTINI_DETT", "PRODOTTI", "PROMO_PRODOTTI", "REGOLE", "STORCLI"},
                          "SCONTOTESTO", 30)
                   + QStringList{"ComponiScontoTesto"}},
    {"A.A095", textFields({"AGENTI", "CLIDITT", "BANCHE"}, "Stato_IBAN", 20)},
    {"A.A096", {"+STORCLI.DEST Integer=0"}},
    {"A.A097", {"+CLIENTI.EMAIL_CONTATTO Text100", "CopiaContattoPredefinitoClienti"}},
    {"A.A098", {"CreaTabellaSeManca"}},  // the table with its first widths
    {"A.A099", textFields({"DETT_ORD", "DETT_FAT"}, "COD_RIFCLI", 30)},
    {"A.A100", {"+DESTINAZ.ALTRO Text220"}},
    {"A.A101", {"FORNIT.RAGSOC>100", "FORNIT.BANCA>100", "FORNIT.AGENZIA>100"}},
    {"A.A102", {"+FORNIT.INDIR_L Text100", "+FORNIT.LOC_L Text100", "+FORNIT.CAP_L Text5",
                "+FORNIT.TEL_L Text30", "+FORNIT.FAX_L Text30", "+FORNIT.MAIL_L Text200"}},
    {"A.A103", fieldsOf({"FATTURE", "VENDITE"}, "IVABASE", "Integer")},
    {"A.A104", {"+DETT_MAG.CODBAR Text30"}},
    {"A.A105", {"MOVMAG.COD_CEDENTE>8"}},
    {"A.A106", {"+CLIENTI.ADDETTI Integer"}},
    {"A.A107", {"+PAGAM.BANCA Text100", "+PAGAM.AGENZIABANCA Text50", "+PAGAM.IBAN Text30"}},
    {"A.A108", {"ContatoreRegolePromo"}},
    {"A.A110", {"AGENTI.PROV>3", "AGENZIA.PR>3", "CLIENTI.PROV>3", "DESTINAZ.PROV>3",
                "FORNIT.PROV>3"}},
    {"A.A111", {"+FORNIT.TAGLIECOLORI YesNo"}},
    {"A.A112", {"+TMPORDFAT.COD_RIFCLI Text50"}},
    {"A.A113", {"+FATTURE.ASPETTO_EST Text50", "+FATTURE.N_COLLI Integer",
                "+FATTURE.DATIVET Text50", "+FATTURE.DATAINI Date", "+FATTURE.ORAINI Text5"}},
    {"A.A114", textFields({"BANCHE", "FATTPROV"}, "BIC", 8)},
    {"A.A115", {"+PRODOTTI.Art62 Text3"}},
    {"A.A116", {"+CLIENTI.PEC Text50"}},
    {"A.A117", {"+FORNIT.PEC Text50"}},
    {"A.A119", {"+PRODOTTI.QTAOMAGGIO Double"}},
};

// Compares the catalogue with kBlocks in two passes: first the versions alone, then the rows and
// flags of each block.
TEST(ThirdSeriesCatalogue, EveryBlockWithItsRowsInOrderEachShowingTheNoticeFirst)
{
    const std::vector<UpgradeStep> blocks = blocksBetween();
    QStringList versions, expectedVersions;
    for (const auto& [version, rows] : kBlocks)
        expectedVersions << QString::fromLatin1(version);
    for (const UpgradeStep& b : blocks)
        versions << b.version;
    // This has to be an ASSERT: the loop below uses one index for both lists, and equal version
    // lists are what keep kBlocks[i] inside the array and paired with the right block.
    ASSERT_EQ(versions, expectedVersions);  // ten versions of the range have no block
    for (size_t i = 0; i < blocks.size(); ++i) {
        QStringList listed;
        for (const StepCall& call : blocks[i].calls)
            listed << describe(call);
        EXPECT_EQ(listed, kBlocks[i].second) << kBlocks[i].first;
        EXPECT_EQ(blocks[i].notice, NoticeTiming::Before) << kBlocks[i].first;
        EXPECT_FALSE(blocks[i].guarded) << kBlocks[i].first;
        EXPECT_FALSE(blocks[i].closesNotice) << kBlocks[i].first;
        // No block in this range carries a condition of its own, so the stored version alone
        // decides whether it runs.
        EXPECT_FALSE(blocks[i].runsWhen) << kBlocks[i].first;
    }
}

// The statements' tables stand below their blocks with the widths their statements give, and
// not below them.
TEST(ThirdSeriesCatalogue, ShapesHoldTheCreatedTablesFromTheirBlocks)
{
    // Three points in time: before any of these tables exists, between the creation of
    // VARIANTIBASE and its later changes, and at the end of the range.
    const ArchiveShape at54 = schemaAtVersion("A.A054");
    const ArchiveShape at59 = schemaAtVersion("A.A059");
    const ArchiveShape at119 = schemaAtVersion("A.A119");
    for (const char* table : {"VARIANTI", "VARIANTIBASE", "STATI", "INVIO_TESTI"}) {
        EXPECT_EQ(at54.table(table), nullptr) << table;
        EXPECT_NE(at119.table(table), nullptr) << table;
    }
    // A shape must give the width as it stood at the version asked for. The final width showing
    // here would mean the later widening had leaked back into A.A059.
    EXPECT_EQ(at59.table("VARIANTIBASE")->field("TIPO")->size, 1);  // A.A060 widens it
    EXPECT_EQ(at59.table("VARIANTIBASE")->field("FLAG"), nullptr);  // A.A067
    EXPECT_EQ(at119.table("INVIO_TESTI")->field("EMAILCLI")->size, 100);  // A.A141 widens it
    // APPO1 is older than the range, so the table itself must be there at A.A054 while its
    // IDCOLORE, which comes with A.A063, must not.
    EXPECT_NE(at54.table("APPO1"), nullptr);
    EXPECT_EQ(at54.table("APPO1")->field("IDCOLORE"), nullptr);
}

// Adds helpers for the promotion rules: PROMO_CLIENTI holds the rules, PROMO_DEFINIZIONI the
// promotions they name, and the relation DEF_CLI ties the two. While that relation stands,
// promotion() has to come before rule() for the same code.
class ThirdSeriesTest : public SeriesTest {
protected:
    // IDREC as archives of old may hold it: a plain Long.
    void plainRuleIds()
    {
        // The field is copied out within this statement because tableDef() returns a temporary.
        // Starting from the full definition means that alterField changes the counter flag and
        // nothing else.
        db::Field plain = *m_db.tableDef("PROMO_CLIENTI").field("IDREC");
        plain.autoIncrement = false;
        m_db.alterField("PROMO_CLIENTI", "IDREC", plain);
        // A failed ASSERT in a helper leaves the helper, not the test that called it.
        ASSERT_FALSE(m_db.tableDef("PROMO_CLIENTI").field("IDREC")->autoIncrement);
    }

    void promotion(const char* code)
    {
        exec(m_db, "INSERT INTO PROMO_DEFINIZIONI (CODICE) VALUES (?)", {QString(code)});
    }

    void rule(const char* code, int idrec)
    {
        // COD1 is derived from the number, so rule("P1", 5) stores C5. After a rebuild, a number
        // that had moved to another row would show as a mismatch between the two.
        exec(m_db, "INSERT INTO PROMO_CLIENTI (CODICE_PROMO, TIPO_REGOLA, COD1, IDREC) "
                   "VALUES (?, 'C', ?, ?)",
             {QString(code), QString("C%1").arg(idrec), idrec});
    }

    QStringList rules()
    {
        // Each row reads as one text, such as "5|P1|C5". Rows sharing a number are ordered by
        // COD1, which keeps the list stable when numbers repeat.
        return column(m_db, "SELECT IDREC, CODICE_PROMO, COD1 FROM PROMO_CLIENTI ORDER BY IDREC, "
                            "COD1");
    }

    bool hasRelation(const char* name)
    {
        // The list is kept in a variable so that begin() and end() come from the same vector.
        const std::vector<db::Relation> all = m_db.relations();
        return std::any_of(all.begin(), all.end(), [&](const db::Relation& r) {
            return r.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        });
    }
};

// From the last version of the rows before: every object the rows name as the definition
// holds it at A.A119, the states, the new destination numbers, and the rules with their
// numbers under a counter that goes on from them, the relation kept; a second upgrade changes
// nothing.
TEST_F(ThirdSeriesTest, ArchiveAtA054ReachesA119WithTheObjectsAsDefined)
{
    startAt("A.A054");
    ASSERT_FALSE(m_db.hasTable("VARIANTI"));
    ASSERT_TRUE(hasRelation("DEF_CLI"));
    int n = 0;
    // Six clients with four kinds of state: "Italia" three times, "ITALIA" once, one empty and one
    // null. STATI must end up with two rows, since repeats collapse, letter case keeps two
    // spellings apart, and empty and null give no state.
    for (const QVariant& state : {QVariant(QString("Italia")), QVariant(QString("")), QVariant(),
                                  QVariant(QString("Italia")), QVariant(QString("Italia")),
                                  QVariant(QString("ITALIA"))})
        exec(m_db, "INSERT INTO CLIENTI (CODICE, STATO, PROV) VALUES (?, ?, 'MI')",
             {QString("C%1").arg(++n), state});
    // These rows are stored before A.A096 adds DEST, so they show that rows already there get 0
    // and not null.
    exec(m_db, "INSERT INTO STORCLI (CODCLI, CODPRO, DITTA) VALUES ('C1', 'P1', 'F1')");
    exec(m_db, "INSERT INTO STORCLI (CODCLI, CODPRO, DITTA) VALUES ('C2', 'P2', 'F1')");
    // The numbers must be plain before the rules go in, otherwise A.A108 would find a counter
    // already there and have nothing to convert.
    plainRuleIds();
    promotion("P1");
    // The gaps are deliberate: a rebuild that renumbered the rules 1, 2, 3 would fail the
    // comparison further down.
    for (int id : {5, 9, 12})
        rule("P1", id);

    const std::vector<UpgradeStep> blocks = blocksBetween();
    run(blocks);

    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A119");
    EXPECT_EQ(differences(m_db, schemaAtVersion("A.A119"), blocks),
              QStringList());
    EXPECT_EQ(m_db.tableDef("INVIO_TESTI").field("ESITO")->size, 11);
    // The rules table must come out of the counter block with these indexes still as defined.
    for (const char* index : {"CODICE_PROMO", "IDREC"})
        expectIndexAsDefined("PROMO_CLIENTI", index);
    expectIndexAsDefined("INVIO_TESTI", "TESTI");
    expectIndexAsDefined("STATI", "STATI");
    QStringList states = column(m_db, "SELECT DESCR FROM STATI");
    std::sort(states.begin(), states.end());  // exact, not the archive's case-blind order
    EXPECT_EQ(states, QStringList({"ITALIA", "Italia"}));
    EXPECT_EQ(column(m_db, "SELECT DEST FROM STORCLI"), QStringList({"0", "0"}));
    EXPECT_EQ(column(m_db, "SELECT DISTINCT PROV FROM CLIENTI"), QStringList({"MI"}));

    EXPECT_EQ(rules(), QStringList({"5|P1|C5", "9|P1|C9", "12|P1|C12"}));
    EXPECT_FALSE(m_db.hasTable("PROMO_CLIENTI_NEW"));
    // IDREC is left out so that the counter supplies it. The highest number is 12, so the next
    // must be 13; a counter starting afresh would give 1.
    exec(m_db, "INSERT INTO PROMO_CLIENTI (CODICE_PROMO, COD1) VALUES ('P1', 'nuova')");
    EXPECT_EQ(column(m_db, "SELECT IDREC FROM PROMO_CLIENTI WHERE COD1='nuova'"),
              QStringList({"13"}));
    try {
        rule("NESSUNA", 20);
        ADD_FAILURE() << "DEF_CLI must refuse a rule without its promotion";
    } catch (const db::Error&) {
    }
    // Renaming the promotion must carry through to its rules, which shows the relation kept its
    // cascading update. All four rules, the new one included, then read P2.
    exec(m_db, "UPDATE PROMO_DEFINIZIONI SET CODICE='P2' WHERE CODICE='P1'");
    EXPECT_EQ(column(m_db, "SELECT DISTINCT CODICE_PROMO FROM PROMO_CLIENTI"),
              QStringList({"P2"}));

    // The stored version is A.A119 by now, so the same list of blocks finds nothing above it to
    // run.
    const QByteArray first = archiveDigest(m_db);
    run(blocks);
    EXPECT_EQ(archiveDigest(m_db), first);
}

// Stored version, then the first block expected to run. Nothing stands at A.A064 or A.A065, so an
// archive at A.A063 goes on with A.A066; a null means no block runs at all.
const SeriesStart kStarts[] = {
    {"a063_runs_a066_first", "A.A063", "A.A066"},
    {"a071_runs_a080_first", "A.A071", "A.A080"},
    {"a119_runs_nothing", "A.A119", nullptr},
};

class ThirdSeriesStartTest : public ThirdSeriesTest,
                             public ::testing::WithParamInterface<SeriesStart> {};

TEST_P(ThirdSeriesStartTest, RunsTheBlocksAboveItAndEndsAsDefined)
{
    const SeriesStart& c = GetParam();
    const std::vector<UpgradeStep> blocks = blocksBetween();
    runFrom(c.stored, c.firstRan, blocks);
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A119");
    EXPECT_EQ(differences(m_db, schemaAtVersion("A.A119"), blocks),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(Versions, ThirdSeriesStartTest, ::testing::ValuesIn(kStarts),
    [](const auto& info) { return std::string(info.param.id); });

// Fields there already keep their type, and the blocks that add fields an archive has change
// nothing on it: A.A062 after A.A059, A.A091 after A.A089, A.A113 run a second time.
TEST_F(ThirdSeriesTest, FieldsThereAlreadyAreLeftAsTheyAre)
{
    // TRASP is put in as a Single before A.A055, which would add it as a Double. The value 1.5 is
    // exact in both types, so it reads back the same.
    startAt("A.A054");
    db::Field single;
    single.name = "TRASP";
    single.type = db::FieldType::Single;
    m_db.addField("PRODOTTI", single);
    exec(m_db, "INSERT INTO PRODOTTI (CODICE, TRASP) VALUES ('P1', 1.5)");
    run(blocksBetween());
    EXPECT_EQ(m_db.tableDef("PRODOTTI").field("TRASP")->type, db::FieldType::Single);
    EXPECT_EQ(column(m_db, "SELECT TRASP FROM PRODOTTI"), QStringList({"1.5"}));

    // The version field is left out of the digest because the loop sets it back and ends at
    // A.A113, while the first digest is taken at A.A119.
    const QStringList version = {"AGENZIA.VERSDB"};
    const QByteArray upgraded = archiveDigest(m_db, version);
    const int invoiceFields = int(m_db.tableDef("FATTURE").fields.size());
    // Each pair is the version to set and the one block to run above it. The first pair is spelled
    // out because the braces after it take their type from it.
    for (const auto& [before, block] : {std::pair{"A.A061", "A.A062"}, {"A.A090", "A.A091"},
                                        {"A.A112", "A.A113"}}) {
        setVersion(before);
        run(blocksBetween(block, block));
        EXPECT_EQ(LeggiVersioneDB(m_db), block);
    }
    EXPECT_EQ(int(m_db.tableDef("FATTURE").fields.size()), invoiceFields);
    EXPECT_EQ(archiveDigest(m_db, version), upgraded);
}

// The rebuild that gives the rules their counter stands or falls whole: a failure after it
// leaves the table, its rows, its numbers and its relation as they were, and the run stops at
// the block.
TEST_F(ThirdSeriesTest, FailedCounterBlockLeavesTheRulesAsTheyWere)
{
    startAt("A.A107");
    plainRuleIds();
    promotion("P1");
    for (int id : {5, 9, 9, 12})  // a number repeated, as a plain Long lets it
        rule("P1", id);
    const QStringList before = rules();
    // The list starts at A.A108, so front() is the counter block and the later ones stay
    // untouched.
    std::vector<UpgradeStep> blocks = blocksBetween("A.A108");
    for (StepCall& call : blocks.front().calls) {
        // The original call is copied before call.run is replaced, and the lambda holds that copy
        // by value; going through call.run instead would make it call itself.
        const std::function<void(UpgradeRun&)> made = call.run;
        call.run = [made](UpgradeRun& run) {
            // The real step runs to its end before the error, so what has to be undone is a
            // finished rebuild and not one that never started.
            made(run);
            throw db::Error(db::err::FileInUse, "archivio in uso");
        };
    }
    try {
        run(blocks);
        ADD_FAILURE() << "the failing block must end the run";
    } catch (const UpgradeFailed& e) {
        // The database error reaches the caller as UpgradeFailed, carrying the block and the step
        // that failed.
        EXPECT_EQ(e.block(), "A.A108");
        EXPECT_EQ(e.step(), "ContatoreRegolePromo");
    }
    // The version stays below the failed block, so a later upgrade starts with A.A108 again.
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A107");
    EXPECT_FALSE(m_db.tableDef("PROMO_CLIENTI").field("IDREC")->autoIncrement);
    EXPECT_EQ(rules(), before);
    EXPECT_FALSE(m_db.hasTable("PROMO_CLIENTI_NEW"));
    ASSERT_TRUE(hasRelation("DEF_CLI"));
    // The cascade must still reach all four rules, 5, 9, 9 and 12, which shows the relation works
    // and is not merely listed.
    exec(m_db, "UPDATE PROMO_DEFINIZIONI SET CODICE='P2' WHERE CODICE='P1'");
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM PROMO_CLIENTI WHERE CODICE_PROMO='P2'"),
              QStringList({"4"}));
}

struct RelationCase {
    const char* id;
    bool orphan;  // a rule names a promotion the archive lacks
};

const RelationCase kRelations[] = {
    {"every_promotion_there_relation_made", false},
    {"rule_without_promotion_named_relation_off", true},
};

class ThirdSeriesRelationTest : public ThirdSeriesTest,
                                public ::testing::WithParamInterface<RelationCase> {};

// An archive that never had DEF_CLI gets it where its rows allow it; otherwise the rules stay
// and the closing message names the ones without their promotion.
TEST_P(ThirdSeriesRelationTest, MissingRelationMadeOnlyWhereTheRowsAllowIt)
{
    const RelationCase& c = GetParam();
    startAt("A.A107");
    // The relation has to go before the rows are written, since with it in place the rule naming
    // PX would be refused.
    m_db.dropRelation("DEF_CLI");
    plainRuleIds();
    promotion("P1");
    rule("P1", 3);
    if (c.orphan)
        rule("PX", 7);
    const QStringList before = rules();
    // The message must name the rule by its number and, in brackets, the promotion it lacks. It is
    // announced before the run because the box appears during it.
    if (c.orphan)
        m_prompter.expectMsgBox(ui::vbOK, "7 (PX)");
    run(blocksBetween("A.A108"));
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A119");
    EXPECT_EQ(rules(), before);
    // The counter is given in both cases: a rule without its promotion holds back the relation,
    // not the rebuild.
    EXPECT_TRUE(m_db.tableDef("PROMO_CLIENTI").field("IDREC")->autoIncrement);
    EXPECT_EQ(hasRelation("DEF_CLI"), !c.orphan);
    // DEF_PROD was not dropped, so it must be there whether or not DEF_CLI could be made.
    EXPECT_TRUE(hasRelation("DEF_PROD"));
}

INSTANTIATE_TEST_SUITE_P(Archives, ThirdSeriesRelationTest, ::testing::ValuesIn(kRelations),
    [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::schema
