// Archives built at versions of the second series up to A.A054 from the catalogue itself,
// upgraded through it: the rows as written, the shapes and data they give, the notice timings,
// the scratch rebuild inside the run and the point after A.A054.
#include "CatalogueRows.h"
#include "OldArchive.h"

#include "schema/ArchivePaths.h"
#include "schema/SchemaAtVersion.h"
#include "schema/SvuotaLogic.h"
#include "schema/UpgradeFailed.h"
#include "schema/UpgradeRun.h"
#include "schema/UpgradeSteps.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace ordivo::schema {
namespace {

// The blocks of the catalogue from A.A001 up to and with last.
std::vector<UpgradeStep> secondSeriesUpTo(const char* last = "A.A054")
{
    std::vector<UpgradeStep> blocks;
    for (const UpgradeStep& step : upgradeSteps())
        if (!versionLess(step.version, "A.A") && !versionLess(last, step.version))
            blocks.push_back(step);
    return blocks;
}

char timing(NoticeTiming t)
{
    switch (t) {
    case NoticeTiming::Before: return 'B';
    case NoticeTiming::After: return 'A';
    case NoticeTiming::AfterVersion: return 'V';
    case NoticeTiming::None: return '-';
    }
    return '?';
}

QStringList commissionBands()
{
    QStringList rows;
    for (int n = 6; n <= 30; ++n)
        for (const char* f : {"S%1MIN", "S%1Max", "PRE%1", "PRVA%1", "PRVS%1"})
            rows << "+CLASSIPROV." + QString::fromLatin1(f).arg(n) + " Double=0";
    return rows;
}

QStringList textFields(const QStringList& targets, int size)
{
    QStringList rows;
    for (const QString& t : targets)
        rows << '+' + t + " Text" + QString::number(size);
    return rows;
}

struct BlockRows {
    const char* version;
    char notice;  // B before, A after the changes, V after the version, - none
    QStringList rows;
};

const QStringList kPriceFactorOfLists = {"+LISTINI_DETT.QPREZ Double=1", "ImpostaQPrezListini"};

const BlockRows kBlocks[] = {
    {"A.A001", 'B', {"+LISTINI.CD_GRUPPO Text60", "CLIENTI.MODCHIU:Memo"}},
    {"A.A002", 'B', {"+PROMO_DEFINIZIONI.GG_TOLLERANZA Integer",
                     "+PROMO_DEFINIZIONI.CONSEGNA_DATA_INI Date",
                     "+PROMO_DEFINIZIONI.CONSEGNA_DATA_FINE Date"}},
    {"A.A003", 'B', {"+REGOLE.CUMULA_SCONTI YesNo"}},
    {"A.A004", 'B', textFields({"CLIENTI.CIN", "FORNIT.CIN", "AGENTI.CIN", "AGENZIA.CIN",
                                "CLIDITT.CINDEST", "FATTPROV.CIN", "FATTURE.CIN", "VENDITE.CIN"},
                               3)},
    {"A.A005", 'B', {"FATTURE.MODPAG>40", "VENDITE.TIPO>40", "+PAGAM.NETTO_FATTURA Single"}},
    {"A.A006", 'B', {"+PROMO_PRODOTTI.P_NETTO_QTAMIN Single",
                     "+DETT_ORD.PROMO_P_NETTO_QTAMIN Single", "+CLIENTI.MESI_SCADENZE Text12"}},
    {"A.A007", 'B', {"+PRODINT.COD_DITTA Text8", "+PRODINT.COD_LINEA Text3",
                     "+PRODINT.COD_TIPO Text10", "+PRODINT.TIPO_REGOLA Text1",
                     "AssegnaDittaProdInt"}},
    {"A.A008", 'B', {"CreaTabellaLinkDocumenti"}},
    {"A.A009", 'B', {"+LINK_DOCUMENTI.CODAGE Text4", "+LINK_DOCUMENTI.FLAG_DEST_CLIENTE YesNo",
                     "+LINK_DOCUMENTI.FLAG_DEST_DITTA YesNo",
                     "+LINK_DOCUMENTI.FLAG_DEST_AGENTE YesNo",
                     "+LINK_DOCUMENTI.FLAG_DEST_PARAM Long"}},
    {"A.A010", 'B', {"PAGAM.TIPO>40"}},
    {"A.A011", 'B', textFields({"LISTINI_DETT.CODPRO_LISTINO", "PRODOTTI.CODPRO_LISTINO"}, 50)},
    {"A.A012", 'B', textFields({"DETT_ORD.CODPRO_LISTINO", "DETT_FAT.CODPRO_LISTINO"}, 50)},
    {"A.A013", 'B', {"+DESTINAZ.CODICE_ASSEGNATO Text20"}},
    {"A.A014", 'B', {"+PRODINT.NOTE Text255"}},
    {"A.A015", '-', {"CreaTabellaSeManca RIBA", "+MODPAGAM.RIBA YesNo", "+PAGAM.RIBA YesNo",
                     "+PAGAM.FLAGRIBA Text1= ", "+MODPAGAM.GG_EXTRA Integer"}},
    {"A.A016", '-', {"+PAGAM.FLAG_PROVV_MANUALI YesNo"}},
    {"A.A017", '-', {"LINEE.LINEA>10", "PRODOTTI.LINEA>10", "DETT_ORD.LINEA>10",
                     "DETT_FAT.LINEA>10", "LISTINI.CD_LINEA>10", "PRODINT.COD_LINEA>10",
                     "REGOLE.COD_LINEA>10", "ORDIVO.LINEA>10"}},
    {"A.A018", '-', {"CreaTabellaBanche", "CaricaBancheAgenzia"}},
    {"A.A019", 'V', {"+PROMO_PRODOTTI.SC_MERCE_VAL Single",
                     "+PROMO_PRODOTTI.SC_MERCE_VAL_MIN Single",
                     "+DETT_ORD.PROMO_SM_VAL Single", "+DETT_ORD.PROMO_SM_VAL_MIN Single"}},
    {"A.A020", 'V', {"CreaIndiceSeManca CONTATTI_DITTE.CHIAVE",
                     "CreaIndiceSeManca PRODINT.CHIAVE"}},
    {"A.A021", 'V', {"+AGENZIA.SIA Text5="}},
    {"A.A022", 'V', {"RicreaAppo1Stampe"}},
    {"A.A023", 'V', {"CreaIndiceSeManca RISOLTI.RISOLTI4", "CreaIndiceSeManca PAGAM_RISOLTI.ID1",
                     "CreaIndiceSeManca PAGAM_RISOLTI.ID2"}},
    {"A.A024", 'V', textFields({"CLIENTI.IBAN", "FORNIT.IBAN", "CLIDITT.IBAN", "BANCHE.IBAN"}, 30)
                        + textFields({"FORNIT.ULTFAT"}, 15)
                        + textFields({"VENDITE.COD_AGENTE", "FATTURE.COD_AGENTE"}, 10)
                        + QStringList{"CreaTabellaSeManca SAVENUMORDAGE"}},
    {"A.A025", 'V', {"+CLIENTI.PERIODICITA Text3"}},
    {"A.A026", 'B', {}},
    {"A.A027", 'B', {"+PRODOTTI.QPREZ Double=1", "ImpostaQPrezProdotti",
                     "+DETT_ORD.PRERIF Double=1",
                     "+DETT_FAT.PRERIF Double=1", "+DETT_MAG.PRERIF Double=1",
                     "+TMPORDFAT.PRERIF Double=1"}},
    {"A.A028", '-', kPriceFactorOfLists},
    {"A.A029", 'B', commissionBands() + kPriceFactorOfLists},
    {"A.A030", '-', {"+PROMO_DEFINIZIONI.DATARIFPROMO Date"}},
    {"A.A031", '-', QStringList{"AllargaColoreDettOrd", "COLORI.IDCOLORE>8", "PRODCOL.IDCOLORE>8",
                                "+DETT_FAT.TAGLIA Text4", "+DETT_FAT.COLORE Text8",
                                "+DETT_MAG.TAGLIA Text4", "+DETT_MAG.COLORE Text8"}},
    {"A.A032", '-', {"+CLIENTI.ESEIVA YesNo=False", "+CLIENTI.DESESEIVA Text40",
                     "+VENDITE.ESEIVA YesNo=False", "+FATTURE.ESEIVA YesNo=False"}},
    {"A.A033", '-', {"+PRODOTTI.LINK Text100"}},
    {"A.A034", '-', {"+FORNIT.CODFISCALE Text16"}},
    {"A.A035", '-', {"CreaTabellaSeManca APPO1"}},
    {"A.A036", '-', {"+FATTPROV.TIPO Text1=D"}},
    {"A.A037", '-', {"+NOTECLI.TIPOATT Text1"}},
    {"A.A038", '-', {"+PAGAM.PAGPROVSUB Text1"}},
    {"A.A039", '-', {"+PROMO_PRODOTTI.DATARIFPROMO Date"}},
    {"A.A040", '-', {"CreaIndiceSeManca PRODCOL.INDTRASF"}},
    {"A.A041", '-', {"+TMPORDFAT.COD_AGENTE Text30"}},
    {"A.A041", '-', {"ImpostaTipoRigaOrdini"}},  // the conditional block after it
    {"A.A042", '-', {"ImpostaTipoAttNoteCli"}},
    {"A.A043", '-', {"+FATTURE.IMP_PR_INCASS Double"}},
    {"A.A044", 'B', {"+VENDITE.NOPERC_TRASP Integer", "+FATTURE.NOPERC_TRASP Integer",
                     "ImpostaProvvIncassate"}},
    {"A.A046", '-', {"+VOZIVURICA.DENOMINAZIONE Text100 noempty @STAMPE.MDB",
                     "CreaIndiceSeManca BANCHE.Codice", "AllargaModPagFatture",
                     "CreaIndiceSeManca FATTPROV.DATAEMISS", "+RIBA.CODAGENZIA Text4=0001"}},
    {"A.A047", 'B', textFields({"AGENTI.IBAN"}, 27) + textFields({"AGENTI.Stato_IBAN"}, 20)
                        + textFields({"VENDITE.IBAN", "FATTURE.IBAN", "FATTPROV.IBAN",
                                      "AGENZIA.IBAN"}, 27)
                        + textFields({"CLIDITT.Stato_IBAN", "BANCHE.Stato_IBAN"}, 20)},
    {"A.A048", 'B', {"AllargaIban"}},
    {"A.A049", 'A', {"+DETT_ORD.NoProvTot YesNo", "+DETT_FAT.NoProvTot YesNo"}},
    {"A.A051", 'A', {"+AGENZIA.NOTE Memo"}},
    {"A.A052", '-', {"CreaFlagAccessoRistretto"}},
    {"A.A054", '-', {"+FATTPROV.DATAPAGAM Text20", "+FATTPROV.IMPPAGATO Double"}},
};

TEST(SecondSeriesCatalogue, EveryBlockWithItsRowsAndNoticeInOrder)
{
    const std::vector<UpgradeStep> blocks = secondSeriesUpTo();
    QStringList versions, expectedVersions;
    for (const BlockRows& b : kBlocks)
        expectedVersions << QString::fromLatin1(b.version);
    for (const UpgradeStep& b : blocks)
        versions << b.version;
    ASSERT_EQ(versions, expectedVersions);  // A.A045, A.A050 and A.A053 have none
    for (size_t i = 0; i < blocks.size(); ++i) {
        QStringList listed;
        for (const StepCall& call : blocks[i].calls)
            listed << describe(call);
        EXPECT_EQ(listed, kBlocks[i].rows) << kBlocks[i].version;
        EXPECT_EQ(timing(blocks[i].notice), kBlocks[i].notice) << kBlocks[i].version;
        EXPECT_FALSE(blocks[i].guarded) << kBlocks[i].version;
        EXPECT_FALSE(blocks[i].closesNotice) << kBlocks[i].version;
    }
}

class SecondSeriesTest : public OldArchiveTest {
protected:
    // The blocks, each noting its version as it runs ("*" for one that runs on a condition).
    std::vector<UpgradeStep> recorded(const std::vector<UpgradeStep>& blocks)
    {
        std::vector<UpgradeStep> steps;
        for (const UpgradeStep& step : blocks) {
            UpgradeStep s = step;
            const QString tag = step.version + (step.runsWhen ? "*" : "");
            s.changes = [this, tag](UpgradeRun&) { m_ran << tag; };
            steps.push_back(s);
        }
        return steps;
    }

    void run(const std::vector<UpgradeStep>& steps, const UpgradeHooks& hooks = {})
    {
        if (versionLess(LeggiVersioneDB(m_db), "A.A018"))
            m_prompter.expectMsgBox(ui::vbOK, "richiede un aggiornamento");
        AggiornaArchivi(m_db, m_prompter, hooks, steps);
        EXPECT_EQ(m_prompter.pending(), 0);
    }

    QStringList m_ran;
};

// From the last version of the first series: every object the rows name as the definition
// holds it at A.A054, and the values the rows give the rows already there.
TEST_F(SecondSeriesTest, ArchiveAtA99ReachesA054WithTheObjectsAsDefined)
{
    startAt("A.99");
    EXPECT_FALSE(m_db.hasTable("RIBA"));
    EXPECT_FALSE(m_db.hasField("CLASSIPROV", "S6MIN"));
    exec(m_db, "INSERT INTO PAGAM (CODCLI, NUMFAT) VALUES ('C1', '1')");
    exec(m_db, "INSERT INTO FATTPROV (NUMERO) VALUES ('7')");
    exec(m_db, "INSERT INTO CLIENTI (CODICE) VALUES ('C1')");
    exec(m_db, "INSERT INTO VENDITE (NUMORD) VALUES ('O1')");
    exec(m_db, "INSERT INTO FATTURE (NUMFAT) VALUES ('F1')");
    exec(m_db, "INSERT INTO CLASSIPROV (DITTA, TIPO, CODICE) VALUES ('D1', 'P', 'X')");
    exec(m_db, "INSERT INTO PRODOTTI (CODICE, FORNITORE) VALUES ('P1', 'D1')");
    exec(m_db, "INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE) VALUES ('L1', 'P1')");
    exec(m_db, "INSERT INTO DETT_ORD (ID_KEY, CODPRO) VALUES (1, 'P1')");

    const std::vector<UpgradeStep> blocks = secondSeriesUpTo();
    run(recorded(blocks));

    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A054");
    EXPECT_EQ(m_ran.size(), std::size(kBlocks) - 1);  // not the conditional block
    EXPECT_EQ(differences(m_db, schemaAtVersion("A.A054"), blocks), QStringList());
    expectIndexAsDefined("RIBA", "RIBA");
    for (const char* field : {"NUMDISP", "NUMRIC", "IDPAG"})
        expectFieldAsDefined("RIBA", field);
    EXPECT_EQ(column(m_db, "SELECT FLAGRIBA FROM PAGAM"), QStringList({" "}));
    EXPECT_EQ(column(m_db, "SELECT SIA FROM AGENZIA"), QStringList({""}));
    EXPECT_EQ(column(m_db, "SELECT TIPO FROM FATTPROV"), QStringList({"D"}));
    for (const char* table : {"CLIENTI", "VENDITE", "FATTURE"})
        EXPECT_EQ(column(m_db, QString("SELECT COUNT(*) FROM %1 WHERE ESEIVA=FALSE").arg(table)),
                  QStringList({"1"}))
            << table;
    EXPECT_EQ(column(m_db, "SELECT QPREZ FROM PRODOTTI"), QStringList({"1"}));
    EXPECT_EQ(column(m_db, "SELECT QPREZ FROM LISTINI_DETT"), QStringList({"1"}));
    EXPECT_EQ(column(m_db, "SELECT PRERIF FROM DETT_ORD"), QStringList({"1"}));
    const db::TableDef bands = m_db.tableDef("CLASSIPROV");
    int zeros = 0;
    for (const QString& row : commissionBands()) {
        const QString field = row.mid(row.indexOf('.') + 1).section(' ', 0, 0);
        ASSERT_NE(bands.field(field), nullptr) << field.toStdString();
        zeros += scalar("SELECT COUNT(*) FROM CLASSIPROV WHERE [" + field + "]=0").toInt();
    }
    EXPECT_EQ(zeros, 125);
}

// The rows already there get the agency of the batches when the field is made.
TEST_F(SecondSeriesTest, BatchRowsTakeTheAgencyWhenItsFieldIsMade)
{
    startAt("A.A045");
    exec(m_db, "INSERT INTO RIBA (NUMDISP, NUMRIC, IMPORTO) VALUES (1, 1, 10.5)");
    run(recorded(secondSeriesUpTo()));
    EXPECT_EQ(column(m_db, "SELECT NUMDISP, CODAGENZIA FROM RIBA"), QStringList({"1|0001"}));
}

// A commission class that had the first bands keeps their values; the missing ones start at 0.
TEST_F(SecondSeriesTest, ExistingBandsKeepTheirValues)
{
    startAt("A.A028");
    for (const char* name : {"S6MIN", "PRE6"}) {
        db::Field f;
        f.name = name;
        f.type = db::FieldType::Double;
        m_db.addField("CLASSIPROV", f);
    }
    exec(m_db, "INSERT INTO CLASSIPROV (DITTA, TIPO, CODICE, S6MIN, PRE6) "
               "VALUES ('D1', 'P', 'X', 3.5, NULL)");
    run(recorded(secondSeriesUpTo()));
    EXPECT_EQ(column(m_db, "SELECT S6MIN, PRE6, S6MAX, PRVS30 FROM CLASSIPROV"),
              QStringList({"3.5|(null)|0|0"}));
}

// An archive that has its own RIBA keeps it as it is, without the index; the payment fields
// of the block are added all the same.
TEST_F(SecondSeriesTest, ExistingBatchTableStaysAsItIs)
{
    startAt("A.A014");
    exec(m_db, "CREATE TABLE RIBA (NUMDISP LONG, NOTA TEXT(20))");
    exec(m_db, "INSERT INTO RIBA (NUMDISP, NOTA) VALUES (4, 'mia')");
    run(recorded(secondSeriesUpTo()));
    QStringList fields;
    for (const db::Field& f : m_db.tableDef("RIBA").fields)
        fields << f.name.toUpper();
    EXPECT_EQ(fields, QStringList({"NUMDISP", "NOTA", "CODAGENZIA"}));
    EXPECT_FALSE(m_db.findIndex("RIBA", "RIBA"));
    EXPECT_EQ(column(m_db, "SELECT NUMDISP, NOTA, CODAGENZIA FROM RIBA"),
              QStringList({"4|mia|0001"}));
    for (const auto& [table, field] : {std::pair{"MODPAGAM", "RIBA"}, {"PAGAM", "RIBA"},
                                       {"PAGAM", "FLAGRIBA"}, {"MODPAGAM", "GG_EXTRA"}})
        expectFieldAsDefined(table, field);
}

// Products that had a price factor before A.A027 end with 1 on every row; set once, a user's
// factor survives the next start, and a second upgrade changes nothing.
TEST_F(SecondSeriesTest, PriceFactorsSetOnceAndASecondPassChangesNothing)
{
    startAt("A.A026");
    db::Field factor;
    factor.name = "QPREZ";
    factor.type = db::FieldType::Double;
    m_db.addField("PRODOTTI", factor);
    exec(m_db, "INSERT INTO PRODOTTI (CODICE, QPREZ) VALUES ('P1', 12)");
    exec(m_db, "INSERT INTO PRODOTTI (CODICE, QPREZ) VALUES ('P2', NULL)");
    exec(m_db, "INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE) VALUES ('L1', 'P1')");
    const std::vector<UpgradeStep> whole(upgradeSteps().begin(), upgradeSteps().end());
    run(whole);
    EXPECT_EQ(column(m_db, "SELECT CODICE, QPREZ FROM PRODOTTI ORDER BY CODICE"),
              QStringList({"P1|1", "P2|1"}));
    exec(m_db, "UPDATE PRODOTTI SET QPREZ=6");
    exec(m_db, "UPDATE LISTINI_DETT SET QPREZ=3");
    const QByteArray first = archiveDigest(m_db);
    run(whole);
    EXPECT_EQ(archiveDigest(m_db), first);
    EXPECT_EQ(column(m_db, "SELECT QPREZ FROM LISTINI_DETT"), QStringList({"3"}));
}

struct StartCase {
    const char* id;
    const char* stored;
    bool taglieColori;
    QStringList firstRan;  // the first blocks that run, in order
    bool typed;            // order rows get their type
};

const StartCase kStarts[] = {
    {"a040_textile_runs_a041_then_the_update", "A.A040", true,
     {"A.A041", "A.A041*", "A.A042"}, true},
    {"a041_textile_runs_the_update_only", "A.A041", true, {"A.A041*", "A.A042"}, true},
    {"a042_runs_neither", "A.A042", true, {"A.A043"}, false},
    {"a040_not_textile_never_types", "A.A040", false, {"A.A041", "A.A042"}, false},
};

class SecondSeriesStartTest : public SecondSeriesTest,
                              public ::testing::WithParamInterface<StartCase> {};

TEST_P(SecondSeriesStartTest, RunsTheBlocksAboveIt)
{
    const StartCase& c = GetParam();
    settings::ParametriIni.TaglieColori = c.taglieColori;
    startAt(c.stored);
    exec(m_db, "INSERT INTO DETT_ORD (ID_KEY, CODPRO) VALUES (1, 'P1')");
    run(recorded(secondSeriesUpTo()));
    EXPECT_EQ(m_ran.mid(0, c.firstRan.size()), c.firstRan);
    EXPECT_EQ(column(m_db, "SELECT LIB3 FROM DETT_ORD"),
              QStringList({c.typed ? "Ordine" : "(null)"}));
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A054");
    EXPECT_EQ(differences(m_db, schemaAtVersion("A.A054"), secondSeriesUpTo()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Versions, SecondSeriesStartTest, ::testing::ValuesIn(kStarts),
    [](const auto& info) { return std::string(info.param.id); });

// The notice as the blocks show it, each call with the version the archive stores then: before
// a block's changes its predecessor's, after its changes too, after its version its own.
struct NoticeCase {
    const char* id;
    const char* stored;
    QStringList calls;
};

const NoticeCase kNotices[] = {
    {"from_a013", "A.A013",
     {"show A.A013", "show A.A019", "show A.A020", "show A.A021", "show A.A022", "show A.A023",
      "show A.A024", "show A.A025", "show A.A025", "show A.A026", "show A.A028", "show A.A043",
      "show A.A046", "show A.A047", "show A.A048", "show A.A049", "close A.A054"}},
    // Nothing shows it from A.A030 to A.A043.
    {"from_a029_first_at_a044", "A.A029", {"show A.A043", "show A.A046", "show A.A047",
                                           "show A.A048", "show A.A049", "close A.A054"}},
};

class SecondSeriesNoticeTest : public SecondSeriesTest,
                               public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(SecondSeriesNoticeTest, ShownWhereEachBlockShowsIt)
{
    const NoticeCase& c = GetParam();
    startAt(c.stored);
    QStringList calls;
    UpgradeHooks hooks;
    hooks.mostraNotificaAgg = [&](bool show) {
        calls << QString(show ? "show " : "close ") + LeggiVersioneDB(m_db);
    };
    run(secondSeriesUpTo(), hooks);
    EXPECT_EQ(calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Versions, SecondSeriesNoticeTest, ::testing::ValuesIn(kNotices),
    [](const auto& info) { return std::string(info.param.id); });

// Past A.A054 no block of the range runs, and the main window is enabled all the same.
TEST_F(SecondSeriesTest, ArchivePastTheRangeRunsNoneButGetsTheMainWindow)
{
    startAt("A.A055");
    QStringList calls;
    UpgradeHooks hooks;
    hooks.enableMainWindow = [&](bool on) { calls << (on ? "enable" : "disable"); };
    run(recorded(secondSeriesUpTo()), hooks);
    EXPECT_EQ(m_ran, QStringList());
    EXPECT_EQ(calls.mid(0, 2), QStringList({"disable", "enable"}));
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A055");
}

// A run that stops in A.A055 leaves A.A054 stored and the main window enabled before it.
TEST_F(SecondSeriesTest, RunStoppedInA055KeepsA054)
{
    startAt("A.A053");
    m_db.dropField("PRODOTTI", "PESO");  // A.A055 cannot retype it
    QStringList calls;
    UpgradeHooks hooks;
    hooks.enableMainWindow = [&](bool on) {
        calls << QString(on ? "enable " : "disable ") + LeggiVersioneDB(m_db);
    };
    const std::vector<UpgradeStep> whole(upgradeSteps().begin(), upgradeSteps().end());
    try {
        run(whole, hooks);
        ADD_FAILURE() << "the retyping of a missing field must end the run";
    } catch (const UpgradeFailed& e) {
        EXPECT_EQ(e.block(), "A.A055");
    }
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A054");
    EXPECT_EQ(calls, QStringList({"disable A.A053", "enable A.A054"}));
}

class ScratchRebuildTest : public SecondSeriesTest {
protected:
    // The blocks, A.A043 leaving a mark in the scratch database once it stands; then, when
    // asked, the invoices lose the paid flag A.A044 reads last, after its new fields.
    std::vector<UpgradeStep> markingBeforeA044(bool dropPaidFlag = false)
    {
        std::vector<UpgradeStep> steps = secondSeriesUpTo();
        for (UpgradeStep& s : steps)
            if (s.version == "A.A043")
                s.afterCommit = [this, dropPaidFlag](UpgradeRun& run) {
                    db::Database scratch = db::Database::open(scratchFile());
                    exec(scratch, "CREATE TABLE SEGNO (X TEXT(1))");
                    if (dropPaidFlag)
                        run.dbPrincipale().dropField("FATTURE", "PROVPAG");
                };
        return steps;
    }

    bool marked()
    {
        db::Database scratch = db::Database::open(scratchFile());
        return scratch.hasTable("SEGNO");
    }
};

// The scratch database is made again once the block's transaction stands: the reset finds the
// archive's new fields committed and the scratch copies take them.
TEST_F(ScratchRebuildTest, A044RebuildsTheScratchDatabaseAfterItsCommit)
{
    startAt("A.A042");
    QStringList resets;
    UpgradeHooks hooks;
    hooks.resetScratch = [&](db::Database& main) {
        db::Database other = db::Database::open(mainPath());
        resets << LeggiVersioneDB(other) + (other.hasField("FATTURE", "NOPERC_TRASP") ? "+" : "-");
        resetScratchDatabase(main, scratchFile());
    };
    run(markingBeforeA044(), hooks);
    EXPECT_EQ(resets, QStringList({"A.A044+", "A.A054+"}));  // in the block, then at the end
    db::Database scratch = db::Database::open(scratchFile());
    EXPECT_TRUE(scratch.hasField("VENDITE", "NOPERC_TRASP"));
    EXPECT_FALSE(scratch.hasTable("SEGNO"));
}

// A block that fails after its new fields is rolled back and leaves the scratch file as it
// found it.
TEST_F(ScratchRebuildTest, FailedA044LeavesTheScratchFileAlone)
{
    startAt("A.A042");
    try {
        run(markingBeforeA044(true));
        ADD_FAILURE() << "invoices without their paid flag must end the run";
    } catch (const UpgradeFailed& e) {
        EXPECT_EQ(e.block(), "A.A044");
        EXPECT_EQ(e.step(), "ImpostaProvvIncassate");
    }
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A043");
    EXPECT_TRUE(marked());
    EXPECT_FALSE(m_db.hasField("VENDITE", "NOPERC_TRASP"));
}

// A reset that fails is told at the end; the block and the run stand.
TEST_F(ScratchRebuildTest, FailingRebuildIsToldAndTheRunGoesOn)
{
    startAt("A.A043");
    int resets = 0;
    UpgradeHooks hooks;
    hooks.resetScratch = [&](db::Database&) {
        if (++resets == 1)
            throw db::Error(db::err::FileInUse, "stampe.db in uso");
    };
    m_prompter.expectMsgBox(ui::vbOK, "Il database di lavoro non è stato ricostruito");
    run(secondSeriesUpTo(), hooks);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A054");
}

struct OldVersionCase {
    const char* id;
    const char* stored;
};

const OldVersionCase kOldVersions[] = {
    {"a99", "A.99"},     {"a007", "A.A007"}, {"a014", "A.A014"}, {"a017", "A.A017"},
    {"a028", "A.A028"},  {"a040", "A.A040"}, {"a046", "A.A046"}, {"a053", "A.A053"},
};

class SecondSeriesToTheEndTest : public SecondSeriesTest,
                                 public ::testing::WithParamInterface<OldVersionCase> {};

// Upgraded through the whole catalogue, an old archive holds each object the rows up to A.A054
// name as a new archive does.
TEST_P(SecondSeriesToTheEndTest, EndsAsANewArchiveForTheObjectsOfTheRange)
{
    startAt(GetParam().stored);
    const std::vector<UpgradeStep> whole(upgradeSteps().begin(), upgradeSteps().end());
    run(whole);
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A213");
    EXPECT_EQ(differences(m_db, schemaAtVersion("A.A213"), secondSeriesUpTo()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Versions, SecondSeriesToTheEndTest, ::testing::ValuesIn(kOldVersions),
    [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::schema
