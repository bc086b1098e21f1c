// Archives built at A.A119 and later from the catalogue itself, upgraded through the last
// blocks: the rows as written with their guard and notice, the fills they give, the gated
// history indexes, and the invoices' old instalment fields dropped one by one.
#include "CatalogueRows.h"
#include "OldArchive.h"

#include "schema/ProgramEndRequested.h"
#include "schema/SchemaAtVersion.h"
#include "schema/UpgradeFailed.h"
#include "schema/UpgradeRun.h"
#include "schema/UpgradeSteps.h"
#include "schema/steps/AttivitaTabelle.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace ordivo::schema {
namespace {

// Both ends are included: the same version given twice picks out a single block, as the later
// tests do with A.A150 or A.A199. Without arguments it gives the whole range that kBlocks
// describes, so a new last block means changing the default here and adding an entry there.
std::vector<UpgradeStep> blocksBetween(const char* first = "A.A120", const char* last = "A.A213")
{
    return catalogueBetween(first, last);
}

// Builds the expected rows for one field added to several tables. each({"CLIENTI", "FORNIT"}, "REA
// Text20=") gives "+CLIENTI.REA Text20=" and then "+FORNIT.REA Text20=". The order of the tables
// matters, because the rows are later compared as an ordered list.
QStringList each(std::initializer_list<const char*> tables, const char* rest)
{
    // The two-argument form of arg fills both places in one pass, so a percent sign inside a table
    // name or field text would not be taken for another place marker.
    QStringList rows;
    for (const char* t : tables)
        rows << QString("+%1.%2").arg(t, rest);
    return rows;
}

// G: checks for other users first; N: shows the notice first; C: closes it at the end.
struct BlockRows {
    const char* version;
    // Letters are looked up with contains, so their order is free and an empty string means no
    // guard, no notice and no closing.
    const char* flags;
    // Text in the notation describe() gives for a step. "+TABLE.FIELD Type" adds a field, and what
    // follows "=" is the value existing rows get: TIPOCONF with "=Confezioni" fills them, while
    // MODPAGFE on FATTURE has no "=" and stays null. "TABLE.FIELD>n" widens to n, as
    // INVIO_TESTI.ESITO goes from 11 to 255 at A.A129. A bare name is a step listed by its own
    // name, with its argument where it has one.
    QStringList rows;
};

const BlockRows kBlocks[] = {
    {"A.A120", "GN", {"FATTPROV.Numero>10"}},
    {"A.A122", "GN", {"+AGENZIA.PEC Text50"}},
    {"A.A125", "G", {"FATTURE.NUMFAT_PROVV>15", "PAGAM.NUMFAT_PROVV>15"}},
    {"A.A126", "GN", {"DETT_FAT.LINEA>30"}},
    {"A.A127", "GN", {"AllargaBic"}},
    {"A.A128", "GN", {"AllineaDataDocMagazzino"}},
    {"A.A129", "GN", {"INVIO_TESTI.ESITO>255"}},
    {"A.A130", "GN", {"+AGENTI.PEC Text50"}},
    {"A.A131", "GN", {"AllargaBancaClienti", "AllargaTipoPagam"}},
    {"A.A132", "GN", {"+FORNIT.MODPAGAM_FATT Text50", "+FORNIT.BANCA_FATT Text100",
                      "+FORNIT.IBAN_FATT Text30", "AllargaBancaFattProv"}},
    {"A.A133", "GN", {"+FATTURE.MODO Text1=D"}},
    {"A.A134", "GN", {"+CLIDITT.CLIDIREZ YesNo", "PropagaCliDirez", "AllargaEmailClienti",
                      "CLIENTI.TEL_UF>60", "AllineaDataDocMagazzino"}},
    {"A.A135", "GN", {"+FORNIT.ESEIVA YesNo=0", "+FORNIT.DESESEIVA Text150",
                      "+FATTPROV.ESEIVA YesNo=0"}},
    {"A.A136", "G", {"AllargaAgenziaClienti"}},
    {"A.A137", "G", {"+FORNIT.BIC_FATT Text30"}},
    {"A.A138", "G", each({"PRODOTTI", "DETT_ORD", "DETT_FAT", "DETT_MAG"}, "DESCR2 Text25")},
    {"A.A139", "G", {"+FORNIT.USATAGLIE YesNo"}},
    {"A.A140", "", {"AllineaDataDocMagazzino"}},
    {"A.A141", "", {"AllargaEmailInvioTesti"}},
    {"A.A142", "", each({"LINEE", "PRODCOL", "PRODINT", "PIANIFICAZIONI", "REGOLE"},
                        "LastUpdate Date")},
    {"A.A143", "", {"+FATTURE.BIC Text15", "CreaIndiceSeManca BANCHE.CHIAVE"}},
    {"A.A144", "", each({"CLIENTI", "CLIDITT", "VENDITE"}, "BIC Text15")},
    {"A.A145", "", {"+DETT_ORD.LINK Text150"}},
    {"A.A146", "", {"+DETT_ORD.STRATI Single", "+DETT_ORD.PALLET Single",
                    "+DETT_FAT.STRATI Single", "+DETT_FAT.PALLET Single",
                    "+DETT_MAG.STRATI Single", "+DETT_MAG.PALLET Single"}},
    {"A.A147", "G", each({"DETT_ORD", "DETT_FAT", "DETT_MAG"}, "TIPOCONF Text10=Confezioni")},
    {"A.A148", "", {"+FORNIT.BIC Text15"}},
    {"A.A149", "", {"+DETT_ORD.LINK Text150"}},
    {"A.A150", "", {"CreaIndiciStorCli"}},
    {"A.A151", "", {"AllargaCciaaAgenzia"}},
    {"A.A152", "", {"+PRODOTTI.TIPOCONF Text10=", "+TMPORDFAT.STRATI Single",
                    "+TMPORDFAT.PALLET Single", "+TMPORDFAT.TIPOCONF Text10=",
                    "+TMPORDFAT.DESCR2 Text25"}},
    {"A.A153", "", each({"CLIENTI", "FORNIT"}, "REA Text20=")},
    {"A.A154", "G", each({"DETT_ORD", "DETT_FAT", "LISTINI_DETT", "PRODOTTI"}, "Margine Single")},
    {"A.A155", "N", {"+CLIENTI.INDIR_L Text100", "+CLIENTI.LOC_L Text100", "+CLIENTI.CAP_L Text5",
                     "+CLIENTI.TEL_L Text50", "+CLIENTI.FAX_L Text50", "+CLIENTI.MAIL_L Text200"}},
    {"A.A156", "N", {"+STORCLI.QTA Double", "+CLIDITT.ID_LISTINO Text15"}},
    {"A.A157", "N", {"+VENDITE.Id_Zotsell Text35"}},
    {"A.A158", "", {"+STORCLI.QTA Double @STAMPE.MDB"}},
    {"A.A159", "G", {"AllargaDescr2"}},
    {"A.A160", "G", {"AllargaDescr2TmpOrdFat"}},
    {"A.A162", "", {"+FORNIT.CODAGE Text10", "AssegnaAgenziaDitte"}},
    {"A.A163", "", {"+DETT_MAG.COSTO Double"}},
    {"A.A164", "G", {"AllargaRagDestinaz"}},
    {"A.A165", "G", {"+FILTRODOC.Destinaz Integer"}},
    {"A.A166", "G", each({"CLIENTI", "FORNIT"}, "Inattivo Integer=0")},
    {"A.A167", "G", {"+NOTECLI.DATAESEC Date=0", "CreaTabellaSeManca RIEPORD"}},
    {"A.A168", "G", {"+NOTECLI.CODFORCASOAGENTE Text8"}},
    {"A.A169", "G", {"AllargaDesEseIvaClienti"}},
    {"A.A170", "G", {"+NOTECLI.ESITO Text50", "CreaTabellaSeManca ESITIATT"}},
    {"A.A171", "G", each({"CLIENTI", "CLIDITT"}, "POSTIT Memo")},
    {"A.A172", "G", {"+NOTECLI.GIORNI Text6"}},
    {"A.A173", "G", {"CreaTabellaSeManca PARAMETRI"}},
    {"A.A174", "G", {"CreaIndiceSeManca VENDITE.DATA", "CreaIndiceSeManca VENDITE.NUMORDONLY",
                     "CreaIndiceSeManca VENDITE.DITTA", "CreaIndiceSeManca VENDITE.TIPODEP",
                     "CreaIndiceSeManca FATTURE.DATA", "CreaIndiceSeManca FATTURE.CODDITTA",
                     "CreaIndiceSeManca FATTURE.NUMFAT"}},
    {"A.A175", "G", {"AggiungiCampoContatore", "+LINK_DOCUMENTI.id_attiv Long"}},
    {"A.A176", "G", {"+DETT_FAT.NUMBOL Text15", "+DETT_FAT.DATBOL Date",
                     "+MOVMAG.FATTURATA Text1= ", "+MOVMAG.NUMFATT Text15=",
                     "+MOVMAG.DATAFAT Date", "+DETT_FAT.DESTBOL Integer"}},
    {"A.A177", "G", {"+MOVMAG.RIFINT Text15"}},
    {"A.A179", "G", each({"VENDITE", "FATTURE"}, "PROVVSURICAVOSUB Text1")},
    {"A.A180", "G", {"+CLIDITT.RESPCOMMMAND Text50", "+CLIDITT.RESPSALESUPP Text50"}},
    {"A.A181", "G", {"+CLIENTI.FIDO Double"}},
    {"A.A182", "G", {"+DETT_MAG.SCONTOTESTO Text90"}},
    {"A.A183", "G", {"CLIENTI.TEL_UF>60"}},
    {"A.A184", "G", each({"FATTURE", "FATTPROV"}, "STATO_FATT_EL Text1=")},
    {"A.A185", "G", {"AllargaIdOrdineCatalogo"}},
    {"A.A186", "", {"+RIEPORD.NUMORD Text10"}},
    {"A.A187", "G", each({"CLIENTI", "FORNIT", "AGENZIA"}, "COD_DEST Text7=0000000")},
    {"A.A188", "G", {"+AGENZIA.REGFISC Text200=", "+AGENZIA.ULTPROGR Text5=00000",
                     "+FATTURE.PROGRESSIVO Text5", "+FATTURE.COD_DEST Text7",
                     "+FATTURE.COD_RITENUTA Text1", "+FATTPROV.PROGRESSIVO Text5",
                     "+FATTPROV.COD_RITENUTA Text1", "+FATTPROV.COD_DEST Text7"}},
    {"A.A189", "G", {"+FORNIT.POSTIT Memo"}},
    {"A.A190", "G", {"+AGENZIA.CIVICO Text8", "+AGENZIA.TIPOCASSA Text100",
                     "+AGENZIA.TIPORITENUTA Text25", "+FORNIT.CIVICO Text8",
                     "+FORNIT.REGFISC Text200=", "+FORNIT.ULTPROGR Text5=00000",
                     "+FORNIT.TIPOCASSA Text100=", "+FORNIT.TIPORITENUTA Text25=",
                     "+CLIENTI.CIVICO Text8", "+FATTPROV.TIPORITENUTA Text4",
                     "+FATTPROV.TIPOCASSA Text4", "+FATTURE.TIPORITENUTA Text4",
                     "+FATTURE.TIPOCASSA Text4"}},
    {"A.A191", "GN", each({"AGENZIA", "FORNIT", "CLIENTI", "FATTPROV"}, "MODPAGFE Text60= ")
                         + each({"FATTURE", "CLIDITT"}, "MODPAGFE Text60")
                         + each({"FATTURE", "DETT_FAT"}, "TIPOESIVA Text2")},
    {"A.A192", "GN", {"+CLIENTI.NATURAESIVA Text2=", "+DETT_FAT.NATURAESIVA Text2",
                      "+FATTPROV.NATURAESIVA Text2"}},
    {"A.A193", "GN", {"+CLIENTI.PA YesNo=0"}},
    {"A.A194", "GN", each({"CLIENTI", "AGENZIA", "FORNIT"}, "PEC2 Text50=")},
    {"A.A195", "GN", {"+FORNIT.REA Text20=", "+FORNIT.UFFREA Text2="}},
    {"A.A196", "GN", each({"FATTPROV"}, "NATURAESIVA2 Text2") + each({"FATTPROV"},
                                                                      "NATURAESIVA3 Text2")},
    {"A.A197", "GN", {"+FATTPROV.BolloVirtuale YesNo=0"}},
    {"A.A198", "GN", {}},  // commissionRows()
    {"A.A199", "GN", {"EliminaScadenzeFatture", "+FATTURE.RITPERC Single",
                      "+FATTURE.RITIMP Double"}},
    {"A.A200", "GN", {"AllargaDescr2", "AllargaDescr2TmpOrdFat"}},
    {"A.A201", "GN", {"+MODPAGAM.DES2 Text40=", "+VENDITE.SPEDIZ2 Text50="}},
    {"A.A202", "N", {"+VALUTE.SIMBOLO Text3="}},
    {"A.A203", "GN", {"AllargaDescrFattProv"}},
    {"A.A204", "N", {"+PRODOTTI.SHELFLIFE Single=0"}},
    {"A.A205", "N", {"+FATTURE.ARROTONDAMENTO Single=0", "+AGENTI.BIC Text15="}},
    {"A.A206", "N", {"AllargaSpedizCliditt", "+CLIDITT.SPEDIZ2 Text50=",
                     "+FATTURE.SPEDIZ2 Text50="}},
    {"A.A207", "N", {"+FORNIT.CAPITALESOCIALE Double=0", "+FORNIT.SOCIOUNICO Text2=",
                     "+AGENZIA.CAPITALESOCIALE Double=0", "+AGENZIA.SOCIOUNICO Text2="}},
    {"A.A208", "NC", {"+PRIMANOTA.ECC4 Currency=0", "+PRIMANOTA.UCC4 Currency=0"}},
    {"A.A209", "NC", {"+DETT_FAT.PROMO_FLAG_STATO Integer"}},
    {"A.A210", "NC", {"AllargaEmailDitte"}},
    {"A.A211", "NC", {"+NOTECLI.CREATOR Text10"}},
    {"A.A212", "NC", {"AllargaNaturaEsIva"}},
    {"A.A213", "NC", {"+FATTURE.TipoDocFE Text4", "+FATTURE.BolloVirtuale YesNo",
                      "+FATTURE.ImportoBollo Single", "+FATTURE.NaturaIvaBollo Text4"}},
};

// Gives the rows of A.A198, whose entry in kBlocks is left empty. Two tables times three fields
// make six rows, all three of DETT_ORD before those of DETT_FAT, and the PRODOTTI row comes
// seventh and last.
QStringList commissionRows()
{
    QStringList rows;
    for (const char* t : {"DETT_ORD", "DETT_FAT"})
        for (const char* f : {"PROVV_CLI_PERC", "PROVV_CLI_VAL", "PROVV_VALORE"})
            rows << QString("+%1.%2 Double=0").arg(t, f);
    return rows << "+PRODOTTI.PROVV_VALORE Double=0";
}

// Compares the catalogue with kBlocks without opening an archive. A step added, removed, renamed
// or moved in this range shows up here first, under the version of its block.
TEST(FourthSeriesCatalogue, EveryBlockWithItsRowsGuardAndNotice)
{
    const std::vector<UpgradeStep> blocks = blocksBetween();
    QStringList versions, expectedVersions;
    for (const BlockRows& b : kBlocks)
        expectedVersions << QString::fromLatin1(b.version);
    for (const UpgradeStep& b : blocks)
        versions << b.version;
    // Has to be an ASSERT: equal version lists also prove equal lengths, and the loop below
    // indexes kBlocks with positions taken from blocks.
    ASSERT_EQ(versions, expectedVersions);  // A.A121, A.A123, A.A124, A.A161, A.A178 have none
    for (size_t i = 0; i < blocks.size(); ++i) {
        const BlockRows& want = kBlocks[i];
        const QString flags = QString::fromLatin1(want.flags);
        QStringList listed;
        // Each call is turned back into its text form, so a mismatch prints readable rows instead
        // of step objects.
        for (const StepCall& call : blocks[i].calls)
            listed << describe(call);
        // The version is wrapped in a QString so that the text is compared; two const char
        // pointers would compare addresses.
        EXPECT_EQ(listed, want.version == QString("A.A198") ? commissionRows() : want.rows)
            << want.version;
        EXPECT_EQ(blocks[i].guarded, flags.contains('G')) << want.version;
        // Only two timings are accepted in this range, Before and None, so a block that used some
        // other timing would fail here whatever its flags say.
        EXPECT_EQ(blocks[i].notice,
                  flags.contains('N') ? NoticeTiming::Before : NoticeTiming::None)
            << want.version;
        EXPECT_EQ(blocks[i].closesNotice, flags.contains('C')) << want.version;
        // No block in this range may carry a condition of its own. One that did would need a new
        // column in BlockRows, since the flags have no letter for it.
        EXPECT_FALSE(blocks[i].runsWhen) << want.version;
        EXPECT_FALSE(blocks[i].raisesVersion) << want.version;
    }
}

// The old instalment fields stand below A.A199 and not from it; the tables made here not below
// their blocks.
TEST(FourthSeriesCatalogue, ShapesHoldTheDroppedAndTheCreated)
{
    // Two neighbouring versions are taken so that the difference between them can come from A.A199
    // alone. The field names are samples from the three groups SCAD, PSCAD and IMPSCAD, not the
    // full list.
    const ArchiveShape at198 = schemaAtVersion("A.A198");
    const ArchiveShape at199 = schemaAtVersion("A.A199");
    for (const char* f : {"SCAD1", "SCAD6", "PSCAD3", "IMPSCAD6"}) {
        EXPECT_NE(at198.table("FATTURE")->field(f), nullptr) << f;
        EXPECT_EQ(at199.table("FATTURE")->field(f), nullptr) << f;
    }
    EXPECT_EQ(at198.table("FATTURE")->field("SCAD1")->type, db::FieldType::Date);
    // A.A166 lies just below A.A167, the first of the three blocks that create these tables; the
    // other two follow at A.A170 and A.A173.
    const ArchiveShape at166 = schemaAtVersion("A.A166");
    for (const char* t : {"RIEPORD", "ESITIATT", "PARAMETRI"})
        EXPECT_EQ(at166.table(t), nullptr) << t;
    // The size before A.A129 widens the field. Together with the 255 checked after the full run,
    // it shows that the widening really had something to do.
    EXPECT_EQ(schemaAtVersion("A.A128").table("INVIO_TESTI")->field("ESITO")->size, 11);
}

using FourthSeriesTest = SeriesTest;

// From A.A119 with rows in the tables the fills touch: every object the rows name as the
// definition holds it, the fills as the blocks give them, and a second run changes nothing.
TEST_F(FourthSeriesTest, ArchiveAtA119ReachesA213WithTheObjectsAndFillsAsDefined)
{
    // Rows go in before the run because a fill can only be seen on rows that already exist when
    // the field is added.
    startAt("A.A119");
    exec(m_db, "INSERT INTO CLIENTI (CODICE) VALUES ('C1')");
    exec(m_db, "INSERT INTO FORNIT (COD) VALUES ('F1')");
    // An UPDATE, not an INSERT: the archive starts with one agency row, and the checks below
    // expect exactly one value back from AGENZIA.
    exec(m_db, "UPDATE AGENZIA SET COD = 'A1'");
    exec(m_db, "INSERT INTO CLIDITT (CODCLI, CODDIT) VALUES ('C1', 'F1')");
    exec(m_db, "INSERT INTO NOTECLI (CODCLI) VALUES ('C1')");
    // The old instalment fields are given values so that A.A199 drops fields that hold data. The
    // date literal between # signs is read month first, here 31 March 2020.
    exec(m_db, "INSERT INTO FATTURE (NUMFAT, CODDITTA, SCAD1, IMPSCAD1) "
               "VALUES ('1', 'F1', #03/31/2020#, 100)");
    exec(m_db, "INSERT INTO FATTPROV (NUMERO) VALUES ('P1')");
    exec(m_db, "INSERT INTO DETT_ORD (CODPRO) VALUES ('P1')");
    exec(m_db, "INSERT INTO DETT_FAT (CODPRO) VALUES ('P1')");
    exec(m_db, "INSERT INTO DETT_MAG (COD, NDOC) VALUES ('P1', 1)");

    const std::vector<UpgradeStep> blocks = blocksBetween();
    run(blocks);

    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A213");
    // An empty list means no difference from the definition at A.A213. Passing the blocks limits
    // the comparison to the objects their rows name.
    EXPECT_EQ(differences(m_db, schemaAtVersion("A.A213"), blocks), QStringList());
    // The row "DATAESEC Date=0" stores day zero of the Access date count, which is 30 December
    // 1899, and not a null.
    EXPECT_EQ(scalar("SELECT DATAESEC FROM NOTECLI").toDate(), QDate(1899, 12, 30));
    for (const char* t : {"CLIENTI", "FORNIT", "AGENZIA"})
        EXPECT_EQ(column(m_db, QString("SELECT COD_DEST FROM %1").arg(t)),
                  QStringList({"0000000"})) << t;
    for (const char* t : {"AGENZIA", "FORNIT"})
        EXPECT_EQ(column(m_db, QString("SELECT ULTPROGR FROM %1").arg(t)),
                  QStringList({"00000"})) << t;
    for (const char* t : {"AGENZIA", "FORNIT", "CLIENTI", "FATTPROV"})
        EXPECT_EQ(scalar(QString("SELECT MODPAGFE FROM %1").arg(t)).toString(), " ") << t;
    // MODPAGFE has no "=" in the rows for these two tables, unlike the four above, so their rows
    // stay null. Counting the nulls also proves that the row is still there: a lost row would give
    // 0.
    for (const char* t : {"FATTURE", "CLIDITT"})
        EXPECT_EQ(column(m_db, QString("SELECT COUNT(*) FROM %1 WHERE MODPAGFE IS NULL").arg(t)),
                  QStringList({"1"})) << t;
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM CLIENTI WHERE PA = False"), QStringList({"1"}));
    for (const char* t : {"DETT_ORD", "DETT_FAT", "DETT_MAG"})
        EXPECT_EQ(column(m_db, QString("SELECT TIPOCONF FROM %1").arg(t)),
                  QStringList({"Confezioni"})) << t;
    // A.A191 lists TIPOESIVA as Text2 for both tables, yet the final sizes are 2 and 4. The row
    // that adds a field therefore does not settle its final size, and the two must not be assumed
    // equal.
    EXPECT_EQ(m_db.tableDef("DETT_FAT").field("TIPOESIVA")->size, 2);
    EXPECT_EQ(m_db.tableDef("FATTURE").field("TIPOESIVA")->size, 4);
    EXPECT_EQ(m_db.tableDef("INVIO_TESTI").field("ESITO")->size, 255);
    EXPECT_EQ(m_db.tableDef("FATTURE").field("SCAD1"), nullptr);
    EXPECT_EQ(m_db.tableDef("FATTURE").field("IMPSCAD1"), nullptr);
    // The invoice itself must outlive the loss of its instalment fields.
    EXPECT_EQ(column(m_db, "SELECT NUMFAT FROM FATTURE"), QStringList({"1"}));

    // Only the version is set back, so all the blocks run again over an archive that already has
    // the final objects and values. An equal digest means that no step added, refilled or resized
    // anything on the second pass.
    const QByteArray first = archiveDigest(m_db);
    setVersion("A.A119");
    run(blocks);
    EXPECT_EQ(archiveDigest(m_db), first);
}

// Three starts sit right before a gap in the numbering, where a step that looked for the very next
// number would find nothing: from A.A120 the next block is A.A122, as there is no A.A121. A null
// firstRan stands for a start at which no block runs.
const SeriesStart kStarts[] = {
    {"a120_runs_a122_first", "A.A120", "A.A122"},
    {"a160_runs_a162_first", "A.A160", "A.A162"},
    {"a177_runs_a179_first", "A.A177", "A.A179"},
    {"a213_runs_nothing", "A.A213", nullptr},
};

// Adds the parameter interface to the fixture; GetParam comes from there and the archive helpers
// from the base.
class FourthSeriesStartTest : public FourthSeriesTest,
                              public ::testing::WithParamInterface<SeriesStart> {};

TEST_P(FourthSeriesStartTest, RunsTheBlocksAboveIt)
{
    const SeriesStart& c = GetParam();
    const std::vector<UpgradeStep> blocks = blocksBetween();
    runFrom(c.stored, c.firstRan, blocks);
    // Holds for the last start as well, where nothing runs and the version is already A.A213.
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A213");
}

// The id becomes part of the test name, so it must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Versions, FourthSeriesStartTest, ::testing::ValuesIn(kStarts),
    [](const auto& info) { return std::string(info.param.id); });

// Two agency rows: the firms get the field and keep it empty.
TEST_F(FourthSeriesTest, TwoAgenciesLeaveTheFirmsWithoutAgencyCode)
{
    startAt("A.A160");
    // This is the second row, next to the one the archive starts with. With two agencies
    // AssegnaAgenziaDitte has no single code to give.
    exec(m_db, "INSERT INTO AGENZIA (COD) VALUES ('A2')");
    exec(m_db, "INSERT INTO FORNIT (COD) VALUES ('F1')");
    run(blocksBetween("A.A162", "A.A162"));
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A162");
    // One firm was inserted, so a count of 1 says both that CODAGE now exists and that it was left
    // null.
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM FORNIT WHERE CODAGE IS NULL"),
              QStringList({"1"}));
}

// The history's indexes there already count as made; a history missing fails the block and
// the version stays below it.
TEST_F(FourthSeriesTest, GatedHistoryIndexes)
{
    startAt("A.A149");
    // Calls the step directly, ahead of the block that contains it, so that the block meets
    // indexes already made.
    CreaIndiciStorCli(m_db);  // both there before the block
    ASSERT_TRUE(m_db.findIndex("STORCLI", "STORCLI2"));
    run(blocksBetween("A.A150", "A.A150"));
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A150");

    // The first half left the version at A.A150; without setting it back the block would not be
    // due and the missing table would go unnoticed.
    setVersion("A.A149");
    m_db.dropTable("STORCLI");
    // A try block instead of EXPECT_THROW, because the block and step carried by the exception are
    // checked too. The step name is the same text as the row listed for A.A150.
    try {
        run(blocksBetween("A.A150", "A.A150"));
        ADD_FAILURE() << "a history missing must fail the block";
    } catch (const UpgradeFailed& e) {
        EXPECT_EQ(e.block(), "A.A150");
        EXPECT_EQ(e.step(), "CreaIndiciStorCli");
    }
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A149");
}

// The old instalment fields go one by one: absent ones pass silently, one an index holds stays
// and is named at the end; the withholding fields come in either way.
TEST_F(FourthSeriesTest, OldInstalmentsDroppedWhereTheyCanBe)
{
    startAt("A.A198");
    // Access will not drop a field that an index uses, so this index is what makes SCAD3 the one
    // field that stays.
    db::Index held;
    held.name = "TIENISCAD3";
    held.fields.push_back({"SCAD3", false});
    m_db.createIndex("FATTURE", held);
    // The expected message has to be registered before the run. It names SCAD3, the field that
    // could not be dropped, and the block still completes.
    m_prompter.expectMsgBox(ui::vbOK, "SCAD3");
    run(blocksBetween("A.A199", "A.A199"));
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A199");
    const db::TableDef invoices = m_db.tableDef("FATTURE");
    EXPECT_NE(invoices.field("SCAD3"), nullptr);
    for (const char* f : {"SCAD1", "SCAD2", "SCAD4", "SCAD6", "PSCAD1", "PSCAD6", "IMPSCAD1",
                          "IMPSCAD6"})
        EXPECT_EQ(invoices.field(f), nullptr) << f;
    EXPECT_NE(invoices.field("RITPERC"), nullptr);

    // Again, on a table without them: nothing to tell.
    m_db.dropIndex("FATTURE", "TIENISCAD3");
    // Possible only now that the index is gone. RITPERC is removed as well, so that its return
    // proves the block goes on to add fields when there is no instalment left to drop.
    m_db.dropField("FATTURE", "SCAD3");
    m_db.dropField("FATTURE", "RITPERC");
    setVersion("A.A198");
    run(blocksBetween("A.A199", "A.A199"));
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A199");
    EXPECT_NE(m_db.tableDef("FATTURE").field("RITPERC"), nullptr);
}

// The guard asks about other connections, never the run's own.
TEST_F(FourthSeriesTest, GuardedBlockStopsWhileAnotherUserHoldsTheArchive)
{
    startAt("A.A119");
    {
        // The second connection lives only inside these braces. It closes at the end of the scope,
        // which is what lets the later run pass the guard.
        db::Database other = db::Database::open(mainPath());
        m_prompter.expectMsgBox(ui::vbOK, "Altri utenti sono connessi");
        EXPECT_THROW(run(blocksBetween("A.A120", "A.A120")), ProgramEndRequested);
    }
    // The guard stops the run before the version moves, so the block is still due at the next
    // attempt.
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A119");
    // m_db is open throughout, and both guarded blocks, A.A120 and A.A122, now run: the run's own
    // connection does not count as another user.
    run(blocksBetween("A.A120", "A.A122"));
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A122");
}

}  // namespace
}  // namespace ordivo::schema
