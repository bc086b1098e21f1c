// An order's allocations: the availability moves by the growth of each product's pieces, once,
// inside the write-back.
#include "documents/orders/FDettOrdLogicAssegnazioni.h"

#include "documents/linetools/DocumentOpening.h"
#include "documents/linetools/HeaderSave.h"

#include "OrderTestArchive.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Error.h"

#include <gtest/gtest.h>

#include <vector>

namespace ordivo::documents {
namespace {

// Checks how closing an order changes the available quantity of its products. The set-up stores
// order 5, remembers its pieces per product and copies it to the scratch database; a test then
// alters only the scratch rows. close() writes them back and passes the allocation update as a
// callback, which compares the staged pieces with the remembered ones and moves the availability
// by the difference. The outcome is read from PRODOTTI in the main database.
class AssegnazioniTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        m_db.execute("DELETE * FROM PRODOTTI");
        insert("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"DESCR", "Pasta"},
                            {"DATA_ASSEGNAZIONE", QDate(2026, 1, 1)}, {"QTA_DISPONIBILE", 5}});
        // Allocated only from a date after the order's: never touched.
        insert("PRODOTTI", {{"CODICE", "P2"}, {"FORNITORE", "F1"}, {"DESCR", "Riso"},
                            {"DATA_ASSEGNAZIONE", QDate(2027, 1, 1)}, {"QTA_DISPONIBILE", 5}});
        insert("VENDITE", {{"ID_KEY", 5}, {"NUMORD", "0005"}, {"TIPODEP", "Ordine"},
                           {"DATA", QDate(2026, 3, 1)}});
        // 5 packs of 2 make 10 pieces at opening, with 5 more available. The order can therefore
        // grow to 15 pieces before P1 runs out.
        insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", 1}, {"CODPRO", "P1"}, {"DITTA", "F1"},
                            {"QTA", 5}, {"CONFEZIONE", 2}, {"DATA", QDate(2026, 3, 1)}});
        insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", 2}, {"CODPRO", "P2"}, {"DITTA", "F1"},
                            {"QTA", 1}, {"CONFEZIONE", 1}, {"DATA", QDate(2026, 3, 1)}});
        // Has to be read before any write-back, because afterwards the stored rows hold the new
        // quantities and the growth can no longer be worked out from them.
        m_iniziali = MemorizzaQuantitaIniziali(m_db, 5);
        CopiaDocumentoInLocale(m_db, m_scratch, 5);
    }
    // The staged rows of P1 replaced by these piece counts (P2 rises by 100).
    void stage(const std::vector<int>& pieces)
    {
        // Deleting P1 first lets the UPDATE go without a condition: only P2's row is left to
        // receive 101. The new P1 rows come last so that they keep their own counts.
        m_scratch.execute("DELETE * FROM DETT_ORD WHERE CODPRO = 'P1'");
        m_scratch.execute("UPDATE DETT_ORD SET QTA = 101");
        // Starts at 10 to stay clear of P2's row 2.
        int riga = 10;
        for (int p : pieces)
            insertInto(m_scratch, "DETT_ORD",
                       {{"ID_KEY", 5}, {"RIGA", riga++}, {"CODPRO", "P1"}, {"DITTA", "F1"},
                        {"QTA", p}, {"CONFEZIONE", 1}, {"DATA", QDate(2026, 3, 1)}});
    }
    EsitoChiusura close(const WriteProbe& probe = {})
    {
        // The update works on the database handed to the callback, as part of the write-back. The
        // order's date lies between the allocation dates of P1 and P2, so only P1 is affected.
        return ConsolidaDocumento(m_db, m_scratch, 5, m_prompter, probe, [this](db::Database& db) {
            AggiornaAssegnazioni(db, m_scratch, m_iniziali, QDateTime(QDate(2026, 3, 1), {}));
        });
    }
    double disponibile(const char* code)
    {
        return scalar(m_db, "SELECT QTA_DISPONIBILE FROM PRODOTTI WHERE CODICE = ?", {code})
            .toDouble();
    }

    QuantitaIniziali m_iniziali;
    ordivo::test::ScriptedPrompter m_prompter;
};

TEST_F(AssegnazioniTest, OpeningRemembersThePiecesPerProductAndFirm)
{
    EXPECT_EQ(LeggiQuantitaIniziale(m_iniziali, "P1", "F1"), 10);
    // A product and firm without an entry count as 0 pieces, so a product added after opening
    // counts in full as growth.
    EXPECT_EQ(LeggiQuantitaIniziale(m_iniziali, "P1", "F2"), 0);
    EXPECT_EQ(LeggiQuantitaIniziale(m_iniziali, "p1", "F1"), 0);  // exact codes
    EXPECT_TRUE(MemorizzaQuantitaIniziali(m_db, 0).isEmpty());
}

struct AllocCase {
    const char* id;
    std::vector<int> pieces;  // staged rows of P1, 10 pieces at opening, 5 available
    double available;
};
// The expected figure is 5 - (staged - 10), not below 0. For {4} it is 5 + 6 = 11; for {6, 6} the
// rows are summed first, 12 - 10 = 2, leaving 3; for {30} it would be -15 and stops at 0.
const AllocCase kAlloc[] = {
    {"unchanged", {10}, 5},
    {"raised_takes", {15}, 0},
    {"lowered_gives_back", {4}, 11},
    {"two_rows_net", {6, 6}, 3},
    {"overdrawn_stops_at_zero", {30}, 0},
    {"all_deleted_gives_back", {}, 15},
};

class AllocTest : public AssegnazioniTest, public ::testing::WithParamInterface<AllocCase> {};

// P2's row stays staged in each case, so even with P1 deleted the order is not empty and no
// question is expected.
TEST_P(AllocTest, AvailabilityAfterOk)
{
    stage(GetParam().pieces);
    EXPECT_EQ(close(), EsitoChiusura::Chiudi);
    EXPECT_EQ(disponibile("P1"), GetParam().available);
    EXPECT_EQ(disponibile("P2"), 5);
}
INSTANTIATE_TEST_SUITE_P(Orders, AllocTest, ::testing::ValuesIn(kAlloc),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(AssegnazioniTest, AnEmptiedOrderDeletedOnClosingGivesEverythingBack)
{
    // P2 goes as well, which makes the document empty and brings up the question. Answering yes
    // deletes the order, and the 10 opening pieces return to the 5 available.
    m_scratch.execute("DELETE * FROM DETT_ORD");
    m_prompter.expectMsgBox(ui::vbYes, "Il documento è vuoto");
    EXPECT_EQ(close(), EsitoChiusura::Chiudi);
    EXPECT_EQ(disponibile("P1"), 15);
}

TEST_F(AssegnazioniTest, AFailedWriteBackChangesNoAvailability)
{
    stage({15});
    m_prompter.expectMsgBox(ui::vbNo, "Non è stato possibile salvare il documento");
    // Answering no leaves the document open, hence Resta. The 5 extra pieces would have brought P1
    // down to 0, so finding 5 shows that the failed write-back took nothing.
    EXPECT_EQ(close([](int write) {
                  if (write == 3) throw db::Error(db::err::FieldTooSmall, "Campo troppo piccolo.");
              }),
              EsitoChiusura::Resta);
    EXPECT_EQ(disponibile("P1"), 5);
}

TEST_F(AssegnazioniTest, ANewOrderTakesItsPieces)
{
    m_scratch.execute("DELETE * FROM DETT_ORD WHERE CODPRO = 'P2'");
    m_scratch.execute("UPDATE DETT_ORD SET QTA = 4");  // 8 pieces on 5 available
    // Called directly with no remembered pieces, as for an order that did not exist before. All 8
    // pieces are growth, and 5 - 8 stops at 0.
    AggiornaAssegnazioni(m_db, m_scratch, {}, QDateTime(QDate(2026, 3, 1), {}));
    EXPECT_EQ(disponibile("P1"), 0);
}

}  // namespace
}  // namespace ordivo::documents
