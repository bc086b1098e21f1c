// The device's orders as new orders of the main archive: numbers, terms, rows and failures.
#include "exchange/device/ImportaOrdiniDispositivo.h"

#include "RientroFixture.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Field.h"
#include "platform/db/Recordset.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace ordivo::exchange::device {
namespace {

// Values are matched to these twelve names by position, so testate() and the row written in
// CondizioniTest must follow any change in their order.
constexpr const char* kTestate =
    "[VENDITE]\r\n(ID_KEY;NUMORD;DATA;CODCLI;DITTA;TIPO_COND_EC;MODPAG;SC1;SCONTOTESTO;"
    "LISTINO;CODAGE;STATO_ESPORTAZIONE)\r\n";

class OrdiniTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override
    {
        // The base class must run first, since the inserts below need its open database.
        ArchiveTest::SetUp();
        // The two counters are far apart, 5 and 50, so an order numbered from the wrong firm's
        // counter is easy to see: F1 must give 6 next.
        for (const char* sql :
             {"INSERT INTO FORNIT (COD, RAGSOC, ULTNUM) VALUES ('F1', 'Prima', '5')",
              "INSERT INTO FORNIT (COD, RAGSOC, ULTNUM) VALUES ('F2', 'Seconda', '50')",
              "INSERT INTO MODPAGAM (COD, DES) VALUES ('RB', 'Ricevuta bancaria')",
              "INSERT INTO VALUTE (VALUTA, RIF, NDEC, CONV) VALUES ('EUR', True, 2, 1)"})
            esegui(sql);
        // numeri() selects on this same text, so the two must be changed together.
        m_opzioni.idImportazione = QStringLiteral("07/03/2025 09:05:02");
        m_opzioni.agenzia = QStringLiteral("AG1");
    }
    void esegui(const char* sql)
    {
        m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
    }
    EsitoOrdiniDispositivo importa(const QByteArray& testo)
    {
        // The options are read at the time of the call; a test that needs others sets m_opzioni
        // before it.
        db::Database rientro = test::caricaRientro(m_dir.path(), testo);
        return ImportaOrdiniDispositivo(m_db, rientro, m_opzioni);
    }
    QStringList colonna(const char* sql) { return test::colonna(m_db, sql); }
    // The imported orders' numbers, by date.
    QStringList numeri()
    {
        // Filtering on the import's id keeps orders seeded by a test out of the list.
        return colonna("SELECT NUMORD FROM VENDITE WHERE ID_IMPORTAZIONE = '07/03/2025 09:05:02' "
                       "ORDER BY DATA");
    }
    QString ultnum(const char* ditta)
    {
        // value(0) gives an empty string when the firm has no row, where indexing an empty list
        // would be invalid.
        return test::colonna(m_db, (QByteArray("SELECT ULTNUM FROM FORNIT WHERE COD = '") +
                                    ditta + "'").constData())
            .value(0);
    }
    OpzioniOrdiniDispositivo m_opzioni;
};

// "key;number;date;firm;state" as a device header of client C1 with no other values.
QByteArray testate(const std::vector<const char*>& righe)
{
    QByteArray out = kTestate;
    for (const QByteArray r : righe) {
        // Empty parts are kept by split(), so every entry needs its four semicolons:
        // "1;;15/01/2025;F1;" still gives five parts, with no number and no state.
        const QList<QByteArray> p = r.split(';');
        // The word NULL is read as an unset value, which differs from an empty one; the six of
        // them cover the names from TIPO_COND_EC to CODAGE.
        out += p[0] + ';' + p[1] + ';' + p[2] + ";C1;" + p[3] +
               ";NULL;NULL;NULL;NULL;NULL;NULL;" + p[4] + ";\r\n";
    }
    return out;
}

// numeri and ultnumF1 are the state after the import; F1's counter starts at 5 in each case.
struct NumeroCase {
    const char* id;
    bool pda;
    std::vector<const char*> esistenti;  // orders of the archive: "firm, number, year"
    std::vector<const char*> ordini;     // device headers
    QStringList numeri;
    const char* ultnumF1;
    bool duplicati;
};

// With the firm's numbering, counter 5 gives 6 and then 7. With the device's, number 10 lifts the
// counter to 10, and the second 10 is stored as "##10"; number 3 is below the counter, which stays
// at 5. A number is a duplicate within the same firm and year, so 10 used by F1 in 2024 or by F2
// in 2025 doesn't matter.
const NumeroCase kNumeri[] = {
    {"firm_numbering", false, {}, {"1;;15/01/2025;F1;N", "2;;16/01/2025;F1;N"}, {"6", "7"}, "7",
     false},
    {"device_number_taken_by_the_first", true, {},
     {"1;10;15/01/2025;F1;N", "2;10;16/01/2025;F1;N"}, {"10", "##10"}, "10", true},
    // The counter is behind a number already used: every order is marked, none moves it.
    {"firm_counter_behind_used_numbers", false, {"'F1', '6', 2025"},
     {"1;;15/01/2025;F1;N", "2;;16/01/2025;F1;N"}, {"##6", "##6"}, "5", true},
    {"device_number_below_counter", true, {}, {"1;3;15/01/2025;F1;N"}, {"3"}, "5", false},
    {"other_year_or_firm_no_duplicate", true, {"'F1', '10', 2024", "'F2', '10', 2025"},
     {"1;10;15/01/2025;F1;N"}, {"10"}, "10", false},
    {"header_without_state_skipped", false, {}, {"1;;15/01/2025;F1;"}, {}, "5", false},
};

class NumeroTest : public OrdiniTest, public ::testing::WithParamInterface<NumeroCase> {};

TEST_P(NumeroTest, NumberMarkAndCounter)
{
    const NumeroCase& c = GetParam();
    // "'F1', '6', 2025" becomes SELECT 'F1', '6', DateSerial(2025, 6, 1), 'Ordine': the
    // replacement opens the call before the year and the next append closes it. FROM AGENZIA
    // supplies the row to select from, so one order is added for each row of that table.
    for (const char* e : c.esistenti)
        esegui(QByteArray("INSERT INTO VENDITE (DITTA, NUMORD, DATA, TIPODEP) SELECT ")
                   .append(QByteArray(e).replace(", 20", ", DateSerial(20"))
                   .append(", 6, 1), 'Ordine' FROM AGENZIA")
                   .constData());
    m_opzioni.numerazionePda = c.pda;
    const EsitoOrdiniDispositivo esito = importa(testate(c.ordini));
    // A duplicate number is no error: the order is imported with its mark and esito.duplicati
    // reports it.
    EXPECT_EQ(esito.errori, QStringList());
    EXPECT_EQ(numeri(), c.numeri);
    EXPECT_EQ(ultnum("F1"), QString::fromLatin1(c.ultnumF1));
    EXPECT_EQ(ultnum("F2"), QStringLiteral("50"));
    EXPECT_EQ(esito.duplicati, c.duplicati);
}

INSTANTIATE_TEST_SUITE_P(Ordini, NumeroTest, ::testing::ValuesIn(kNumeri),
                         [](const auto& info) { return std::string(info.param.id); });

// The expected text lists the header's columns in the order the query below joins them, so both
// must change together.
struct CondizioniCase {
    const char* id;
    std::vector<const char*> archivio;  // rows seeded in the archive
    const char* tipoCondEc;
    const char* atteso;  // CODAGE|CODAGENZIA|MODPAG|TIPO|SC1|SCONTOTESTO|BANCA|ABI|CC|CIN|
                         // TIPO_CALCOLO_PROVV|PROVPERC|PROVSUBP
};

// AGENZIA is NULL, so the bank name ends in a bare dash, "Banca X-". Both commissions are 0, which
// leaves the calculation type empty.
constexpr const char* kCliente =
    "INSERT INTO CLIENTI (CODICE, RAGSOC, BANCA, AGENZIA, ABI, [C/C], CIN, PROVAGE, PROVSUB) "
    "VALUES ('C1', 'Rossi', 'Banca X', NULL, '03069', '1000', NULL, 0, 0)";
// Agent, agency, discounts and bank differ from those of the device header and of the client, so
// the result shows which source was used. The payment code RB is the same in both.
constexpr const char* kClidittPieno =
    "INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE, COD_AGENZIA, PAGAM, SC1, SCONTOTESTO, "
    "BANCADEST, ABIDEST, CCDEST, CINDEST, PROVAGE, PROVSUB) VALUES ('C1', 'F1', 'A2', 'AG2', "
    "'RB', 5, '5+2', 'Banca D', '01005', '77', NULL, 3, 1)";

// The firm's terms apply when the header's type is D and such a row exists; they replace the
// header's values even with 0, as SC1 shows. Otherwise the client's bank is used, as name, dash
// and branch cut to 50 characters ("...Centrale-Fil"). A NULL CIN is stored as one space. The type
// is CD with firm terms, C when the client has a commission, else empty. XX isn't a known payment
// code, so its description stays unset. With neither terms nor client, the header's discount of 7
// falls to 0.
const CondizioniCase kCondizioni[] = {
    {"firm_terms", {kCliente, kClidittPieno}, "D",
     "A2|AG2|RB|Ricevuta bancaria|5|5+2|Banca D|01005|77| |CD|3|1"},
    // An empty agency of the terms empties the wizard's one.
    {"firm_terms_without_agency",
     {kCliente,
      "INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE, PAGAM, SC1, CINDEST) "
      "VALUES ('C1', 'F1', 'A2', 'XX', 0, 'K')"},
     "D", "A2||XX|~|0|||||K|CD|0|0"},
    {"no_firm_terms_client_bank", {kCliente}, "D",
     "A9|AG1|RB|Ricevuta bancaria|7|7+3|Banca X-|03069|1000| ||0|0"},
    {"not_d_ignores_firm_terms", {kCliente, kClidittPieno}, "C",
     "A9|AG1|RB|Ricevuta bancaria|7|7+3|Banca X-|03069|1000| ||0|0"},
    {"client_commissions",
     {"INSERT INTO CLIENTI (CODICE, RAGSOC, BANCA, AGENZIA, CIN, PROVAGE, PROVSUB) "
      "VALUES ('C1', 'Rossi', 'Banca del Nord e del Sud Ovest Italia Centrale', 'Filiale Trento',"
      " 'Z', 2, 0)"},
     "", "A9|AG1|RB|Ricevuta bancaria|7|7+3|Banca del Nord e del Sud Ovest Italia Centrale-Fil||"
         "|Z|C|2|0"},
    {"neither_terms_nor_client", {}, "D", "A9|AG1|RB|Ricevuta bancaria|0|||||||0|0"},
};

class CondizioniTest : public OrdiniTest, public ::testing::WithParamInterface<CondizioniCase> {};

TEST_P(CondizioniTest, HeaderCompletedWithTheClientsTerms)
{
    const CondizioniCase& c = GetParam();
    for (const char* sql : c.archivio) esegui(sql);
    const EsitoOrdiniDispositivo esito =
        importa(QByteArray(kTestate) + "1;;15/01/2025;C1;F1;" + c.tipoCondEc +
                ";RB;7;7+3;SPECIALE;A9;N;\r\n");
    EXPECT_EQ(esito.errori, QStringList());
    // Joining with & turns NULL into empty text, so an unset bank and an empty one look alike
    // here; TIPO goes through Nz() to show the difference as "~".
    EXPECT_EQ(colonna("SELECT CODAGE & '|' & CODAGENZIA & '|' & MODPAG & '|' & Nz(TIPO,'~') & '|' "
                      "& SC1 & '|' & SCONTOTESTO & '|' & BANCA & '|' & ABI & '|' & CC & '|' & CIN "
                      "& '|' & TIPO_CALCOLO_PROVV & '|' & PROVPERC & '|' & PROVSUBP FROM VENDITE"),
              QStringList({QString::fromUtf8(c.atteso)}));
    // These values don't depend on the terms, so they are the same for each case. The device sent
    // SPECIALE as its price list, yet PRINCIPALE is expected.
    EXPECT_EQ(colonna("SELECT LISTINO & '|' & TIPODEP & '|' & STATO & '|' & FATTCONV & '|' & "
                      "VALUTA & '|' & ID_IMPORTAZIONE FROM VENDITE"),
              QStringList({"PRINCIPALE|Ordine|A|1|EUR|07/03/2025 09:05:02"}));
}

INSTANTIATE_TEST_SUITE_P(Ordini, CondizioniTest, ::testing::ValuesIn(kCondizioni),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(OrdiniTest, RowsRenumberedCompletedAndRecalculated)
{
    esegui("INSERT INTO PRODOTTI (CODICE, FORNITORE, PROVV, PROVSUB, UNM, COD_TIPO, LINEA, IMPFAB)"
           " VALUES ('P1', 'F1', 4, 1, 'KG', 'T1', 'L1', 2)");
    // The same code of another firm is not this order's product.
    esegui("INSERT INTO PRODOTTI (CODICE, FORNITORE, PROVV, UNM) VALUES ('P2', 'F2', 9, 'XX')");
    // The device's row numbers 7, 3, 9 are out of order, and number, client and LIB3 are
    // deliberately wrong. The last row belongs to device order 2, which has no header in this
    // file.
    importa(testate({"1;;15/01/2025;F1;N"}) +
            "[DETT_ORD]\r\n(ID_KEY;RIGA;CODPRO;QTA;PREZZO;SCLIRE;PROVV;UNM;NUMORD;CODCLI;LIB3)"
            "\r\n1;7;P1;2;10;0;1;PZ;99;ALTRO;Offerta;\r\n1;3;P2;1;5,5;0;6;CF;99;ALTRO;;\r\n"
            "1;9;P3;4;1;0;2;MT;99;ALTRO;;\r\n2;1;P1;1;1;0;1;PZ;99;ALTRO;;\r\n");
    // The rows become 1, 2, 3 as the file lists them; sorted by the old RIGA, P2 would come first.
    // P1 takes commission 4, unit KG, LINEA and IMPFAB from the product, while P2 (known for F2
    // alone) and P3 (unknown) keep the device's commission and unit. The join on ID_KEY proves
    // that the rows hang on the new header.
    EXPECT_EQ(colonna("SELECT DETT_ORD.RIGA & '|' & CODPRO & '|' & DETT_ORD.NUMORD & '|' & "
                      "DETT_ORD.CODCLI & '|' & DETT_ORD.LIB3 & '|' & PREZZO_VAL & '|' & "
                      "DETT_ORD.PREZZO & '|' & DETT_ORD.PROVV & '|' & UNM & '|' & "
                      "Nz(DETT_ORD.LINEA,'~') & '|' & Nz(DETT_ORD.IMPFAB,'~') FROM DETT_ORD "
                      "INNER JOIN VENDITE ON DETT_ORD.ID_KEY = VENDITE.ID_KEY ORDER BY "
                      "DETT_ORD.RIGA"),
              QStringList({"1|P1|6|C1|Ordine|10|10|4|KG|L1|2", "2|P2|6|C1|Ordine|5,5|5,5|6|CF|~|~",
                           "3|P3|6|C1|Ordine|1|1|2|MT|~|~"}));
    // Rows of another device order stay behind.
    EXPECT_EQ(colonna("SELECT Count(*) FROM DETT_ORD"), QStringList({"3"}));
    // 2 * 10 + 1 * 5.5 + 4 * 1 = 29.5, worked out from the imported rows since the device header
    // carries no amount.
    EXPECT_EQ(colonna("SELECT IMPORTO FROM VENDITE"), QStringList({"29.5"}));
}

// A document stands or falls alone: a failing one leaves nothing, the next is imported, and a
// firm the archive lacks reads no other firm's counter.
TEST_F(OrdiniTest, FailingOrderLeavesNothingAndTheNextIsImported)
{
    db::Database rientro = test::caricaRientro(
        m_dir.path(), testate({"1;;15/01/2025;F1;N", "2;;16/01/2025;F1;N",
                               "3;44;17/01/2025;ZZ;N", "4;45;NULL;F1;N"}) +
                          "[DETT_ORD]\r\n(ID_KEY;RIGA;CODPRO;QTA;PREZZO)\r\n1;1;P1;1;10;\r\n");
    // A column that the archive's DETT_ORD lacks makes the copy of a row fail. Order 1 is the one
    // with a row, so it fails after its header was begun, while order 2 isn't affected.
    db::Field estraneo;
    estraneo.name = QStringLiteral("SOLO_PDA");
    rientro.addField(QStringLiteral("DETT_ORD"), estraneo);
    QList<std::pair<int, int>> passi;
    const auto avanzamento = [&](int fatti, int totale) { passi << std::pair{fatti, totale}; };
    // Called directly rather than through importa(), because the return database had to be altered
    // between loading and importing.
    const EsitoOrdiniDispositivo esito =
        ImportaOrdiniDispositivo(m_db, rientro, m_opzioni, avanzamento);
    // By date: the order without one comes first.
    ASSERT_EQ(esito.errori.size(), 3);
    EXPECT_TRUE(esito.errori[0].contains(QLatin1String("Numord:45\rData:\r")))
        << esito.errori[0].toStdString();
    EXPECT_TRUE(esito.errori[1].contains(QLatin1String("SOLO_PDA")))
        << esito.errori[1].toStdString();
    EXPECT_TRUE(esito.errori[1].startsWith(QLatin1String("Errore\r")));
    // Numord is empty because the message quotes the device's number, not the 6 the order would
    // have received.
    EXPECT_TRUE(esito.errori[1].endsWith(
        QLatin1String("\rImpossibile importare documento:\rNumord:\rData:15/01/2025\r"
                      "Cliente:C1\rDitta:F1\r")))
        << esito.errori[1].toStdString();
    EXPECT_TRUE(esito.errori[2].contains(QLatin1String("Ditta:ZZ\r")))
        << esito.errori[2].toStdString();
    // The second order takes the number the failed one gave back; no header without its rows.
    EXPECT_EQ(numeri(), QStringList({"6"}));
    // The failed order's row is gone too, and order 2 had none of its own, which is why its amount
    // is 0.
    EXPECT_EQ(colonna("SELECT Count(*) FROM DETT_ORD"), QStringList({"0"}));
    EXPECT_EQ(colonna("SELECT IMPORTO FROM VENDITE"), QStringList({"0"}));
    // Order 1 took 6 and its failure put the counter back to 5, so order 2 takes 6 again; a lost
    // rollback would leave 7.
    EXPECT_EQ(ultnum("F1"), QStringLiteral("6"));
    EXPECT_EQ(ultnum("F2"), QStringLiteral("50"));
    EXPECT_FALSE(esito.duplicati);
    // One call at the start and one after each of the four documents; failed ones count as well,
    // so the progress still reaches its total.
    EXPECT_EQ(passi.size(), 5);
    EXPECT_EQ(passi.back(), (std::pair{4, 4}));
}

}  // namespace
}  // namespace ordivo::exchange::device
