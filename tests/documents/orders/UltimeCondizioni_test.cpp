// The last conditions of a product for a client, from a real archive's orders and offers.
#include "documents/orders/UltimeCondizioni.h"

#include "OrderTestArchive.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Checks what is reported about a product's earlier sales to a client. Each test writes documents
// with doc and queries them with ask. The clock is pinned because the yearly totals depend on
// today's date.
class MostraUltimeCondizioniTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        insert("PRODOTTI", {{"CODICE", "P1"}, {"PALLET", 40}, {"STRATI", 4}, {"GIACENZA", 120}});
    }
    // One document with one row of P1 for client C1.
    void doc(qint32 id, const QString& num, QDate data, const QString& tipo, const QString& ditta,
             int dest, double prezzo, double qta = 1, double netto = 0)
    {
        // Number, date, kind, firm and client are written to both header and row, but the
        // destination only to the header, so a search by destination has to go through VENDITE.
        insert("VENDITE", {{"ID_KEY", id}, {"NUMORD", num}, {"DATA", data}, {"TIPODEP", tipo},
                           {"DITTA", ditta}, {"DEST", dest}, {"CODCLI", "C1"}});
        insert("DETT_ORD", {{"ID_KEY", id}, {"RIGA", 1}, {"NUMORD", num}, {"DATA", data}, {"LIB3", tipo},
                            {"DITTA", ditta}, {"CODCLI", "C1"}, {"CODPRO", "P1"}, {"PREZZO", prezzo},
                            {"QTA", qta}, {"NETTOXSTAT", netto}, {"SCONTOTESTO", "10+5"}, {"SCLIRE_VAL", 1.25}});
    }
    UltimeCondizioni ask(RichiestaUltimeCondizioni r)
    {
        // No box is scripted, as a valid request should raise none. The result is dereferenced, so
        // the request must carry a product code; the empty one is tested without this helper.
        ordivo::test::ScriptedPrompter boxes;
        return *MostraUltimeCondizioni(m_db, r, boxes);
    }
    // Makes this year's period 1 January to 10 March 2026 and last year's the whole of 2025.
    vb::PinnedClock m_clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
};

TEST_F(MostraUltimeCondizioniTest, TheLatestRowOfTheSameDestinationOrFirmAndKindIsShown)
{
    doc(1, "9", QDate(2026, 2, 1), "Ordine", "F1", 0, 1.0);
    // As text "10" sorts before "9", so the expected 0.5 shows that numbers of the same day are
    // compared by value.
    doc(2, "10", QDate(2026, 2, 1), "Ordine", "F1", 0, 0.5);   // same day, later by number
    doc(3, "11", QDate(2026, 2, 5), "Offerta", "F1", 0, 7.0);  // another kind
    doc(4, "12", QDate(2026, 2, 6), "Ordine", "F2", 0, 8.0);   // another firm
    doc(5, "13", QDate(2026, 1, 3), "Ordine", "F2", 2, 3.0);   // destination 2, firm F2
    doc(6, "14", QDate(2026, 2, 9), "Ordine", "F2", 3, 9.0);   // another destination

    struct Case { int dest; const char* ditta; const char* tipo; const char* prezzo; };
    const Case cases[] = {
        {0, "F1", "Ordine", ",50 "},    // "10" after "9"; destinations ignored
        {0, "F1", "Offerta", "7,00 "},
        {2, "F1", "Ordine", "3,00 "},   // with a destination, whatever the firm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prezzo);
        const UltimeCondizioni u = ask({"P1", "C1", c.dest, c.tipo, c.ditta, "", {}});
        EXPECT_TRUE(u.trovato);
        // Prices are compared in their display form, with a trailing blank and no zero before the
        // comma: 0.5 is ",50 ".
        EXPECT_EQ(u.ultPre, c.prezzo);
        EXPECT_EQ(u.ultNonTrov, "");
    }
    const UltimeCondizioni u = ask({"P1", "C1", 0, "Ordine", "F1", "", {}});
    EXPECT_EQ(u.titolo, "Ultime condizioni praticate per il prodotto: P1");
    EXPECT_EQ(u.pallets, "40");
    EXPECT_EQ(u.giacenza, "120");
    EXPECT_EQ(u.ultQta, "1,00 ");
    EXPECT_EQ(u.ultData, "01/02/2026");
    EXPECT_EQ(u.ultSco, "10+5");
    EXPECT_EQ(u.ultScoVal, "1,25 ");
}

TEST_F(MostraUltimeCondizioniTest, TheRowOfTheOpenDocumentIsPassedOver)
{
    doc(1, "5", QDate(2026, 1, 5), "Ordine", "F1", 0, 2.0);
    doc(2, "6", QDate(2026, 1, 6), "Ordine", "F1", 0, 4.0);
    // A document is passed over only when number and date both match. With 6 January, order 6 is
    // skipped and order 5 gives 2,00; with 7 January nothing matches and order 6 gives 4,00.
    EXPECT_EQ(ask({"P1", "C1", 0, "Ordine", "F1", "6", QDate(2026, 1, 6)}).ultPre, "2,00 ");
    EXPECT_EQ(ask({"P1", "C1", 0, "Ordine", "F1", "6", QDate(2026, 1, 7)}).ultPre, "4,00 ");

    // Finding nothing is still a result: the structure comes back with its message filled in and
    // the price left empty.
    const UltimeCondizioni only = ask({"P1", "C1", 0, "Ordine", "F2", "", {}});
    EXPECT_FALSE(only.trovato);
    EXPECT_EQ(only.ultNonTrov, kNonTrovatoInOrdini);
    EXPECT_EQ(only.ultPre, "");
}

TEST_F(MostraUltimeCondizioniTest, PurchasesOfThisYearToTodayAndOfLastYearWholeAnEmptyPeriodShowsZero)
{
    // Runs without and with a destination, since the two select rows differently but must add up
    // alike.
    for (int dest : {0, 2}) {
        SCOPED_TRACE(dest);
        const int base = dest * 10;
        // The rows stand on the limits of the periods: 1 January and 31 December both count,
        // giving 20 + 30 = 50 and 2 + 3 = 5, today's row counts, and tomorrow's 1000 must not.
        doc(base + 1, "1", QDate(2025, 1, 1), "Ordine", "F1", dest, 1, 2, 20);
        doc(base + 2, "2", QDate(2025, 12, 31), "Ordine", "F1", dest, 1, 3, 30);
        doc(base + 3, "3", QDate(2026, 3, 10), "Ordine", "F1", dest, 1, 4, 40);
        doc(base + 4, "4", QDate(2026, 3, 11), "Ordine", "F1", dest, 1, 100, 1000);  // after today
        UltimeCondizioni u = ask({"P1", "C1", dest, "Ordine", "F1", "", {}});
        EXPECT_EQ(u.valAC, "40,00");
        EXPECT_EQ(u.qAC, "4,00");
        EXPECT_EQ(u.valAP, "50,00");
        EXPECT_EQ(u.qAP, "5,00");
        // Only the rows of 2025 go and their headers stay, so the totals must come from the rows
        // and show zero, not a blank.
        m_db.execute("DELETE * FROM DETT_ORD WHERE DATA < ?", db::ExecuteMode::FailOnError, {QDate(2026, 1, 1)});
        u = ask({"P1", "C1", dest, "Ordine", "F1", "", {}});
        EXPECT_EQ(u.valAP, "0,00");
        EXPECT_EQ(u.qAP, "0,00");
        // Clears the first pass, whose documents would otherwise still be there in the second.
        m_db.execute("DELETE * FROM DETT_ORD");
        m_db.execute("DELETE * FROM VENDITE");
    }
}

TEST_F(MostraUltimeCondizioniTest, AnEmptyCodeIsRefusedWithItsBox)
{
    ordivo::test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "inserire prima il codice del prodotto");
    // A refused request gives no value at all, unlike a search that finds nothing.
    EXPECT_FALSE(MostraUltimeCondizioni(m_db, {}, boxes).has_value());
}

}  // namespace
}  // namespace ordivo::documents
