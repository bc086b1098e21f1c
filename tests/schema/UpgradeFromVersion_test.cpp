// Archives built at an old version from the catalogue itself, upgraded through the first series:
// the rows as written, the shapes they give, the data they fix and where a run starts.
#include "CatalogueRows.h"
#include "OldArchive.h"

#include "schema/SchemaAtVersion.h"
#include "schema/UpgradeFailed.h"
#include "schema/UpgradeSteps.h"
#include "schema/steps/StepRows.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Recordset.h"

#include <QDateTime>

#include <map>

namespace ordivo::schema {
namespace {

// Goes into the A.56 rows and the expected client name by code point, so neither depends on how
// the compiler reads the source's encoding. It has to stay above kSeries: both are initialised at
// run time, in order of definition, and kSeries copies its text.
const QString kAcute = QString(QChar(0x00B4));


// Keeps the catalogue's own order, which the comparison with kSeries relies on. The steps are
// copied, so a caller may alter its list without touching the catalogue.
std::vector<UpgradeStep> firstSeriesOfCatalogue()
{
    std::vector<UpgradeStep> blocks;
    // The bound is exclusive and needs no block of its own: A.99 counts as below "A.A" and is
    // kept, A.A002 does not and is left out.
    for (const UpgradeStep& step : upgradeSteps())
        if (versionLess(step.version, "A.A"))
            blocks.push_back(step);
    return blocks;
}

// Each version with its rows in the wording describe() gives them: "+T.F" adds a field, "T.F>n"
// widens a text to n characters, "T.F:Type" retypes, "x->y" replaces a character, a bare word
// names a step function, and SQL stands as it is. A leading "?" marks an update that may fail
// alone without stopping its block. Order inside a block counts: in A.71 TIPO_CEDENTE must exist
// before the updates that fill it.
const std::pair<const char*, QStringList> kSeries[] = {
    {"A.41", {"ConsentiTestiVuoti"}},
    {"A.50", {"+FATTURE.DATAPAG_PROVV_AGE Date", "+PAGAM.DATAPAG_PROVV_AGE Date"}},
    {"A.51", {"+AGENZIA.ULTORD Text10", "+CLIDITT.SPED1 Text50", "+CLIDITT.SPED2 Text50"}},
    {"A.52", {"+TIPOINT.COD Text10 noempty", "+TIPOINT.COSTO_DEF Double=0",
              "+TIPOINT.DURATA_V Integer=0", "+TIPOINT.DURATA_U Text2", "CodificaTipiAttivita",
              "+NOTECLI.DATA_FINE Date", "+NOTECLI.STATO Text2", "+NOTECLI.ID_PIANO Text10",
              "CreaTabellaImpGreg", "+IMPGREG.SCARICO Single=0", "+IMPGREG.DISPOSNUM Text8",
              "+IMPGREG.DISPOSDATE Date", "NOTECLI.COSTO:Double", "CreaTabellaPianificazioni",
              "RendiUnicoCodiceClienti"}},
    {"A.53", {"+DETT_ORD.COD_AGENTE Text20", "+DETT_FAT.COD_AGENTE Text20"}},
    {"A.54", {"+DETT_ORD.NOTE Memo", "+DETT_ORD.RIFDITTA_NUM Text15", "+DETT_ORD.RIFDITTA_DATA Date"}},
    {"A.55", {"VENDITE.NRIFCLI>15"}},
    {"A.56", {"CLIENTI.RAGSOC '->" + kAcute, "CLIENTI.RAGSOC \"->" + kAcute,
              "AGENTI.RAGSOC '->" + kAcute, "AGENTI.RAGSOC \"->" + kAcute,
              "AGENZIA.RAG '->" + kAcute, "AGENZIA.RAG \"->" + kAcute,
              "FORNIT.RAGSOC '->" + kAcute, "FORNIT.RAGSOC \"->" + kAcute}},
    {"A.57", {"APPO1.CODPRO>30", "CLASSIPROV.CODICE>30", "DETT_FAT.CODPRO>30", "DETT_MAG.CODPRO>30",
              "DETT_ORD.CODPRO>30", "LISTINI_DETT.CODICE>30", "PRODCOL.IDPROD>30",
              "PRODINT.CODPRO>30", "PRODOTTI.CODICE>30", "PROMOPROD.CODPRO>30",
              "RILPREZZI.CODPROD>30", "STORCLI.CODPRO>30", "ORDIVO.CODPROD>30",
              "TMPORDFAT.CODPRO>30", "OVD_ANALISI.CODPRO>30"}},
    {"A.58", {"PAGAM_RISOLTI.IMPORTO_VAL:Double"}},
    {"A.59", {"CreaTabellaContattiDitte"}},
    {"A.60", {"AllargaCodAgente", "FATTURE.NRIFCLI>15"}},
    {"A.61", {"DETT_ORD.PREZZO:Single", "DETT_ORD.PREZZO_VAL:Single", "DETT_ORD.COSTO_VAL:Single",
              "DETT_FAT.PREZZO:Single", "DETT_FAT.PREZZO_VAL:Single", "DETT_FAT.COSTO_VAL:Single",
              "DETT_MAG.PREZZO:Single", "PRODOTTI.PREZZO:Single", "PRODOTTI.SCONTOLIRE:Single",
              "PRODOTTI.COSTO:Single"}},
    {"A.62", {"+VENDITE.CAMPO_LIBERO_1 Text50", "+FATTURE.CAMPO_LIBERO_1 Text50",
              "+RUBRICA.EMAIL Text50"}},
    {"A.63", {"+VENDITE.CALC_IVAFABB YesNo=CALC_OMAGGI", "+FATTURE.CALC_IVAFABB YesNo=CALC_OMAGGI",
              "+FORNIT.CALC_IVAFABB YesNo=CALC_OMAGGI", "InizializzaCalcIvaFabb"}},
    {"A.64", {"ImpostaValutaRiferimento"}},
    {"A.65", {"CreaCampiLiberi", "AggiungiTipoContattiDitte"}},
    {"A.66", {"AllineaDataDettFat"}},
    {"A.67", {"CLIENTI.CAT_LISTINO>40"}},
    {"A.68", {"CLIENTI.BANCA>50", "CLIDITT.BANCADEST>100", "VENDITE.NRIFCLI>50",
              "FATTURE.NRIFCLI>50", "+FORNIT.COD_ASSEGNATO Text30", "+CLIENTI.COD_ASSEGNATO Text30"}},
    {"A.69", {"+FORNIT.CALC_FABB_OMAGGI YesNo", "+VENDITE.CALC_FABB_OMAGGI YesNo",
              "+FATTURE.CALC_FABB_OMAGGI YesNo", "+CLIDITT.COD_AGENZIA Text4"}},
    {"A.70", {"ConvertiCodiciProdottoMaiuscolo", "+LISTINI.NUMDEC Integer",
              "UPDATE LISTINI INNER JOIN VALUTE ON LISTINI.VALUTA=VALUTE.VALUTA SET "
              "LISTINI.NUMDEC=VALUTE.NDEC"}},
    {"A.71", {"+MOVMAG.TIPO_CEDENTE Text1", "+MOVMAG.COD_CEDENTE Text4",
              "UPDATE MOVMAG SET DEST=0 WHERE ISNULL(DEST)",
              "?UPDATE MOVMAG SET TIPO_CEDENTE='F' WHERE PIUDITTE='N'",
              "?UPDATE MOVMAG SET COD_CEDENTE=DITTADDT WHERE ISNULL(COD_CEDENTE) AND PIUDITTE='N'",
              "?UPDATE MOVMAG SET TIPO_CEDENTE='A' WHERE PIUDITTE='S'",
              "?UPDATE MOVMAG SET COD_CEDENTE='0001' WHERE ISNULL(COD_CEDENTE) AND PIUDITTE='S'",
              "ModalitaErroriPredefinita"}},
    {"A.72", {"NOTECLI.TESTO2:Memo"}},
    {"A.73", {"UPDATE MOVMAG SET DITTADDT='AGENZIA' WHERE DITTADDT='VARIE'"}},
    {"A.75", {"AggiungiRifGreggioDettOrd"}},
    {"A.76", {"AggiungiRigaGreggioDettOrd"}},
    {"A.77", {"RendiUnicoCodicePagamenti", "+MODPAGAM.PRIMA_SOLO_IVA YesNo"}},
    {"A.78", {"+MOVMAG.PROGAGZ Text15",
              "UPDATE MOVMAG SET PROGAGZ=NDOC WHERE TIPO_CEDENTE='A' AND ISNULL(PROGAGZ)",
              "+MOVMAG.STAMPATO YesNo", "UPDATE MOVMAG SET STAMPATO=TRUE WHERE NOT ISNULL(PROGDIT)"}},
    {"A.79", {"CLIENTI.PIVA>16", "FORNIT.PIVA>16", "AGENZIA.PIVA>16", "AGENTI.PIVA>16"}},
    {"A.80", {"CLIENTI.INDIR>60", "AGENTI.INDIR>60", "AGENZIA.IND>60", "CONTATTI_DITTE.INDIRIZZO>60",
              "DESTINAZ.IND>60", "FORNIT.INDIR>60", "RUBRICA.INDIR>60"}},
    {"A.81", {"+AGENZIA.MATENASARCO Text50"}},
    {"A.82", {"+VENDITE.ID_IMPORTAZIONE Text25"}},
    {"A.83", {"+TMPORDFAT.PREZZO_VAL Single", "AGENTI.CC>50", "AGENZIA.NCC>50", "CLIENTI.C/C>50",
              "FORNIT.C/C>50", "CLIDITT.CCDEST>50", "FATTPROV.CC>50", "FATTURE.CC>50",
              "VENDITE.CC>50"}},
    {"A.84", {"+CLIENTI.URL_WEB Text255", "CopiaContattiClientiInContatti", "CLIENTI.RAGSOC>100",
              "CLIENTI.DENOMINAZIONE>100", "RinumeraDestinazioni", "+DESTINAZ.DEFAULT YesNo",
              "RendiUnicoCodiceDitte", "+FORNIT.URL_WEB Text255", "+FORNIT.STATO Text50",
              "CopiaUfficiDitteInContatti", "ImportaTipiScadenzaInAttivita",
              "+NOTECLI.PRIORITA Text2", "TrasferisciScadenzeInAttivita"}},
    {"A.85", {"AggiungiIdRigaFattProv"}},
    {"A.86", {"+FATTPROV.FLAG_PROFORMA YesNo", "CreaIndiceIdRigaFattProv"}},
    {"A.87", {"+CONTATTI_DITTE.PREDEFINITO YesNo", "+DETT_ORD.ID_OFF Long", "+FORNIT.ULTOFF Text10"}},
    {"A.88", {"+PRODOTTI.TRASPORTO_PERC Single", "+LISTINI_DETT.TRASPORTO_PERC Single",
              "+DETT_ORD.TRASPORTO_PERC Single", "+DETT_FAT.TRASPORTO_PERC Single",
              "+CLIDITT.TRASPORTO_PERC Single", "CreaTabellaRegole"}},
    {"A.89", {"+PRODOTTI.COD_TIPO Text10", "CreaTabellaTipiProdotto", "+DETT_ORD.COD_TIPO Text10",
              "+DETT_FAT.COD_TIPO Text10", "+DETT_MAG.COD_TIPO Text10", "CLIENTI.EMAIL>100",
              "CLIENTI.EMAIL2>100", "AGENTI.EMAIL>100", "AGENTI.EMAIL2>100", "AGENZIA.EMAIL>100",
              "AGENZIA.EMAIL2>100", "FORNIT.EMAIL>100", "FORNIT.EMAIL2>100",
              "CONTATTI_DITTE.EMAIL>100"}},
    {"A.90", {"+REGOLE.PREZZO Single"}},
    {"A.91", {"+TESTI.TIPO_DOC Text3", "+TESTI.PATH Text255", "+TESTI.CATEGORIA Text30",
              "TESTI.TITOLO>255"}},
    {"A.92", {"AggiungiIdContatto"}},
    {"A.93", {"CreaIndiceIdFatDettOrd", "CreaIndiceCodCliNoteCli"}},
    {"A.94", {"CreaIndiceIdOrdDettFat"}},
    {"A.95", {"+PRODOTTI.PROVV_PESO_AGE Single", "+PRODOTTI.PROVV_PESO_AGZ Single",
              "+LISTINI_DETT.PROVV_PESO_AGZ Single", "+LISTINI_DETT.PROVV_PESO_AGE Single",
              "+DETT_ORD.PROVV_PESO_AGE Single", "+DETT_ORD.PROVV_PESO_AGZ Single",
              "+DETT_FAT.PROVV_PESO_AGE Single", "+DETT_FAT.PROVV_PESO_AGZ Single"}},
    {"A.96", {"CreaTabellaPromoDinamiche", "CreaTabellaPromoDefinizioni", "CreaTabellaPromoClienti",
              "CreaTabellaPromoProdotti", "CreaRelazioniPromo"}},
    {"A.97", {"+DETT_ORD.PROMO_FLAG_STATO Integer", "+DETT_ORD.PROMO_ID Text10",
              "+DETT_ORD.PROMO_DINAMICA Text10", "+DETT_ORD.PROMO_SM_BASE Single",
              "+DETT_ORD.PROMO_SM_OMAGGI Single", "CancellaSezioneRegistro",
              "CancellaSezioneRegistro"}},
    {"A.98", {"+PROMO_PRODOTTI.SC_MERCE_PERC Single", "+PROMO_PRODOTTI.SC_MERCE_PERC_MIN Single",
              "+DETT_ORD.PROMO_SM_PERC Single", "+DETT_ORD.PROMO_SM_PERC_MIN Single"}},
    {"A.99", {"+PRODOTTI.ASSEGNAZIONE_MAX Single", "+PRODOTTI.DATA_ASSEGNAZIONE Date",
              "+PRODOTTI.QTA_DISPONIBILE Single=0"}},
};

TEST(FirstSeriesCatalogue, EveryBlockWithItsRowsInOrder)
{
    // The versions are compared first as one list, so a block added, lost or moved shows by name;
    // the rows are compared only afterwards, block by block.
    const std::vector<UpgradeStep> blocks = firstSeriesOfCatalogue();
    QStringList versions, expectedVersions;
    for (const auto& [version, rows] : kSeries)
        expectedVersions << QString::fromLatin1(version);
    for (const UpgradeStep& b : blocks)
        versions << b.version;
    // Fatal on a mismatch, because the loop below uses one index for both lists and would read
    // past the end of kSeries if the catalogue had more blocks.
    ASSERT_EQ(versions, expectedVersions);  // A.42 to A.49 and A.74 have none
    for (size_t i = 0; i < blocks.size(); ++i) {
        QStringList listed;
        for (const StepCall& call : blocks[i].calls)
            listed << describe(call);
        // Compares text and order together, so two rows swapped inside a block fail as surely as a
        // changed width. The version is printed because the lists alone do not tell it.
        EXPECT_EQ(listed, kSeries[i].second) << kSeries[i].first;
        // These two hold for the whole first series, so they are checked here instead of taking
        // columns in kSeries.
        EXPECT_FALSE(blocks[i].guarded) << kSeries[i].first;
        EXPECT_EQ(blocks[i].notice, NoticeTiming::Before) << kSeries[i].first;
    }
}


// The catalogue's record of where fields come from and the definition's agree: each field a
// row of the catalogue first adds is defined with that block as its origin, and each field
// defined as coming from a block written as rows is added by a row of its block (or comes with
// its table). A row adding a field again (A.A029 repeats A.A028) is no origin.
TEST(CatalogueOrigins, AddedFieldsAgreeWithTheirOrigin)
{
    // Keys are upper case on both sides, since rows and definition need not agree in case. A
    // table's key has no dot and a field's has one, so the two kinds cannot be taken for each
    // other.
    std::map<QString, QString> added;  // "TABLE.FIELD" or "TABLE" -> block
    QStringList mismatches;
    // Walks the blocks in catalogue order; that is what makes the first entry for a key its
    // origin.
    for (const UpgradeStep& step : upgradeSteps()) {
        for (const StepCall& call : step.calls) {
            for (const StepRow* row : rows::declared(call)) {
                // The table alone is noted: its fields have no row of their own, and the second
                // half of the test accepts them through this entry.
                if (row->kind == RowKind::AddTable) {
                    added.try_emplace(row->table.toUpper(), step.version);
                    continue;
                }
                if (row->kind != RowKind::AddField)
                    continue;
                const QString key = (row->table + '.' + row->name).toUpper();
                // try_emplace leaves an existing entry alone and returns false, so a repeated
                // addition neither moves the origin nor is compared with the definition.
                if (!added.try_emplace(key, step.version).second)
                    continue;
                // A row that names no database file means the main archive; one that names a file
                // is looked up among the scratch tables.
                const TableSpec* table = findTable(row->table.toStdString(),
                    row->databaseFile.isEmpty() ? DatabaseFile::Main : DatabaseFile::Scratch);
                // An unknown table ends in the same null as an unknown field, so both are reported
                // as not defined and the null table is never read.
                const FieldSpec* field
                    = table ? findField(*table, row->name.toStdString()) : nullptr;
                if (!field)
                    mismatches << key + " added by " + step.version + ", not defined";
                else if (latin1(field->since) != step.version)
                    mismatches << key + " added by " + step.version + ", defined since "
                            + latin1(field->since);
            }
        }
    }
    // From here the check runs the other way, from definition to rows. Without it a field could
    // claim an origin that no row bears out, and the first half would not see it.
    std::vector<const TableSpec*> tables = mainTables();
    for (const TableSpec* t : scratchTables())
        tables.push_back(t);
    for (const TableSpec* table : tables) {
        for (const FieldSpec& f : table->fields) {
            const QString since = latin1(f.since);
            // Left out are the fields with no origin given and those whose origin lies above
            // kRowsWrittenUpTo, for which no row can be asked. A field whose origin is exactly
            // that version is still checked.
            if (since.isEmpty() || versionLess(kRowsWrittenUpTo, since))
                continue;
            const QString key = latin1(table->name).toUpper() + '.' + latin1(f.name).toUpper();
            const auto byField = added.find(key);
            const auto byTable = added.find(latin1(table->name).toUpper());
            // The block has to match, not just the key. CONTATTI_DITTE.PREDEFINITO comes with A.87
            // while its table is older, so the table's entry cannot vouch for it and its own row
            // must.
            const bool found = (byField != added.end() && byField->second == since)
                || (byTable != added.end() && byTable->second == since);
            if (!found)
                mismatches << key + " defined since " + since + ", no row of that block adds it";
        }
    }
    // Compared with an empty list instead of asserted one by one, so a failure prints all the
    // disagreements at once.
    EXPECT_EQ(mismatches, QStringList());
}

// Runs the real catalogue on an archive shaped as at an old version. A test calls startAt, adds
// rows in the old shape, then upgrades through steps that write their version into m_ran, so it
// can check both the data and which blocks ran.
class FromVersionTest : public OldArchiveTest {
protected:
    // The catalogue up to and with A.99, each block noting that it ran.
    std::vector<UpgradeStep> seriesRecorded(bool wholeCatalogue = false)
    {
        std::vector<UpgradeStep> steps;
        for (const UpgradeStep& step : upgradeSteps()) {
            // Stops at the first block of the second series instead of skipping it, which is right
            // only while the catalogue is in ascending order.
            if (!wholeCatalogue && !versionLess(step.version, "A.A"))
                break;
            UpgradeStep s = step;
            // Set on the copy, in place of the changes the step carried; its rows stay in calls
            // and run as usual. The version is captured by value because step is gone after the
            // loop, the fixture by pointer, so the list must not outlive the test.
            s.changes = [this, v = step.version](UpgradeRun&) { m_ran << v; };
            steps.push_back(s);
        }
        return steps;
    }

    void upgradeThrough(const std::vector<UpgradeStep>& steps)
    {
        // The version has to be read before the run, which raises it. From A.98 the announcement
        // is expected; on a second run from A.A213 none is, and expecting one would leave it
        // pending.
        if (versionLess(LeggiVersioneDB(m_db), "A.A018"))
            m_prompter.expectMsgBox(ui::vbOK, "richiede un aggiornamento");
        AggiornaArchivi(m_db, m_prompter, {}, steps);
        // Catches a message that was expected but not shown.
        EXPECT_EQ(m_prompter.pending(), 0);
    }

    // The currency the products name, for A.64 to mark.
    void referenceCurrency()
    {
        // Goes between startAt and the upgrade. Both halves are needed: the property gives the
        // code EUR, and the VALUTE row with that code is the one the test from version zero later
        // finds with RIF set.
        m_db.setProperty("PRODOTTI", {}, {"VALUTA0", db::FieldType::Text, "EUR"});
        exec(m_db, "INSERT INTO VALUTE (VALUTA, NDEC) VALUES ('EUR', 2)");
    }

    // Versions in the order their blocks ran. It grows over successive runs, so a test that
    // upgrades twice clears it in between.
    QStringList m_ran;
};

// A text field an archive had before the step that adds it.
db::Field textOf(const char* name, int size)
{
    // The type is not set, so the field has the one a new db::Field starts with; the tests that
    // need another type assign it themselves.
    db::Field f;
    f.name = name;
    f.size = size;
    f.allowZeroLength = true;
    return f;
}

// Midnight, so a date written to the archive carries no time of day.
QVariant day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

TEST_F(FromVersionTest, ArchiveAtZeroReachesA99WithEveryObjectAsDefined)
{
    // The checks below make sure the old shape was really built; on an archive that already had
    // these objects the upgrade would prove little.
    startAt("0");
    EXPECT_EQ(LeggiVersioneDB(m_db), "0");
    EXPECT_FALSE(m_db.hasTable("CONTATTI_DITTE"));
    EXPECT_FALSE(m_db.hasField("TIPOINT", "COD"));
    referenceCurrency();
    // Three decimals against EUR's two: the price list in USD must end with NUMDEC 3, which shows
    // that A.70 joins on the list's own currency and not on the reference one.
    exec(m_db, "INSERT INTO VALUTE (VALUTA, NDEC) VALUES ('USD', 3)");
    exec(m_db, "INSERT INTO LISTINI (ID_INTERNO, VALUTA) VALUES ('L1', 'USD')");
    // Holds both kinds of quote that A.56 replaces. The name is bound as a parameter, because
    // either quote could end a literal inside the SQL.
    exec(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC, CONTATTO) VALUES ('C1', ?, 'Mario')",
         {QString("D'Amico \"Sud\"")});
    exec(m_db, "INSERT INTO FORNIT (COD, RAGSOC, CALC_OMAGGI) VALUES ('F1', 'Alfa', TRUE)");
    // Inserted out of alphabetical order on purpose: the codes follow the description, so
    // Telefonata gets 001 and Visita 002, with 000 for the unknown activity.
    for (const char* type : {"Visita", "Telefonata"})
        exec(m_db, "INSERT INTO TIPOINT (DESCR) VALUES (?)", {QString::fromLatin1(type)});
    exec(m_db, "INSERT INTO NOTECLI (CODCLI, TIPO) VALUES ('C1', 'Visita')");
    // Row for the 'N' branch of A.71: issuer 'F' with the firm 0007 taken from DITTADDT, and DEST
    // turned from Null to 0. It gets no PROGAGZ, which A.78 gives to issuer 'A' only, and no print
    // mark, as PROGDIT is Null.
    exec(m_db, "INSERT INTO MOVMAG (CAUS, COD, NDOC, PIUDITTE, DITTADDT, DEST) "
               "VALUES ('V', 'C1', 'N1', 'N', '0007', NULL)");
    // Row for the 'S' branch: issuer 'A' with code 0001. A.73 turns VARIE into AGENZIA, A.78
    // copies N2 into PROGAGZ, and the filled PROGDIT makes it the one row marked as printed. DEST
    // 3 is not Null and must stay.
    exec(m_db, "INSERT INTO MOVMAG (CAUS, COD, NDOC, PIUDITTE, DITTADDT, DEST, PROGDIT) "
               "VALUES ('V', 'C1', 'N2', 'S', 'VARIE', 3, 'P2')");
    exec(m_db, "INSERT INTO PRODOTTI (CODICE, DESCR) VALUES ('ab-12x', 'Tela')");
    // The invoice and its line get different dates, so the line ending with 2024-03-07 shows that
    // A.66 took the header's date over the line's own 2023-01-02.
    exec(m_db, "INSERT INTO FATTURE (NUMFAT, DATA) VALUES ('1', ?)", {day(2024, 3, 7)});
    // The key is read back, not assumed, as the INSERT leaves it to the database; the line below
    // needs it to belong to this invoice.
    const QVariant invoice = scalar("SELECT ID_KEY FROM FATTURE");
    exec(m_db, "INSERT INTO DETT_FAT (ID_KEY, CODPRO, DATA) VALUES (?, 'ab-12x', ?)",
         {invoice, day(2023, 1, 2)});

    upgradeThrough(seriesRecorded());

    EXPECT_EQ(LeggiVersioneDB(m_db), "A.99");
    // Fatal, since front() on an empty list is not allowed.
    ASSERT_EQ(m_ran.size(), std::size(kSeries));
    EXPECT_EQ(m_ran.front(), "A.41");
    // Compares the upgraded archive with the shape worked out for A.99. The rows checked further
    // down show that data was carried over, which a matching shape alone would not.
    EXPECT_EQ(differences(m_db, schemaAtVersion("A.99"), firstSeriesOfCatalogue()), QStringList());
    // The "noempty" of the COD row in A.52 against DURATA_U, added by the same block without it.
    EXPECT_FALSE(m_db.tableDef("TIPOINT").field("COD")->allowZeroLength);
    EXPECT_TRUE(m_db.tableDef("TIPOINT").field("DURATA_U")->allowZeroLength);

    EXPECT_EQ(column(m_db, "SELECT RAGSOC FROM CLIENTI"),
              QStringList({"D" + kAcute + "Amico " + kAcute + "Sud" + kAcute}));
    EXPECT_EQ(column(m_db, "SELECT COD, DESCR FROM TIPOINT ORDER BY COD"),
              QStringList({QString("000|Attività sconosciuta"), "001|Telefonata", "002|Visita"}));
    // The note held the description 'Visita'; it now holds that type's code, so the coding of the
    // types and of the notes must go together.
    EXPECT_EQ(column(m_db, "SELECT TIPO FROM NOTECLI"), QStringList({"002"}));
    EXPECT_EQ(column(m_db, "SELECT NUMDEC FROM LISTINI"), QStringList({"3"}));
    EXPECT_EQ(column(m_db, "SELECT VALUTA FROM VALUTE WHERE RIF=TRUE"), QStringList({"EUR"}));
    EXPECT_EQ(column(m_db, "SELECT COD FROM FORNIT WHERE CALC_IVAFABB=TRUE"), QStringList({"F1"}));
    EXPECT_EQ(column(m_db, "SELECT NDOC, DEST, TIPO_CEDENTE, COD_CEDENTE, DITTADDT, PROGAGZ "
                           "FROM MOVMAG ORDER BY NDOC"),
              QStringList({"N1|0|F|0007|0007|(null)", "N2|3|A|0001|AGENZIA|N2"}));
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM MOVMAG WHERE STAMPATO=TRUE"), QStringList({"1"}));
    EXPECT_EQ(column(m_db, "SELECT CODICE, QTA_DISPONIBILE FROM PRODOTTI"),
              QStringList({"AB-12X|0"}));
    // The product code is raised to upper case in the invoice line as well as in PRODOTTI; with
    // only one of them changed the line would no longer find its product.
    EXPECT_EQ(column(m_db, "SELECT CODPRO, FORMAT(DATA, 'yyyy-mm-dd') FROM DETT_FAT"),
              QStringList({"AB-12X|2024-03-07"}));
    // The contact named on the client's card becomes a row of its own, with the client's code and
    // type C.
    EXPECT_EQ(column(m_db, "SELECT COD_DITTA, NOMINATIVO, TIPO FROM CONTATTI_DITTE"),
              QStringList({"C1|Mario|C"}));
}

// One stored version and what the run must do from there.
struct StartCase {
    const char* id;
    const char* stored;
    const char* firstRun;  // nullptr: nothing of the series runs
    int blocksRun;         // of the first series
};

// kSeries has 50 blocks. From A.41 one is behind, leaving 49; from A.52 four are (A.41, A.50,
// A.51, A.52), leaving 46. From A.71 there remain A.72, A.73 and the 25 from A.75 to A.99, so 27.
// A.74 has no block, yet is a valid stored version and leaves those 25. A new block changes the
// literal counts too.
const StartCase kStarts[] = {
    {"at_a41_goes_on_with_a50", "A.41", "A.50", int(std::size(kSeries)) - 1},
    {"at_a52", "A.52", "A.53", int(std::size(kSeries)) - 4},
    {"at_a71", "A.71", "A.72", 27},
    {"at_a74_without_a_step_goes_on_with_a75", "A.74", "A.75", 25},
    {"at_a98", "A.98", "A.99", 1},
    {"at_a99", "A.99", nullptr, 0},
};

class FromVersionStartTest : public FromVersionTest,
                             public ::testing::WithParamInterface<StartCase> {};

TEST_P(FromVersionStartTest, RunsTheBlocksAboveAndEndsAsDefined)
{
    const StartCase& c = GetParam();
    startAt(c.stored);
    referenceCurrency();
    // Blocks at or below the stored version must not run again, while whatever runs has to lead to
    // the same shape from every start.
    upgradeThrough(seriesRecorded());
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.99");
    // The versions that ran are printed on failure, as the count alone would not tell which block
    // was extra or left out.
    EXPECT_EQ(m_ran.size(), c.blocksRun) << m_ran.join(' ').toStdString();
    if (c.firstRun) {
        EXPECT_EQ(m_ran.value(0), c.firstRun);
    }
    EXPECT_EQ(differences(m_db, schemaAtVersion("A.99"), firstSeriesOfCatalogue()), QStringList());
}

// The id becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Versions, FromVersionStartTest, ::testing::ValuesIn(kStarts),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(FromVersionTest, SecondSeriesArchiveRunsNothingOfTheFirst)
{
    startAt("A.A001");
    // The whole catalogue is handed over, first series included, so that leaving it out is the
    // run's doing and not the list's.
    upgradeThrough(seriesRecorded(true));
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A213");
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(m_ran.isEmpty());
    for (const QString& v : m_ran)
        EXPECT_FALSE(versionLess(v, "A.A002")) << v.toStdString();
}

TEST_F(FromVersionTest, ExistingAvailableQuantityKeepsItsValues)
{
    startAt("A.98");
    // The field is put in place before A.99 would add it, with values in one row and Null in the
    // other.
    db::Field available;
    available.name = "QTA_DISPONIBILE";
    available.type = db::FieldType::Single;
    m_db.addField("PRODOTTI", available);
    exec(m_db, "INSERT INTO PRODOTTI (CODICE, QTA_DISPONIBILE) VALUES ('P1', 5)");
    exec(m_db, "INSERT INTO PRODOTTI (CODICE) VALUES ('P2')");
    upgradeThrough(seriesRecorded());
    // P2 stays Null. The =0 of the row fills existing products only when the step itself creates
    // the field, as it does for AB-12X in the upgrade from zero.
    EXPECT_EQ(column(m_db, "SELECT CODICE, QTA_DISPONIBILE FROM PRODOTTI ORDER BY CODICE"),
              QStringList({"P1|5", "P2|(null)"}));
}

TEST_F(FromVersionTest, AgencyNumberFilledOnlyWhereMissing)
{
    // At A.77 the issuer fields of A.71 are there and PROGAGZ, which comes with A.78, is not, so
    // the field can be added by hand with its data.
    startAt("A.77");
    m_db.addField("MOVMAG", textOf("PROGAGZ", 15));
    exec(m_db, "INSERT INTO MOVMAG (NDOC, TIPO_CEDENTE, PROGAGZ) VALUES ('N1', 'A', 'P9')");
    exec(m_db, "INSERT INTO MOVMAG (NDOC, TIPO_CEDENTE, PROGAGZ) VALUES ('N2', 'A', NULL)");
    exec(m_db, "INSERT INTO MOVMAG (NDOC, TIPO_CEDENTE, PROGAGZ) VALUES ('N3', 'F', NULL)");
    upgradeThrough(seriesRecorded());
    // N1 keeps P9 because it is already filled, N2 takes its own NDOC, and N3 stays Null because
    // its issuer is a firm.
    EXPECT_EQ(column(m_db, "SELECT NDOC, PROGAGZ FROM MOVMAG ORDER BY NDOC"),
              QStringList({"N1|P9", "N2|N2", "N3|(null)"}));
}

// Notes that lost the firm they name: the one update that reads it is skipped alone, the
// user is told which, and the version stays below the block so the next start tries again.
TEST_F(FromVersionTest, SkippedIssuerUpdateIsToldAndTheBlockTriedAgain)
{
    startAt("A.70");
    // Only the update that copies DITTADDT reads this field, so it is the single statement of A.71
    // that fails.
    m_db.dropField("MOVMAG", "DITTADDT");
    exec(m_db, "INSERT INTO MOVMAG (NDOC, PIUDITTE, DEST) VALUES ('N1', 'N', NULL)");
    exec(m_db, "INSERT INTO MOVMAG (NDOC, PIUDITTE, DEST) VALUES ('N2', 'S', 1)");
    // Both messages are queued here, the announcement first. upgradeThrough would queue its
    // announcement after the second one, hence the direct call below.
    m_prompter.expectMsgBox(ui::vbOK, "richiede un aggiornamento");
    m_prompter.expectMsgBox(ui::vbOK, "A.71 (UPDATE MOVMAG SET COD_CEDENTE=DITTADDT");
    AggiornaArchivi(m_db, m_prompter, {}, seriesRecorded());
    EXPECT_EQ(m_prompter.pending(), 0);
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.70");
    // The run stops after the incomplete block: A.72 does not start on an archive still marked
    // A.70.
    EXPECT_EQ(m_ran, QStringList({"A.71"}));
    // The other updates of the block took effect, also those after the skipped one: N2 got its
    // 0001, while N1 lacks only the code that could not be read.
    EXPECT_EQ(column(m_db, "SELECT NDOC, DEST, TIPO_CEDENTE, COD_CEDENTE FROM MOVMAG ORDER BY NDOC"),
              QStringList({"N1|0|F|(null)", "N2|1|A|0001"}));

    m_db.addField("MOVMAG", textOf("DITTADDT", 8));
    exec(m_db, "UPDATE MOVMAG SET DITTADDT='0007'");
    // Emptied so that value(0) below is the first block of the second run.
    m_ran.clear();
    upgradeThrough(seriesRecorded());
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.99");
    EXPECT_EQ(m_ran.value(0), "A.71");
    // The block runs again over its own results. N1 still has a Null code and is filled now; N2
    // already has one and is passed over, thanks to the ISNULL conditions.
    EXPECT_EQ(column(m_db, "SELECT NDOC, COD_CEDENTE FROM MOVMAG ORDER BY NDOC"),
              QStringList({"N1|0007", "N2|0001"}));
}

// Errors skipped because the user went on despite another workstation are skipped only up to
// the end of A.71: a later failure ends the run again.
TEST_F(FromVersionTest, DefaultErrorModeAgainAfterTheIssuers)
{
    startAt("A.70");
    m_db.dropField("NOTECLI", "TESTO2");  // A.72 cannot retype it
    // This second connection to the same archive is what brings up the question about another
    // user, so it must stay open for the whole run.
    db::Database other = db::Database::open(mainPath());
    m_prompter.expectMsgBox(ui::vbOK, "richiede un aggiornamento");
    m_prompter.expectMsgBox(ui::vbIgnore, "Esiste qualche altro utente");
    try {
        AggiornaArchivi(m_db, m_prompter, {}, seriesRecorded());
        // Not fatal, so the connection is still closed and the version still checked after it.
        ADD_FAILURE() << "the failure after A.71 must end the run";
    } catch (const UpgradeFailed& e) {
        EXPECT_EQ(e.block(), "A.72");
    }
    other.close();
    // A.71 was completed and stored. Had errors still been ignored, the failure in A.72 would not
    // have come out as an exception.
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.71");
}

// The catalogue of every table of an archive, field order aside, told one line per item.
QStringList catalogueOf(db::Database& db)
{
    QStringList items;
    for (const QString& table : db.tableNames()) {
        const db::TableDef def = db.tableDef(table);
        const QString t = def.name.toUpper();
        // The name has a line of its own, so a missing table shows as such and not just through
        // its fields.
        items << t;
        for (const db::Field& f : def.fields)
            items << QString("%1.%2 %3 %4 empty%5 req%6 auto%7 default[%8]")
                         .arg(t, f.name.toUpper(), typeName(f.type))
                         .arg(f.type == db::FieldType::Text ? f.size : 0)
                         .arg(f.allowZeroLength).arg(f.required).arg(f.autoIncrement)
                         .arg(f.defaultValue);
        // The keys keep their order inside the line, because an index on the same fields in
        // another order is a different index.
        for (const db::Index& ix : def.indexes) {
            QStringList keys;
            for (const db::IndexField& k : ix.fields)
                keys << k.name.toUpper() + (k.descending ? " desc" : "");
            items << QString("%1 index %2 (%3) primary%4 unique%5 nulls%6 req%7")
                         .arg(t, ix.name.toUpper(), keys.join(','))
                         .arg(ix.primary).arg(ix.unique).arg(ix.ignoreNulls).arg(ix.required);
        }
    }
    // Only the name and the two tables are compared; the joined fields are not part of the line.
    for (const db::Relation& r : db.relations())
        items << "relation " + r.name.toUpper() + ' ' + r.table.toUpper() + '>'
                + r.foreignTable.toUpper();
    // Sorting is what sets field and table order aside, and it gives the differences a fixed order
    // to compare.
    items.sort();
    return items;
}

// Items of one catalogue missing from the other, each side marked.
QStringList catalogueDifferences(const QStringList& upgraded, const QStringList& made)
{
    // A changed item shows twice, because its whole line differs: a text of 50 against one of 100
    // gives an "upgraded:" line and a "new:" line.
    QStringList out;
    for (const QString& i : upgraded)
        if (!made.contains(i))
            out << "upgraded: " + i;
    for (const QString& i : made)
        if (!upgraded.contains(i))
            out << "new: " + i;
    return out;
}

// The one whole chain: an archive of the first version, with rows, upgraded in one run, holds
// every table as a new archive does (field order aside), and a second run changes nothing.
TEST_F(FromVersionTest, UpgradedArchiveUpgradedAgainStaysAsItIs)
{
    // Has to be taken before startAt reshapes the fixture's archive, as it is the picture of a new
    // one.
    const QStringList made = catalogueOf(m_db);
    startAt("0");
    referenceCurrency();
    exec(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', ?)", {QString("L'Oca")});
    exec(m_db, "INSERT INTO PRODOTTI (CODICE) VALUES ('p1')");
    exec(m_db, "INSERT INTO MOVMAG (NDOC, PIUDITTE, DITTADDT) VALUES ('N1', 'N', '0007')");
    upgradeThrough(seriesRecorded(true));
    ASSERT_EQ(LeggiVersioneDB(m_db), "A.A213");
    // The client's further contact slots of old stay with their data after A.84 copies them.
    QStringList retired;
    // Kept in alphabetical order, like the sorted catalogue, since the lists are compared position
    // by position. They are the only difference allowed, and no "new:" line is among them.
    for (const char* f : {"CONTATTO2", "CONTATTO3", "CONTATTO4", "TELCONT2", "TELCONT3",
                          "TELCONT4"})
        retired << QString("upgraded: CLIENTI.%1 Text 50 empty1 req0 auto0 default[]").arg(f);
    EXPECT_EQ(catalogueDifferences(catalogueOf(m_db), made), retired);
    // Taken between the two runs. The empty m_ran below shows that no block ran, the equal digest
    // that nothing else wrote to the archive either.
    const QByteArray first = archiveDigest(m_db);
    m_ran.clear();
    upgradeThrough(seriesRecorded(true));
    EXPECT_EQ(m_ran, QStringList());
    EXPECT_EQ(archiveDigest(m_db), first);
}

// The shapes themselves: what a version lacks and what it has.
TEST(SchemaAtVersion, UndoesTheRowsAboveTheVersion)
{
    // These shapes are computed without opening an archive, so a wrong undoing shows here apart
    // from any fault in the upgrade itself.
    const ArchiveShape zero = schemaAtVersion("0");
    const ArchiveShape at60 = schemaAtVersion("A.60");
    const ArchiveShape at99 = schemaAtVersion("A.99");
    const ArchiveShape today = schemaAtVersion("A.A213");
    EXPECT_EQ(zero.table("CONTATTI_DITTE"), nullptr);
    // Fatal, because the lines below go through this pointer.
    ASSERT_NE(at60.table("CONTATTI_DITTE"), nullptr);
    EXPECT_EQ(at60.table("CONTATTI_DITTE")->field("TIPO"), nullptr);  // A.65
    EXPECT_EQ(at60.table("CONTATTI_DITTE")->field("INDIRIZZO")->size, 50);  // before A.80
    EXPECT_EQ(at99.table("CONTATTI_DITTE")->field("INDIRIZZO")->size, 60);
    EXPECT_EQ(at60.table("VENDITE")->field("NRIFCLI")->size, 15);  // A.55, before A.68
    // Three widths for one field: 10 at the start, 15 from A.55, 50 from A.68. Undoing has to
    // bring back the width in force at the version asked for, not just the one before the last
    // change.
    EXPECT_EQ(zero.table("VENDITE")->field("NRIFCLI")->size, 10);
    EXPECT_EQ(at60.table("DETT_ORD")->field("PREZZO")->type, db::FieldType::Double);  // A.61
    EXPECT_EQ(at99.table("CLIENTI")->field("EMAIL")->size, 100);  // A.89; 200 in A.A134
    EXPECT_EQ(at99.table("MOVMAG")->field("COD_CEDENTE")->size, 4);  // A.71; 8 in A.A105
    // The index is there from the start and only its uniqueness is gained on the way, so undoing
    // must loosen it and not remove it.
    EXPECT_FALSE(zero.table("CLIENTI")->index("CLICOD")->unique);
    EXPECT_EQ(zero.table("TIPOINT")->index("KEY"), nullptr);
    EXPECT_EQ(zero.table("DETT_ORD")->index("ID_FATTURE"), nullptr);
    EXPECT_NE(at99.table("DETT_ORD")->index("ID_FATTURE"), nullptr);
    EXPECT_EQ(zero.table("APPO1"), nullptr);  // made by the programs that use it
    const auto hasRelation = [](const ArchiveShape& s, const char* name) {
        return std::any_of(s.relations.begin(), s.relations.end(),
                           [&](const db::Relation& r) { return r.name == name; });
    };
    EXPECT_FALSE(hasRelation(zero, "DEF_CLI"));
    EXPECT_TRUE(hasRelation(at99, "DEF_CLI"));
    // Counts properties, not fields, by the prefix of the field they belong to.
    const auto freeFieldProperties = [](const ArchiveShape& s) {
        return std::count_if(s.properties.begin(), s.properties.end(), [](const ShapeProperty& p) {
            return p.field.startsWith("CAMPO_LIBERO_");
        });
    };
    EXPECT_EQ(freeFieldProperties(zero), 0);
    // Equal counts mean that no block above A.99 adds any of these, so the shape at A.99 must keep
    // them all.
    EXPECT_EQ(freeFieldProperties(at99), freeFieldProperties(today));
}

}  // namespace
}  // namespace ordivo::schema
