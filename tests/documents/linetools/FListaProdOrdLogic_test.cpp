// A client's purchase history over real STORCLI, PRODOTTI and order/invoice rows.
#include "documents/linetools/FListaProdOrdLogic.h"

#include "documents/orders/OrderTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Purchase history rows are set up for client C1 beside products and dated order or invoice rows,
// and caricaStorico reads back what remains after each deletion. The listing shows a history row
// only if its product exists, so history() inserts both. Dated rows belong by default to client
// C9, which shows that the period deletion looks at sales to anyone.
class StoricoTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        for (const char* t : {"PRODOTTI", "STORCLI", "DETT_FAT"}) m_db.execute(QString("DELETE * FROM %1").arg(t));
    }
    void history(const QString& code, const QString& descr, int dest = 0,
                 const QString& cli = "C1")
    {
        insert("PRODOTTI", {{"CODICE", code}, {"FORNITORE", "F1"}, {"DESCR", descr}});
        insert("STORCLI", {{"CODCLI", cli}, {"CODPRO", code}, {"DITTA", "F1"}, {"DEST", dest}});
    }
    void row(const char* table, const QString& code, const QVariant& date,
             const QString& cli = "C9")
    {
        QVariantMap f{{"ID_KEY", 1}, {"CODPRO", code}, {"CODCLI", cli}};
        // Without a date the field is left out of the insert, so the row exists with no DATA.
        if (!date.isNull()) f["DATA"] = date;
        insert(table, f);
    }
    QStringList listed(int col = 0, bool desc = false)
    {
        QStringList out;
        for (db::Recordset rs = caricaStorico(m_db, "C1", col, desc); !rs.eof(); rs.moveNext())
            out << rs.value("CODPRO").toString();
        return out;
    }
};

TEST_F(StoricoTest, ListsTheClientsRowsWhoseProductExistsSortedByTheChosenColumn)
{
    history("B", "Alfa");
    history("A", "Beta");
    history("C", "Gamma", 0, "C2");
    insert("STORCLI", {{"CODCLI", "C1"}, {"CODPRO", "GONE"}, {"DITTA", "F1"}});
    EXPECT_EQ(listed(), (QStringList{"A", "B"}));
    // Column 2 sorts by description: "Alfa" belongs to B, so B comes before A.
    EXPECT_EQ(listed(2), (QStringList{"B", "A"}));
    EXPECT_EQ(listed(2, true), (QStringList{"A", "B"}));
}

TEST_F(StoricoTest, ASelectionOfRowsIsDeletedTogetherOtherDestinationsStay)
{
    history("A", "a", 1);
    history("B", "b");
    // Product A already exists, so only a second history row is added, for destination 2. The
    // deletion names destination 1 and must leave this one.
    insert("STORCLI", {{"CODCLI", "C1"}, {"CODPRO", "A"}, {"DITTA", "F1"}, {"DEST", 2}});
    cancellaRighe(m_db, "C1", {{"A", "F1", 1}, {"B", "F1", 0}});
    EXPECT_EQ(listed(), QStringList{"A"});
    EXPECT_EQ(scalar(m_db, "SELECT DEST FROM STORCLI WHERE CODCLI='C1'").toInt(), 2);
}

TEST_F(StoricoTest, PeriodDeletionGoesByTheNewestRowOfTheProductForAnyClient)
{
    const QDate limit = limiteProposto(QDate(2026, 5, 10));
    ASSERT_EQ(limit, QDate(2025, 1, 1));
    struct Case { const char* code; QList<QVariant> dates; bool kept; };
    // The newest date decides, and it must lie before the limit: 31 December 2024 goes, 1 January
    // 2025 stays. NEWER is saved by its 2025 row despite the one from 2020, and products without
    // any date are kept.
    const Case cases[] = {
        {"OLD", {QDate(2024, 12, 31), QDate(2023, 1, 1)}, false},
        {"ONLIMIT", {QDate(2025, 1, 1)}, true},
        {"NEWER", {QDate(2020, 1, 1), QDate(2025, 6, 1)}, true},
        {"NEVER", {}, true},
        {"NODATE", {QVariant()}, true},
    };
    for (const Case& c : cases) {
        history(c.code, c.code);
        for (const QVariant& d : c.dates) row("DETT_ORD", c.code, d);
    }
    // This old invoice has no effect while the flag is false, since then the order rows are what
    // counts.
    row("DETT_FAT", "ONLIMIT", QDate(2020, 1, 1));
    cancellaPeriodo(m_db, "C1", limit, false);
    QStringList kept;
    for (const Case& c : cases)
        if (c.kept) kept << c.code;
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(listed(), kept);
    // NEWER has no invoice at all, so it stays although its orders are no longer looked at.
    cancellaPeriodo(m_db, "C1", limit, true);  // by invoices only ONLIMIT is old
    kept.removeAll("ONLIMIT");
    EXPECT_EQ(listed(), kept);
}

}  // namespace
}  // namespace ordivo::documents
