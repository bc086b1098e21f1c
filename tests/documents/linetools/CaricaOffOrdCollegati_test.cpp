// The offers behind an order and the orders made from an offer, from a real archive's rows.
#include "documents/linetools/CaricaOffOrdCollegati.h"

#include "documents/orders/OrderTestArchive.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Follows the link between offers and orders in both directions. An order's rows carry in ID_OFF
// the key of the offer they came from, so an order leads to its offers through its own rows, and
// an offer to its orders through the rows that name it. The tests store headers and rows, then
// compare the document numbers found. The last test covers the flag that forbids opening a linked
// document.
class OffOrdCollegatiTest : public test::OrderArchiveTest {
protected:
    // The key doubles as the day of June, so it must lie between 1 and 30 to give a valid date;
    // the rows follow the same rule.
    void header(qint32 id, const QString& numero, const QString& tipo, const QString& ditta)
    {
        insert("VENDITE", {{"ID_KEY", id}, {"NUMORD", numero}, {"TIPODEP", tipo}, {"DITTA", ditta},
                           {"DATA", QDate(2025, 6, id)}});
    }
    void row(qint32 id, const QString& numero, int riga, qint32 offerta, const QString& ditta = "F1")
    {
        insert("DETT_ORD", {{"ID_KEY", id}, {"NUMORD", numero}, {"RIGA", riga}, {"DITTA", ditta},
                            {"DATA", QDate(2025, 6, id)}, {"ID_OFF", offerta}});
    }
    // Sorting frees the tests from the order of the result, while a document listed twice would
    // still show up twice.
    QStringList numeri(qint32 id, const QString& tipo)
    {
        QStringList n;
        for (const OffOrdCollegato& d : CaricaOffOrdCollegati(m_db, id, tipo)) n << d.NUMORD;
        n.sort();
        return n;
    }
};

TEST_F(OffOrdCollegatiTest, OffersOfAnOrderAndOrdersOfAnOfferEachOnce)
{
    header(1, "OF-1", "Offerta", "F1");
    header(2, "OF-2", "Offerta", "F1");
    header(3, "OF-3", "Offerta", "F1");  // never converted
    header(10, "0010", "Ordine", "F1");
    header(11, "0011", "Ordine", "F2");
    row(10, "0010", 1, 1);
    row(10, "0010", 2, 1);
    row(10, "0010", 3, 2);  // the order took rows of two offers
    row(11, "0011", 1, 1, "F2");
    row(11, "0011", 2, 0, "F2");  // a row typed in the order itself

    EXPECT_EQ(numeri(10, "Ordine"), QStringList({"OF-1", "OF-2"}));
    // The row with offer key 0 adds nothing, and the offer is found although it belongs to F1 and
    // the order to F2.
    EXPECT_EQ(numeri(11, "Ordine"), QStringList({"OF-1"}));
    EXPECT_EQ(numeri(1, "Offerta"), QStringList({"0010", "0011"}));
    EXPECT_EQ(numeri(2, "Offerta"), QStringList({"0010"}));
    EXPECT_TRUE(numeri(3, "Offerta").isEmpty());

    const QList<OffOrdCollegato> docs = CaricaOffOrdCollegati(m_db, 2, "Offerta");
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs[0].ID_KEY, 10);
    EXPECT_EQ(docs[0].DATA.toDate(), QDate(2025, 6, 10));
}

TEST_F(OffOrdCollegatiTest, ADocumentNotYetStoredListsNothing)
{
    row(10, "0010", 1, 0);  // rows typed in orders carry offer key 0
    // A search by key alone would match this row, since an unsaved offer has key 0 too.
    EXPECT_TRUE(numeri(0, "Offerta").isEmpty());
    EXPECT_TRUE(numeri(0, "Ordine").isEmpty());
}

TEST_F(OffOrdCollegatiTest, ViewingALinkedDocumentIsRefusedUnderThePreventCallFlag)
{
    ordivo::test::ScriptedPrompter boxes;
    EXPECT_TRUE(PuoVisualizzareCollegato(false, boxes));
    // The answer is queued only now because the permitted call above shows no box.
    boxes.expectMsgBox(ui::vbOK, kVisualizzazioneDocumentoAttiva);
    EXPECT_FALSE(PuoVisualizzareCollegato(true, boxes));
}

}  // namespace
}  // namespace ordivo::documents
