// The price-list import over real archives: the main list's checks and staging, any other
// list's rows and new products, the final import all or none, and a list exported to a
// workbook and imported back.
#include "exchange/spreadsheet/FImpListExcelLogic.h"

#include "WizardSheetFixture.h"

#include "exchange/spreadsheet/ImportWizardLogicLinks.h"
#include "pricing/pricelists/EsportaListino.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/Workbook.h"
#include "platform/vb/Clock.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace ordivo::exchange {
namespace {

using test::colonna;
using test::fisso;
using test::testo;
using test::vuota;

// Works on two databases with tables of the same names: m_db is the archive and m_lavoro the work
// file. The analysis reads the sheet and stages rows in m_lavoro; the final import carries them
// into m_db. Tests that check the transfer must run the analysis first.
class FImpListExcelLogicTest : public ::ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        m_lavoro = db::Database::open(scratchFile());
        // A seed row that is refused raises an error at once, so no test runs on half an archive.
        const auto run = [this](const char* sql, const QVariantList& p = {}) {
            m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError, p);
        };
        // F1 is the one firm on file. L1, T1 and A1 are likewise the one valid line, type and
        // agent, so codes such as F9 or LX are sure to be missing.
        run("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Ditta uno')");
        run("INSERT INTO LINEE (LINEA, DESCR) VALUES ('L1', 'Linea')");
        run("INSERT INTO TIPI_PRODOTTO (COD, DESCR) VALUES ('T1', 'Tipo')");
        run("INSERT INTO AGENTI (CODAGE) VALUES ('A1')");
        // P1 carries a note and a line so that tests can see whether fields left out of an import
        // survive it.
        run("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, NOTE, LINEA) "
            "VALUES ('P1', 'F1', 'Vecchia', 'nota', 'L1')");
        // P2 exists as a product but has no row in L100, the opposite of P7 below.
        run("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES ('P2', 'F1', 'Seconda')");
        run("INSERT INTO LISTINI (ID_INTERNO, DESCR, CD_DITTA) VALUES ('L100', 'Cento', '')");
        run("INSERT INTO LISTINI (ID_INTERNO, DESCR, CD_DITTA) VALUES ('L200', 'Duecento', '')");
        run("INSERT INTO LISTINI_DETT (ID_INTERNO, FORNITORE, CODICE, PREZZO, SCONTO, COSTO) "
            "VALUES ('L100', 'F1', 'P1', 10, 5, 7)");
        // A row of the list whose product the archive lacks.
        run("INSERT INTO LISTINI_DETT (ID_INTERNO, FORNITORE, CODICE, PREZZO) "
            "VALUES ('L100', 'F1', 'P7', 3)");
        // The same product in a second list, at another price, shows whether an import into L100
        // spills over.
        run("INSERT INTO LISTINI_DETT (ID_INTERNO, FORNITORE, CODICE, PREZZO) "
            "VALUES ('L200', 'F1', 'P1', 99)");
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the work file is closed while the base fixture is
        // still up.
        m_lavoro.close();
        ArchiveTest::TearDown();
    }
    std::vector<QVariantList> prodottiStaged() {
        // Reads the work file, not the archive. No test that uses this links NOTE, so the last
        // value is expected to be Null.
        return test::righeTabella(m_lavoro, QStringLiteral(
            "SELECT CODICE, FORNITORE, DESCR, LINEA, COD_TIPO, COD_AGENTE, NOTE FROM PRODOTTI"));
    }
    std::vector<QVariantList> righeStaged() {
        return test::righeTabella(m_lavoro, QStringLiteral(
            "SELECT ID_INTERNO, FORNITORE, CODICE, PREZZO, SCONTO, COSTO FROM LISTINI_DETT"));
    }
    std::vector<QVariantList> righeListini() {
        // Reads the archive in a fixed order, so a copy taken before an import can be compared
        // whole with one taken after.
        return test::righeTabella(m_db, QStringLiteral(
            "SELECT ID_INTERNO, FORNITORE, CODICE, PREZZO, SCONTO, COSTO FROM LISTINI_DETT "
            "ORDER BY ID_INTERNO, CODICE"));
    }

    db::Database m_lavoro;
};

// The main list.

std::vector<CampoCollegato> campiPrincipale() {
    // The numbers are sheet columns counted from 1 and must follow the order of the cells the
    // tests pass to riga().
    return {colonna("CODICE", 1), colonna("FORNITORE", 2), colonna("DESCR", 3),
            colonna("LINEA", 4), colonna("COD_TIPO", 5), colonna("COD_AGENTE", 6)};
}

// One sheet row and what is expected of it. contatore is the index of the counter that must rise
// beside Analizzate, and staged tells whether the row reaches the work file.
struct CasoPrincipale {
    const char* id;
    const char* codice;
    const char* ditta;
    int opzione;
    const char* linea;
    const char* tipo;
    const char* agente;
    const char* esito;
    int contatore;
    bool staged;
};

// The cases follow the order of the checks: code, firm blank, firm unknown, then line, type and
// agent. A discarded row is not staged; a row with a problem is. both_blank has neither code nor
// firm and is told of the code alone, which shows that the code comes first.
const CasoPrincipale kPrincipale[] = {
    {"both_blank", " ", "", ImportaTutto, "L1", "T1", "A1",
     "Scartato - Codice articolo non valido", Scartate, false},
    {"blank_firm", "P9", "  ", ImportaTutto, "L1", "T1", "A1",
     "Scartato - Codice ditta non valida", Scartate, false},
    // Looked up exactly as written.
    {"firm_with_blank", "P9", " F1", ImportaTutto, "L1", "T1", "A1",
     "Scartato - Ditta non valida", Scartate, false},
    {"unknown_firm", "P9", "F9", ImportaTutto, "L1", "T1", "A1", "Scartato - Ditta non valida",
     Scartate, false},
    {"existing", "P1", "F1", ImportaTutto, "L1", "T1", "A1", "Ok - Modificato", Modificate, true},
    {"new", "P9", "F1", ImportaTutto, "L1", "T1", "A1", "Ok - Aggiunto", Aggiunte, true},
    {"option1_new", "P9", "F1", SoloPrincipale, "L1", "T1", "A1",
     "Scartato - Non importato su opzione", Scartate, false},
    {"option1_existing", "P1", "F1", SoloPrincipale, "L1", "T1", "A1", "Ok - Modificato",
     Modificate, true},
    // Only the first code missing is told, and the row is staged with it.
    {"line_type_agent_missing", "P9", "F1", ImportaTutto, "LX", "TX", "AX",
     "Errore - Codice Linea non presente nella tabella LINEE \r", ConProblemi, true},
    {"type_missing", "P9", "F1", ImportaTutto, "L1", "TX", "AX",
     "Errore - Codice Tipo non presente nella tabella TIPI PRODOTTO\r", ConProblemi, true},
    {"agent_missing", "P9", "F1", ImportaTutto, "L1", "T1", "AX",
     "Errore - Codice Agente non presente nella tabella AGENTI \r", ConProblemi, true},
    // A quote in a looked-up code changes nothing of the lookup.
    {"quote_in_line", "P9", "F1", ImportaTutto, "L' OR 1=1 --", "T1", "A1",
     "Errore - Codice Linea non presente nella tabella LINEE \r", ConProblemi, true},
};

// Joins the archive fixture to the case table; each case gets a fresh archive and work file from
// SetUp.
class RigaPrincipaleTest : public FImpListExcelLogicTest,
                           public ::testing::WithParamInterface<CasoPrincipale> {};

TEST_P(RigaPrincipaleTest, IsCheckedInOrderAndStagedAsRead) {
    const CasoPrincipale& k = GetParam();
    test::FoglioProva f;
    f.riga({testo(k.codice), testo(k.ditta), testo("Descrizione"), testo(k.linea),
            testo(k.tipo), testo(QString::fromUtf8(k.agente))});
    const Contatori c = AnalisiPrincipale(f.dati(campiPrincipale()), k.opzione, m_db, m_lavoro);
    EXPECT_EQ(f.esito(1), QString::fromUtf8(k.esito));
    EXPECT_EQ(c[k.contatore], 1);
    // A discarded row still counts as analysed.
    EXPECT_EQ(c[Analizzate], 1);
    const auto rows = prodottiStaged();
    ASSERT_EQ(rows.size(), k.staged ? 1u : 0u);
    if (!k.staged) return;
    // The codes are staged as read even when the lookup failed: LX stays LX beside its error
    // message.
    EXPECT_EQ(rows[0], (QVariantList{k.codice, k.ditta, "Descrizione", QString::fromUtf8(k.linea),
                                     k.tipo, k.agente, QVariant()}));
    // The main list stages products and no list rows.
    EXPECT_TRUE(righeStaged().empty());
}

// The id becomes part of the test name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Casi, RigaPrincipaleTest, ::testing::ValuesIn(kPrincipale),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(FImpListExcelLogicTest, QuotesAreStagedAndTransferredAsRead) {
    test::FoglioProva f;
    f.riga({testo("D'ANGELO"), testo("F1"), testo("L'articolo \"bello\"")});
    AnalisiPrincipale(f.dati({colonna("CODICE", 1), colonna("FORNITORE", 2),
                              colonna("DESCR", 3)}),
                      ImportaTutto, m_db, m_lavoro);
    EXPECT_EQ(f.esito(1), "Ok - Aggiunto");
    // The flag true selects the main-list transfer, so principale is the result to look at.
    ASSERT_TRUE(ImportazioneDefinitivaListino(m_db, m_lavoro, true, f.campiAnalisi).principale);
    // The code goes in as a parameter, so its apostrophe needs no escaping in the SQL.
    EXPECT_EQ(test::righeTabella(m_db, "SELECT DESCR FROM PRODOTTI WHERE CODICE=?",
                                 {QStringLiteral("D'ANGELO")}),
              (std::vector<QVariantList>{{"L'articolo \"bello\""}}));
    // Rules out a code stored with a blank in place of the apostrophe.
    EXPECT_TRUE(test::righeTabella(m_db, "SELECT * FROM PRODOTTI WHERE CODICE='D ANGELO'").empty());
}

TEST_F(FImpListExcelLogicTest, AFixedLineIsNeverChecked) {
    test::FoglioProva f;
    f.riga({testo("P9"), testo("F1"), testo("Nuovo")});
    // LX is not in LINEE. Read from a column it gives an error, as in the case table; fixed for
    // the whole import it passes and is staged as it is.
    AnalisiPrincipale(f.dati({colonna("CODICE", 1), colonna("FORNITORE", 2), colonna("DESCR", 3),
                              fisso("LINEA", "LX")}),
                      ImportaTutto, m_db, m_lavoro);
    EXPECT_EQ(f.esito(1), "Ok - Aggiunto");
    EXPECT_EQ(prodottiStaged().at(0).at(3), "LX");
}

TEST_F(FImpListExcelLogicTest, RefusedValuesAndAListFieldAreToldWhileTheRowIsStaged) {
    test::FoglioProva f;
    // Both values of this row are refused, and both messages end up in the one result, each closed
    // by a carriage return. Missing codes differ: there the first one ends the checks.
    f.riga({testo("P9"), testo("F1"), testo("Nuovo"), testo("molti"), testo("12,5")});
    // The empty PREZZO is reported too, so it is the field that is refused here and not its
    // content. The 3 beside it is good and gets staged.
    f.riga({testo("P8"), testo("F1"), testo("Altro"), testo("3"), testo("")});
    // GIACENZA is a number; PREZZO belongs to the list rows, not to the main list.
    const Contatori c = AnalisiPrincipale(
        f.dati({colonna("CODICE", 1), colonna("FORNITORE", 2), colonna("DESCR", 3),
                colonna("GIACENZA", 4), colonna("PREZZO", 5, true)}),
        ImportaTutto, m_db, m_lavoro);
    EXPECT_EQ(f.esito(1), "Errore - Errore conversione tipo dati per il campo GIACENZA\r"
                          "Errore conversione tipo dati per il campo PREZZO\r");
    EXPECT_EQ(f.esito(2), "Errore - Errore conversione tipo dati per il campo PREZZO\r");
    // The counters run Analizzate, Aggiunte, Modificate, Scartate, ConProblemi: two rows read,
    // both with problems.
    EXPECT_EQ(c, (Contatori{2, 0, 0, 0, 2}));
    const auto rows =
        test::righeTabella(m_lavoro, "SELECT CODICE, DESCR, GIACENZA, PREZZO FROM PRODOTTI");
    EXPECT_EQ(rows, (std::vector<QVariantList>{{"P9", "Nuovo", QVariant(), QVariant()},
                                               {"P8", "Altro", 3.0, QVariant()}}));
}

TEST_F(FImpListExcelLogicTest, TheMainListTransferKeepsUnlinkedFieldsAndTheLaterRowWins) {
    // The transfer stamps LASTUPDATE with the current time; pinning the clock lets the stamp be
    // compared exactly.
    vb::PinnedClock clock(QDateTime(QDate(2026, 5, 6), QTime(8, 0), Qt::UTC));
    test::FoglioProva f;
    f.riga({testo("P1"), testo("F1"), testo("Prima")});
    f.riga({testo("P1"), testo("F1"), testo("Seconda")});
    f.riga({testo("P9"), testo("F1"), testo("Nuovo")});
    const Contatori c = AnalisiPrincipale(
        f.dati({colonna("CODICE", 1), colonna("FORNITORE", 2), colonna("DESCR", 3)}),
        ImportaTutto, m_db, m_lavoro);
    // Counted by sheet row and not by product: the two rows for P1 make two changes, and P9 is the
    // one addition.
    EXPECT_EQ(c, (Contatori{3, 1, 2, 0, 0}));
    const auto listini = righeListini();
    const EsitoImportListino e =
        ImportazioneDefinitivaListino(m_db, m_lavoro, true, f.campiAnalisi);
    EXPECT_TRUE(e.principale);
    const auto rows = test::righeTabella(
        m_db, "SELECT CODICE, DESCR, NOTE, LINEA, LASTUPDATE FROM PRODOTTI ORDER BY CODICE");
    const QDateTime adesso(QDate(2026, 5, 6), QTime(8, 0), Qt::UTC);
    const QVariant null;
    // P1 takes the description of its second row and keeps the note and line, which were not
    // linked. P2 is untouched, as its Null stamp shows; its description happens to be the same
    // word from the seed.
    EXPECT_EQ(rows, (std::vector<QVariantList>{{"P1", "Seconda", "nota", "L1", adesso},
                                               {"P2", "Seconda", null, null, null},
                                               {"P9", "Nuovo", null, null, adesso}}));
    EXPECT_EQ(righeListini(), listini);  // the main list writes no price
}

// Any other list.

std::vector<CampoCollegato> campiListino() {
    // The third argument marks a field of the list row. Unmarked ones belong to the product,
    // except that code and firm are keys to both.
    return {colonna("CODICE", 1), colonna("FORNITORE", 2), colonna("DESCR", 3),
            colonna("PREZZO", 4, true), colonna("SCONTO", 5, true)};
}

// As for the main list, but the row can stage a product, a list row, both or neither, hence two
// flags.
struct CasoListino {
    const char* id;
    const char* codice;
    const char* ditta;
    int opzione;
    const char* prezzo;
    const char* esito;
    int contatore;
    bool prodotto;   // a new product staged
    bool riga;       // a list row staged
};

// The wording follows the product and not the list row: P2 has no row in L100 yet is told as
// modified, since the product exists. SoloCorrente asks for a row already in the list, and
// SoloPrincipale for a product already in the archive.
const CasoListino kListino[] = {
    {"row_and_product_exist", "P1", "F1", ImportaTutto, "12", "Ok - Modificato", Modificate,
     false, true},
    {"row_missing_product_exists", "P2", "F1", ImportaTutto, "12", "Ok - Modificato", Modificate,
     false, true},
    {"option2_row_missing", "P2", "F1", SoloCorrente, "12", "Scartato - Non importato su opzione",
     Scartate, false, false},
    // The list has the row, the archive lacks its product: the product is staged.
    {"option2_row_present_new_product", "P7", "F1", SoloCorrente, "12", "Ok - Aggiunto",
     Aggiunte, true, true},
    {"new_product", "P9", "F1", ImportaTutto, "12", "Ok - Aggiunto", Aggiunte, true, true},
    {"option1_new_product", "P9", "F1", SoloPrincipale, "12",
     "Scartato - Non importato su opzione", Scartate, false, false},
    {"option1_existing", "P2", "F1", SoloPrincipale, "12", "Ok - Modificato", Modificate, false,
     true},
    {"firm_missing", "P1", "F9", ImportaTutto, "12", "Scartato - Ditta non valida", Scartate,
     false, false},
    {"text_in_price", "P1", "F1", ImportaTutto, "caro",
     "Errore - Errore conversione tipo dati per il campo PREZZO\r", ConProblemi, false, true},
    // Not tested up front: goes through the lookups under the empty code.
    {"blank_code", "", "F1", ImportaTutto, "12", "Ok - Aggiunto", Aggiunte, true, true},
};

// Binds the list cases to the same archive fixture, so no case sees what another one staged.
class RigaListinoTest : public FImpListExcelLogicTest,
                        public ::testing::WithParamInterface<CasoListino> {};

TEST_P(RigaListinoTest, IsJudgedAndStagedUnderTheList) {
    const CasoListino& k = GetParam();
    test::FoglioProva f;
    // The discount is a numeric cell while the price is text, so both ways of reading a number are
    // covered.
    f.riga({testo(k.codice), testo(k.ditta), testo("Descr d'origine"), testo(k.prezzo),
            test::numero(4)});
    // The list comes from this argument; no sheet column names it.
    const Contatori c =
        AnalisiListino(f.dati(campiListino()), QStringLiteral("L100"), k.opzione, m_db, m_lavoro);
    EXPECT_EQ(f.esito(1), QString::fromUtf8(k.esito));
    EXPECT_EQ(c[k.contatore], 1);
    EXPECT_EQ(c[Analizzate], 1);
    const auto prodotti = prodottiStaged();
    ASSERT_EQ(prodotti.size(), k.prodotto ? 1u : 0u);
    // Staged with its apostrophe, and with only the product fields.
    if (k.prodotto) {
        EXPECT_EQ(prodotti[0], (QVariantList{k.codice, k.ditta, "Descr d'origine", QVariant(),
                                             QVariant(), QVariant(), QVariant()}));
    }
    const auto righe = righeStaged();
    ASSERT_EQ(righe.size(), k.riga ? 1u : 0u);
    if (!k.riga) return;
    // A price that cannot be converted is staged as Null, and the text 12 as the number 12.0.
    const QVariant prezzo = QString(k.prezzo) == u"caro" ? QVariant() : QVariant(12.0);
    // The firm stands before the code here, the reverse of the sheet. COSTO is not linked and
    // stays Null.
    EXPECT_EQ(righe[0], (QVariantList{"L100", k.ditta, k.codice, prezzo, 4.0, QVariant()}));
}

INSTANTIATE_TEST_SUITE_P(Casi, RigaListinoTest, ::testing::ValuesIn(kListino),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(FImpListExcelLogicTest, AFixedFirmIsNeverLookedUp) {
    test::FoglioProva f;
    f.riga({testo("P9"), testo("Nuovo"), testo("5")});
    // F9 is not in FORNIT, and from a column it would discard the row. Fixed, it takes up no sheet
    // column, so the description and price move up to 2 and 3.
    const Contatori c = AnalisiListino(
        f.dati({colonna("CODICE", 1), fisso("FORNITORE", "F9"), colonna("DESCR", 2),
                colonna("PREZZO", 3, true)}),
        QStringLiteral("L100"), ImportaTutto, m_db, m_lavoro);
    EXPECT_EQ(f.esito(1), "Ok - Aggiunto");
    EXPECT_EQ(c[Aggiunte], 1);
    EXPECT_EQ(righeStaged().at(0).at(1), "F9");
}

TEST_F(FImpListExcelLogicTest, TheListImportChangesNoExistingProductAndNoOtherList) {
    vb::PinnedClock clock(QDateTime(QDate(2026, 5, 6), QTime(8, 0), Qt::UTC));
    test::FoglioProva f;
    // P1 exists, so its new description must be dropped while its price of 11 goes through.
    f.riga({testo("P1"), testo("F1"), testo("Descrizione cambiata"), testo("11"), vuota()});
    f.riga({testo("P9"), testo("F1"), testo("Nuovo"), testo("20"), testo("2")});
    AnalisiListino(f.dati(campiListino()), QStringLiteral("L100"), ImportaTutto, m_db, m_lavoro);
    // With the flag false there are two outcomes: principale for the products and secondario for
    // the list rows.
    const EsitoImportListino e =
        ImportazioneDefinitivaListino(m_db, m_lavoro, false, f.campiAnalisi);
    EXPECT_TRUE(e.principale);
    EXPECT_TRUE(e.secondario);
    // The analysis stages a product when the archive lacks it, so P1 has nothing to transfer but
    // its list row.
    EXPECT_EQ(test::righeTabella(m_db, "SELECT DESCR FROM PRODOTTI WHERE CODICE='P1'")[0][0],
              "Vecchia");
    EXPECT_EQ(test::righeTabella(m_db, "SELECT DESCR FROM PRODOTTI WHERE CODICE='P9'")[0][0],
              "Nuovo");
    // The empty discount cell stages Null: the stored discount and cost stay.
    EXPECT_EQ(righeListini(), (std::vector<QVariantList>{
                                  {"L100", "F1", "P1", 11.0, 5.0, 7.0},
                                  {"L100", "F1", "P7", 3.0, QVariant(), QVariant()},
                                  {"L100", "F1", "P9", 20.0, 2.0, QVariant()},
                                  {"L200", "F1", "P1", 99.0, QVariant(), QVariant()}}));
}

TEST_F(FImpListExcelLogicTest, EveryRowDiscardedTellsTheListStepWhileTheProductsStand) {
    test::FoglioProva f;
    // The unknown firm discards the sole row, so the work file is empty when the final import
    // starts.
    f.riga({testo("P1"), testo("F9"), testo("x"), testo("1"), vuota()});
    AnalisiListino(f.dati(campiListino()), QStringLiteral("L100"), ImportaTutto, m_db, m_lavoro);
    const auto prima = righeListini();
    const EsitoImportListino e =
        ImportazioneDefinitivaListino(m_db, m_lavoro, false, f.campiAnalisi);
    EXPECT_TRUE(e.principale);
    // Nothing to transfer is not reported as an error: secondario is false, but problema stays
    // empty.
    EXPECT_FALSE(e.secondario);
    EXPECT_FALSE(e.problema);
    EXPECT_EQ(righeListini(), prima);
}

TEST_F(FImpListExcelLogicTest, AFailedListRowUndoesTheProductsTooAndIsNamed) {
    // A work table wider than the main one lets a value through that LISTINI_DETT refuses.
    db::TableDef def = m_lavoro.tableDef("LISTINI_DETT");
    db::Field testoSconto = *def.field("SCONTOTESTO");
    testoSconto.size = 200;
    m_lavoro.alterField("LISTINI_DETT", "SCONTOTESTO", testoSconto);
    test::FoglioProva f;
    f.riga({testo("P9"), testo("F1"), testo("Nuovo"), testo("1")});
    // Sixty characters fit the widened work column of 200 but not the archive's own. The row
    // before it is good and brings a new product, so there is something to undo.
    f.riga({testo("P1"), testo("F1"), testo("x"), testo(QString(60, u'x'))});
    AnalisiListino(f.dati({colonna("CODICE", 1), colonna("FORNITORE", 2), colonna("DESCR", 3),
                           colonna("SCONTOTESTO", 4, true)}),
                   QStringLiteral("L100"), ImportaTutto, m_db, m_lavoro);
    // Both tables are copied in full before the import, so any trace left by the undone transfer
    // would show.
    const auto prodotti = test::righeTabella(m_db, "SELECT * FROM PRODOTTI ORDER BY CODICE");
    const auto listini = righeListini();
    const EsitoImportListino e =
        ImportazioneDefinitivaListino(m_db, m_lavoro, false, f.campiAnalisi);
    EXPECT_FALSE(e.principale);
    EXPECT_FALSE(e.secondario);
    // Has to be an ASSERT, since the lines below look inside problema.
    ASSERT_TRUE(e.problema);
    EXPECT_EQ(e.problema->campo, "SCONTOTESTO");
    // The key names P1, the row that failed, and not P9, which came before it.
    EXPECT_TRUE(e.problema->chiave.contains("P1"));
    EXPECT_EQ(test::righeTabella(m_db, "SELECT * FROM PRODOTTI ORDER BY CODICE"), prodotti);
    EXPECT_EQ(righeListini(), listini);
}

TEST_F(FImpListExcelLogicTest, TheFieldListsOfferTheProductFieldsAndEveryListRowFieldButItsKeys) {
    LinkModel links(WizardKind::PriceList);
    PreparaListeCampiListino(links, m_db);
    ASSERT_EQ(links.destination(0).size(), 19u);
    EXPECT_EQ(links.destination(0)[0].campo, "CODICE");
    // Keys are the letter of the list and the position counted from 1, so index 18 has key A19.
    EXPECT_EQ(links.destination(0)[18].key, "A19");
    QStringList riga;
    for (const LinkRow& r : links.destination(1)) riga << r.campo;
    // The expected size comes from the table itself: a column added to LISTINI_DETT must be
    // offered too. The three left out are the keys checked next.
    EXPECT_EQ(riga.size(), int(m_db.tableDef("LISTINI_DETT").fields.size()) - 3);
    for (const char* chiave : {"ID_INTERNO", "FORNITORE", "CODICE"})
        EXPECT_FALSE(riga.contains(QString::fromLatin1(chiave)));
    EXPECT_TRUE(riga.contains("PREZZO"));
    EXPECT_EQ(links.destination(1)[0].key, "B1");
}

// A list exported to a workbook comes back into an empty list of the same firm with the same
// prices and discounts.
TEST_F(FImpListExcelLogicTest, AnExportedListImportsBackWithTheSamePrices) {
    // Gives the list a second discount and a money discount, so that more than price and first
    // discount has a value to lose on the way.
    m_db.execute("UPDATE LISTINI_DETT SET SC2 = 2.5, SCONTOLIRE = 1.25 WHERE ID_INTERNO='L100'",
                 db::ExecuteMode::FailOnError);
    m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, CD_DITTA) VALUES ('L300', 'Vuoto', 'F1')",
                 db::ExecuteMode::FailOnError);
    // The seeded list has a row for P7 but no product. With the product there, the row comes back
    // as modified and not as added.
    m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES ('P7', 'F1', 'Sette')",
                 db::ExecuteMode::FailOnError);
    const QString file = m_dir.file(QStringLiteral("listino.xlsx"));
    // Two rows exported, P1 and P7.
    ASSERT_EQ(pricing::EsportaExcel(m_db, QStringLiteral("L100"), QStringLiteral("TRUE"), file), 2);
    OpenWorkbook book(file);
    sheet::Worksheet* foglio = book.sheet(book.sheetNames().front());
    // From the headings' row 4; the empty row 5 before the rows is discarded as a blank firm.
    DatiAnalisi d;
    d.foglio = foglio;
    d.intestazioni = true;
    // Sheet positions count from zero: the headings are at row 3, the empty row at 4 and the data
    // from 5. With two rows the loop stops at 7.
    int ultima = 5;
    while (!foglio->text(ultima, 1).isEmpty()) ++ultima;
    int colonne = 0;
    while (!foglio->text(3, colonne).isEmpty()) ++colonne;
    // The corners are inclusive, hence the minus ones: rows 3 to 6 hold the headings, the empty
    // row and two list rows.
    d.area = {sheet::CellArea{{3, 0}, {ultima - 1, colonne - 1}}};
    // Past the last exported column, so the results overwrite none of the data being read.
    d.colonnaRisultati = colonne + 2;
    // Places 1 and 2 are set aside for code and firm; place 0 is left empty, and the list fields
    // are appended from 3 on.
    d.campi.resize(3);
    const std::pair<const char*, const char*> perIntestazione[] = {
        {"Codice", "CODICE"}, {"Ditta", "FORNITORE"}, {"Prezzo", "PREZZO"}, {"Sc.1", "SCONTO"},
        {"Sc.2", "SC2"},      {"Sc.3", "SC3"},        {"Sc.4", "SC4"},      {"Sc.5", "SC5"},
        {"Sc. Euro", "SCONTOLIRE"}};
    for (int c = 0; c < colonne; ++c) {
        for (const auto& [intestazione, campo] : perIntestazione) {
            if (foglio->text(3, c) != QLatin1String(intestazione)) continue;
            // The loop counts columns from 0 but a link counts from 1. Columns past the first two
            // are marked as list-row fields.
            const CampoCollegato link{QLatin1String(campo), {}, c + 1, c > 1};
            // The sheet has the firm first and the code second, so the two cross over into places
            // 2 and 1.
            if (c == 0) d.campi[2] = link;
            else if (c == 1) d.campi[1] = link;
            else d.campi.push_back(link);
        }
    }
    // Checks that the headings were found where expected, since an unmatched one is skipped
    // without a word.
    ASSERT_EQ(d.campi[1].NomeCampo, "CODICE");
    ASSERT_EQ(d.campi[2].NomeCampo, "FORNITORE");
    // Three reserved places plus price, five discounts and the money discount make ten.
    ASSERT_EQ(d.campi.size(), 10u);
    const Contatori c = AnalisiListino(d, QStringLiteral("L300"), ImportaTutto, m_db, m_lavoro);
    // Three rows read: the empty one is discarded, and P1 and P7 count as modified although L300
    // had no rows, because their products exist.
    EXPECT_EQ(c, (Contatori{3, 0, 2, 1, 0}));
    ASSERT_TRUE(ImportazioneDefinitivaListino(m_db, m_lavoro, false, d.campi).secondario);
    // One query serves both lists, with the list as its parameter. COSTO is left out because no
    // heading links it, so it would differ for P1.
    const QString sql = QStringLiteral(
        "SELECT CODICE, PREZZO, SCONTO, SC2, SC3, SC4, SC5, SCONTOLIRE FROM LISTINI_DETT "
        "WHERE ID_INTERNO=? ORDER BY CODICE");
    EXPECT_EQ(test::righeTabella(m_db, sql, {QStringLiteral("L300")}),
              test::righeTabella(m_db, sql, {QStringLiteral("L100")}));
}

}  // namespace
}  // namespace ordivo::exchange
