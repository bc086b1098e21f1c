/*
 * Runs bulk changes, deletions and print staging of price lists against a small archive. SetUp
 * puts three products into PRODOTTI and the same three into the lists L1 and L2, while the list
 * name PRINCIPALE stands for PRODOTTI itself. A test first queues in m_boxes the message boxes it
 * expects, each with its answer, then calls the function and reads the tables back through valore
 * or prezzo. Rows are chosen by an SQL condition in which #TAB# stands before each column name.
 */
#include "pricing/pricelists/AggiornaListini.h"

#include "schema/SvuotaLogic.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace ordivo::pricing {
namespace {

// Field numbers as the code under test knows them, passed as the first member of ModificaCampo.
// Changing one here would aim a test at another column.
constexpr int kPrezzo = 7, kDescr2 = 5, kPeso = 21, kQtaDisp = 33, kCodProListino = 34,
              kNote = 36;

class AggiornaListiniTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        // The base must run first, because the inserts below need m_db open and its tables in
        // place.
        test::ArchiveTest::SetUp();
        // Two products belong to D1 and one to D2, so a condition on D1 picks two rows. The price
        // of P3 ends in a half cent for the rounding test.
        for (const char* p : {"P1|D1|50", "P2|D1|20", "P3|D2|2.345"}) {
            const QStringList v = QString(p).split('|');
            m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, PREZZO) "
                         "VALUES (?, ?, 'x', ?)",
                         db::ExecuteMode::FailOnError, {v[0], v[1], v[2].toDouble()});
            // Both lists start with the same price as the product, giving six rows in LISTINI_DETT
            // against three in PRODOTTI.
            for (const char* l : {"L1", "L2"})
                m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) "
                             "VALUES (?, ?, ?, ?)",
                             db::ExecuteMode::FailOnError, {l, v[0], v[1], v[2].toDouble()});
        }
    }
    // Gives the first column of the first row. No row at all gives a null QVariant, the same as a
    // null field, and toInt turns either into 0.
    QVariant valore(const QString& sql, const QVariantList& par = {}) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, par);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    QVariant prezzo(const QString& lista, const QString& codice) {
        // The main list has no rows of its own in LISTINI_DETT, so its price is read from the
        // product.
        if (lista == "PRINCIPALE")
            return valore("SELECT PREZZO FROM PRODOTTI WHERE CODICE=?", {codice});
        return valore("SELECT PREZZO FROM LISTINI_DETT WHERE ID_INTERNO=? AND CODICE=?",
                      {lista, codice});
    }
    test::ScriptedPrompter m_boxes;
};

// valore is text as a user would type it, and atteso is the price of P1 afterwards, starting from
// 50.
struct OpCase {
    const char* id;
    int tipoOp;
    const char* valore;
    double atteso;
};
// From 50: less 10 percent is 45, less 10 is 40, times 1.1 is 55. A point and a comma are both
// taken as the decimal sign, so 12,5 sets 12.5.
const OpCase kOperazioni[] = {
    {"percent_minus_10", VariaPercento, "-10", 45},
    {"add_minus_10", VariaDi, "-10", 40},
    {"multiply_point", Moltiplica, "1.1", 55},
    {"multiply_comma", Moltiplica, "1,1", 55},
    {"set", Imposta, "12,5", 12.5},
};

class OperazioniCampoTest : public AggiornaListiniTest,
                            public ::testing::WithParamInterface<OpCase> {};

TEST_P(OperazioniCampoTest, OnFiftyInAnOrdinaryList) {
    // The boxes are listed in the order they must appear: the question with the row count, then
    // the closing message. Other tests give only part of the text, which is enough to match.
    m_boxes.expectMsgBox(ui::vbYes, "Verranno aggiornati 1 articoli dal presente listino.")
        .expectMsgBox(ui::vbOK, "Aggiornamento completato.");
    const EsitoModifica e = ModificaProdotti(m_db, "L1", "(#TAB#CODICE='P1')",
                                             {kPrezzo, GetParam().tipoOp, GetParam().valore},
                                             m_boxes);
    EXPECT_TRUE(e.eseguita);
    // Compared with a tolerance, as 50 times 1.1 is not exact in binary floating point.
    EXPECT_NEAR(prezzo("L1", "P1").toDouble(), GetParam().atteso, 1e-9);
    EXPECT_DOUBLE_EQ(prezzo("L2", "P1").toDouble(), 50);  // other lists untouched
    EXPECT_DOUBLE_EQ(prezzo("PRINCIPALE", "P1").toDouble(), 50);
}

INSTANTIATE_TEST_SUITE_P(Cases, OperazioniCampoTest, ::testing::ValuesIn(kOperazioni),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(AggiornaListiniTest, RoundingKeepsDoublePrecisionAndHalvesGoUp) {
    m_boxes.expectMsgBox(ui::vbYes, "Verranno aggiornati 3").expectMsgBox(ui::vbOK, "completato");
    // TRUE is a condition that holds for every row, and the value is the number of decimals: 2.345
    // becomes 2.35.
    ModificaProdotti(m_db, "PRINCIPALE", "TRUE", {kPrezzo, Arrotonda, "2"}, m_boxes);
    EXPECT_NEAR(prezzo("PRINCIPALE", "P3").toDouble(), 2.35, 1e-6);  // a Single field
    m_boxes.expectMsgBox(ui::vbYes, "Verranno aggiornati 1").expectMsgBox(ui::vbOK, "completato");
    // The result is 50.000005. Near 50 a Single moves in steps of about 0.000004, so a calculation
    // passing through one would miss the exact comparison below.
    ModificaProdotti(m_db, "L1", "(#TAB#CODICE='P1')", {kPrezzo, Moltiplica, "1,0000001"},
                     m_boxes);
    EXPECT_DOUBLE_EQ(prezzo("L1", "P1").toDouble(), 50 * 1.0000001);
}

TEST_F(AggiornaListiniTest, RefusalsChangeNothing) {
    struct Rifiuto {
        ModificaCampo m;
        const char* messaggio;
        bool focusValore;
    };
    // The first case asks for the allocation on a price, the second adds to a text field, and the
    // last two give letters where a number is needed. Each shows one box and no question about the
    // row count.
    const Rifiuto casi[] = {
        {{kPrezzo, SuAssegnazione, ""}, "solo sulla disponibilità", false},
        {{kDescr2, VariaDi, "3"}, "Operazione consentita solo su dati numerici.", true},
        {{kPrezzo, VariaDi, "abc"}, "Occorre inserire un valore numerico.", true},
        {{kPeso, Imposta, "abc"}, "Dati non validi !!!", false},
    };
    for (const Rifiuto& r : casi) {
        m_boxes.expectMsgBox(ui::vbOK, QString::fromUtf8(r.messaggio));
        const EsitoModifica e = ModificaProdotti(m_db, "L1", "TRUE", r.m, m_boxes);
        EXPECT_FALSE(e.eseguita) << r.messaggio;
        EXPECT_EQ(e.focusValore, r.focusValore) << r.messaggio;
    }
    // A condition that matches nothing ends with this message before any confirmation is asked.
    m_boxes.expectMsgBox(ui::vbOK, "Nessun articolo soddisfa le condizioni impostate.");
    EXPECT_FALSE(ModificaProdotti(m_db, "L1", "(#TAB#CODICE='ZZ')", {kPrezzo, VariaDi, "1"},
                                  m_boxes).eseguita);
    // The count is announced before the rows are written, so answering No leaves them as they
    // were.
    m_boxes.expectMsgBox(ui::vbNo, "Verranno aggiornati 3");
    EXPECT_FALSE(ModificaProdotti(m_db, "L1", "TRUE", {kPrezzo, VariaDi, "1"}, m_boxes).eseguita);
    // Checked once at the end, for all six refused calls together.
    EXPECT_DOUBLE_EQ(prezzo("L1", "P1").toDouble(), 50);
}

TEST_F(AggiornaListiniTest, EmptyPriceAsksBeforeZeroingOtherFieldsDoNot) {
    m_boxes.expectMsgBox(ui::vbNo, "AZZERARE tutti i prezzi");
    EXPECT_FALSE(ModificaProdotti(m_db, "L1", "TRUE", {kPrezzo, Imposta, ""}, m_boxes).eseguita);
    EXPECT_DOUBLE_EQ(prezzo("L1", "P2").toDouble(), 20);
    // Yes to the first question does not replace the usual one: the row count is still confirmed
    // afterwards.
    m_boxes.expectMsgBox(ui::vbYes, "AZZERARE tutti i prezzi")
        .expectMsgBox(ui::vbYes, "Verranno aggiornati 3")
        .expectMsgBox(ui::vbOK, "completato");
    EXPECT_TRUE(ModificaProdotti(m_db, "L1", "TRUE", {kPrezzo, Imposta, ""}, m_boxes).eseguita);
    // An emptied price is stored as null, not as 0.
    EXPECT_TRUE(prezzo("L1", "P2").isNull());
    // notes are a product field: written on the card through any list, without a question
    m_boxes.expectMsgBox(ui::vbYes, "Verranno aggiornati 1").expectMsgBox(ui::vbOK, "completato");
    ModificaProdotti(m_db, "L2", "(#TAB#CODICE='P1')", {kNote, Imposta, "nota"}, m_boxes);
    EXPECT_EQ(valore("SELECT NOTE FROM PRODOTTI WHERE CODICE='P1'").toString(), "nota");
}

// Availability is the maximum less the ordered packs times the pack size, for rows marked Ordine
// from the assignment date on.
TEST_F(AggiornaListiniTest, AllocationCountsOrderRowsOnly) {
    m_db.execute("UPDATE PRODOTTI SET ASSEGNAZIONE_MAX=100, DATA_ASSEGNAZIONE=#03/01/2025# "
                 "WHERE CODICE='P1'");
    // Date, quantity and kind of each row. The first is one day too early, the second falls on the
    // assignment date itself and counts, and the third is late enough but is an offer.
    const char* righe[][3] = {{"02/28/2025", "3", "Ordine"},
                              {"03/01/2025", "2", "Ordine"},
                              {"03/05/2025", "4", "Offerta"}};
    int n = 0;
    for (const auto& r : righe)
        m_db.execute("INSERT INTO DETT_ORD (CODCLI, NUMORD, RIGA, CODPRO, DITTA, DATA, QTA, "
                     "CONFEZIONE, LIB3) VALUES ('C1', 'O1', ?, 'P1', 'D1', ?, ?, 12, ?)",
                     db::ExecuteMode::FailOnError,
                     {++n, QDate::fromString(r[0], "MM/dd/yyyy"), QString(r[1]).toDouble(), r[2]});
    // Two products belong to D1, though only P1 has a maximum and order rows.
    m_boxes.expectMsgBox(ui::vbYes, "Verranno aggiornati 2").expectMsgBox(ui::vbOK, "completato");
    ModificaProdotti(m_db, "PRINCIPALE", "(#TAB#FORNITORE='D1')", {kQtaDisp, SuAssegnazione, ""},
                     m_boxes);
    // Only the second row counts: 100 - 2 * 12 = 76.
    EXPECT_DOUBLE_EQ(valore("SELECT QTA_DISPONIBILE FROM PRODOTTI WHERE CODICE='P1'").toDouble(),
                     76);
    // P2 has no maximum, no assignment date and no orders, and ends at 0.
    EXPECT_DOUBLE_EQ(valore("SELECT QTA_DISPONIBILE FROM PRODOTTI WHERE CODICE='P2'").toDouble(),
                     0);
}

TEST_F(AggiornaListiniTest, DeleteOnMainListTakesTheProductFromEveryList) {
    // The main list asks twice, first with a warning and then with the count. No closing message
    // is expected after a deletion.
    m_boxes.expectMsgBox(ui::vbYes, "Si sta operando sul listino principale.")
        .expectMsgBox(ui::vbYes, "Verranno eliminati 2 articoli");
    ASSERT_TRUE(CancellaProdotti(m_db, "PRINCIPALE", "(#TAB#FORNITORE='D1')", m_boxes));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM PRODOTTI").toInt(), 1);
    // P1 and P2 leave both lists, so of six rows only the two of P3 stay.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM LISTINI_DETT").toInt(), 2);
}

TEST_F(AggiornaListiniTest, DeleteOnAnotherListKeepsTheProducts) {
    m_boxes.expectMsgBox(ui::vbYes, "Verranno eliminati 3 articoli");
    std::vector<int> passi;
    // The callback gets the number of rows done so far as its first argument and is called once
    // per row, which gives 1, 2, 3.
    ASSERT_TRUE(CancellaProdotti(m_db, "L1", "TRUE", m_boxes,
                                 [&](int fatte, int) { passi.push_back(fatte); }));
    EXPECT_EQ(passi, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM LISTINI_DETT WHERE ID_INTERNO='L1'").toInt(), 0);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM LISTINI_DETT WHERE ID_INTERNO='L2'").toInt(), 3);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM PRODOTTI").toInt(), 3);
}

TEST_F(AggiornaListiniTest, PickedRowsGoLastPickedFirst) {
    // There is no prompter here: the question text comes from DomandaEliminaArticoli, and asking
    // it is left to the caller. The result holds the codes in the order of deletion, the reverse
    // of the order picked.
    const QStringList ordine =
        EliminaArticoli(m_db, "L1", {{"P2", "D1"}, {"P3", "D2"}, {"P1", "D1"}});
    EXPECT_EQ(ordine, QStringList({"P1", "P3", "P2"}));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM LISTINI_DETT WHERE ID_INTERNO='L1'").toInt(), 0);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM PRODOTTI").toInt(), 3);
    // on the main list the picked product goes from every list
    EliminaArticoli(m_db, "PRINCIPALE", {{"P2", "D1"}});
    EXPECT_EQ(valore("SELECT COUNT(*) FROM LISTINI_DETT WHERE CODICE='P2'").toInt(), 0);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM PRODOTTI").toInt(), 2);
    // The wording depends on the list and on the number picked: the main list adds the warning,
    // and a single article gets the singular form.
    EXPECT_EQ(DomandaEliminaArticoli("PRINCIPALE", 2),
              "\rAttenzione si sta operando sul listino principale.\rL'eliminazione si propagherà "
              "a tutti gli altri listini.\rEliminare gli articoli selezionati ?");
    EXPECT_EQ(DomandaEliminaArticoli("L1", 1), "Eliminare l'articolo selezionato ?");
}

TEST_F(AggiornaListiniTest, AFailingRowLeavesTheListUnchanged) {
    // the first row takes the code, the second breaks a unique index: the run stops whole
    m_db.execute("CREATE UNIQUE INDEX UQ_CODPRO ON LISTINI_DETT (ID_INTERNO, CODPRO_LISTINO)",
                 db::ExecuteMode::FailOnError);
    // Only the confirmation is queued, because the run breaks off before a closing message could
    // appear.
    m_boxes.expectMsgBox(ui::vbYes, "Verranno aggiornati 3");
    EXPECT_ANY_THROW(ModificaProdotti(m_db, "L1", "TRUE", {kCodProListino, Imposta, "X"},
                                      m_boxes));
    // Zero and not one: the first row, which had already taken the code, is undone as well.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM LISTINI_DETT WHERE CODPRO_LISTINO='X'").toInt(), 0);
}

TEST_F(AggiornaListiniTest, StagingCopiesTheSelectedRowsWithTheListId) {
    db::Database stampe = db::Database::create(m_dir.path() + "/stampe_test.db");
    // The second database needs its own LISTINI_DETT table before PreparaStampa can write to it.
    schema::CopiaTabella(m_db, stampe, "LISTINI_DETT");
    // The result is the number of rows staged. P1 at 50 and P2 at exactly 20 match, P3 at 2.345
    // does not.
    EXPECT_EQ(PreparaStampa(m_db, stampe, "L1", "(#TAB#PREZZO>=20)"), 2);
    db::Recordset rs = stampe.openRecordset("SELECT * FROM LISTINI_DETT ORDER BY CODICE");
    EXPECT_EQ(rs.value("ID_INTERNO").toString(), "L1");
    EXPECT_EQ(rs.value("CODICE").toString(), "P1");
    EXPECT_DOUBLE_EQ(rs.value("PREZZO").toDouble(), 50);
    // The row now comes from PRODOTTI but is staged in the same table, with PRINCIPALE as its list
    // id.
    EXPECT_EQ(PreparaStampa(m_db, stampe, "PRINCIPALE", "(#TAB#CODICE='P3')"), 1);
    // Read without a condition or an order, so the checks count on the L1 rows of the earlier call
    // being gone.
    db::Recordset p = stampe.openRecordset("SELECT * FROM LISTINI_DETT");
    EXPECT_EQ(p.value("ID_INTERNO").toString(), "PRINCIPALE");
    EXPECT_EQ(p.value("CODICE").toString(), "P3");
}

}  // namespace
}  // namespace ordivo::pricing
