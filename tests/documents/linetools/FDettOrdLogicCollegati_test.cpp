// The invoices listed under an order, read from a real archive's invoice rows.
#include "documents/linetools/FDettOrdLogicCollegati.h"

#include "documents/orders/OrderTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

class DocCollegatiTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        m_db.execute("DELETE * FROM DETT_FAT");
    }
    void row(qint32 fattura, const QString& numero, int riga, qint32 ordine)
    {
        insert("DETT_FAT", {{"ID_KEY", fattura}, {"NUMFAT", numero}, {"RIGA", riga},
                            {"DATA", QDate(2025, 5, fattura)}, {"DITTA", "F1"},
                            {"ID_ORD", ordine}});
    }
    QStringList numeri(qint32 ordine)
    {
        QStringList n;
        for (const DocCollegato& d : CaricaDocCollegati(m_db, ordine)) n << d.NUMFAT;
        n.sort();
        return n;
    }
};

TEST_F(DocCollegatiTest, EachInvoiceOfTheOrderOnceAndAnInvoiceOfTwoOrdersUnderBoth)
{
    row(1, "F-1", 1, 10);
    row(1, "F-1", 2, 10);  // two rows of one invoice from the same order
    row(2, "F-2", 1, 10);
    row(2, "F-2", 2, 20);  // the second invoice also settles another order
    row(3, "F-3", 1, 30);
    EXPECT_EQ(numeri(10), QStringList({"F-1", "F-2"}));
    EXPECT_EQ(numeri(20), QStringList({"F-2"}));
    const QList<DocCollegato> docs = CaricaDocCollegati(m_db, 30);
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs[0].ID_KEY, 3);
    EXPECT_EQ(docs[0].DITTA, "F1");
    EXPECT_EQ(docs[0].DATA.toDate(), QDate(2025, 5, 3));
}

TEST_F(DocCollegatiTest, AnOrderNotYetStoredListsNothing)
{
    row(1, "F-1", 1, 0);  // a row taken from no order has ID_ORD 0 too
    EXPECT_TRUE(CaricaDocCollegati(m_db, 0).isEmpty());
}

}  // namespace
}  // namespace ordivo::documents
