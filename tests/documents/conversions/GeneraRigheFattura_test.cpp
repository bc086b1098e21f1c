// An order's open rows become the rows of a new invoice, each marked as fulfilled.
#include "documents/conversions/GeneraRigheFattura.h"

#include "documents/conversions/StagedRows.h"

#include "ConversionTestArchive.h"

#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Checks how GeneraRigheFattura splits what is still open on an order row into paid and free
// quantity, writes it to DETT_FAT and marks the order row with the invoice. A table of single-row
// cases covers the arithmetic; the tests after it cover numbering, copied fields and rollback. The
// function opens no lasting transaction of its own: its caller holds one, and without a commit
// both invoice rows and marks disappear. The order rows may be the archive's DETT_ORD or a scratch
// table attached to the same connection.
constexpr qint32 kOrdine = 3;
constexpr qint32 kFattura = 40;

// The invoice date and the order date differ on purpose, so that DATAFAT and DATORD cannot be
// swapped unnoticed.
const FatturaDaOrdine kFatturaNuova{kFattura, "17", QDateTime(QDate(2025, 4, 2), {}), "C1",
                                    kOrdine, "O-3", QDateTime(QDate(2025, 1, 3), {})};

// The row is given as QTA, QOMAG, LIB2. LIB2 counts paid and free pieces together, paid ones
// first, so a row is finished when LIB2 reaches QTA + QOMAG. For {10, 2, 4} the invoice takes 10 -
// 4 = 6 paid and 2 free, and LIB2 becomes 12. For {10, 2, 11} the paid part is used up and one
// free piece has gone, which leaves 0 paid and 1 free. A Null in LIB2 or QOMAG keeps the row out
// of the invoice and unmarked.
struct TrasferimentoCase {
    const char* id;
    test::Riga riga;
    bool trasferita;
    double qta, qomag, lib2;  // invoiced quantity, free quantity, then the order row's LIB2
};
const TrasferimentoCase kTrasferimenti[] = {
    {"whole_row", {10, 2, 0}, true, 10, 2, 12},
    {"partly_fulfilled", {10, 0, 4}, true, 6, 0, 10},
    {"partly_with_free_goods", {10, 2, 4}, true, 6, 2, 12},
    {"free_goods_only", {0, 3, 0}, true, 0, 3, 3},
    {"fulfilled", {10, 2, 12}, false, 0, 0, 12},
    {"over_fulfilled", {10, 0, 11}, false, 0, 0, 11},
    {"free_goods_past_ordered", {10, 2, 11}, true, 0, 1, 12},  // never a negative quantity
    {"no_quantity", {0, 0, 0}, false, 0, 0, 0},
    {"null_fulfilled", {10, 0, QVariant()}, false, 0, 0, -1},  // -1: stays Null
    {"null_free", {10, QVariant(), 0}, false, 0, 0, 0},
};

class GeneraRigheFatturaRow : public test::ConversionArchiveTest,
                              public ::testing::WithParamInterface<TrasferimentoCase> {};

TEST_P(GeneraRigheFatturaRow, InvoicesWhatIsOpenAndMarksTheRow)
{
    const TrasferimentoCase& c = GetParam();
    ordine(kOrdine, "O-3");
    riga(kOrdine, 1, c.riga);
    GeneraRigheFattura(m_db, "DETT_ORD", kFatturaNuova);

    db::Recordset fat = m_db.openRecordset("SELECT * FROM DETT_FAT", db::RecordsetType::Snapshot);
    // The row count is asserted first, because the values below can only be read when there is a
    // row.
    ASSERT_EQ(fat.recordCount(), c.trasferita ? 1 : 0);
    const QVariant lib2 = rigaOrdine(kOrdine, 1, "LIB2");
    if (c.lib2 < 0) EXPECT_TRUE(lib2.isNull());
    else EXPECT_DOUBLE_EQ(lib2.toDouble(), c.lib2);
    if (!c.trasferita) {
        // A row that is not transferred must not point to the invoice either.
        EXPECT_TRUE(rigaOrdine(kOrdine, 1, "ID_FAT").isNull());
        return;
    }
    EXPECT_DOUBLE_EQ(fat.value("QTA").toDouble(), c.qta);
    EXPECT_DOUBLE_EQ(fat.value("QOMAG").toDouble(), c.qomag);
    EXPECT_EQ(rigaOrdine(kOrdine, 1, "ID_FAT").toInt(), kFattura);
    EXPECT_EQ(rigaOrdine(kOrdine, 1, "NUMFAT").toString(), "17");
    EXPECT_EQ(rigaOrdine(kOrdine, 1, "DATAFAT").toDate(), QDate(2025, 4, 2));
}

INSTANTIATE_TEST_SUITE_P(Rows, GeneraRigheFatturaRow, ::testing::ValuesIn(kTrasferimenti),
                         [](const auto& info) { return std::string(info.param.id); });

class GeneraRigheFatturaOrder : public test::ConversionArchiveTest {};

TEST_F(GeneraRigheFatturaOrder, NumbersTransferredRowsWithoutGapsAndFillsTheInvoiceRow)
{
    ordine(kOrdine, "O-3");
    riga(kOrdine, 1, {10, 0, 0}, {{"DITTA", "F2"}, {"LIB1", 10}, {"COD_RIFCLI", "R1"}});
    // Fully fulfilled, 5 of 5, and placed between two open rows so that a gap in the numbering
    // would show.
    riga(kOrdine, 2, {5, 0, 5});
    riga(kOrdine, 3, {4, 1, 0});
    GeneraRigheFattura(m_db, "DETT_ORD", kFatturaNuova);

    db::Recordset fat = m_db.openRecordset("SELECT * FROM DETT_FAT ORDER BY RIGA",
                                           db::RecordsetType::Snapshot);
    ASSERT_EQ(fat.recordCount(), 2);
    EXPECT_EQ(fat.value("RIGA").toInt(), 1);
    EXPECT_EQ(fat.value("CODPRO").toString(), "P1");
    EXPECT_EQ(fat.value("DITTA").toString(), "F2");  // each row keeps its own firm
    // The VAT of the invoice row comes from LIB1 of the order row.
    EXPECT_DOUBLE_EQ(fat.value("IVA").toDouble(), 10);
    EXPECT_EQ(fat.value("COD_RIFCLI").toString(), "R1");
    EXPECT_EQ(fat.value("ID_KEY").toInt(), kFattura);
    EXPECT_EQ(fat.value("ID_ORD").toInt(), kOrdine);
    EXPECT_EQ(fat.value("NUMORD").toString(), "O-3");
    EXPECT_EQ(fat.value("DATORD").toDate(), QDate(2025, 1, 3));
    EXPECT_EQ(fat.value("CODCLI").toString(), "C1");
    fat.moveNext();
    // Order row 3 becomes invoice row 2: numbers are given to the rows written, not copied from
    // the order.
    EXPECT_EQ(fat.value("RIGA").toInt(), 2);
    EXPECT_EQ(fat.value("CODPRO").toString(), "P3");
    // The third order row was stored without these fields. They must arrive as empty strings and
    // not as Null, and since toString() gives an empty text for both, isNull() is checked
    // separately.
    for (const char* campo : {"CODPRO_LISTINO", "COD_AGENTE", "COD_RIFCLI"}) {
        EXPECT_FALSE(fat.value(campo).isNull()) << campo;
        EXPECT_EQ(fat.value(campo).toString(), "") << campo;
    }
}

TEST_F(GeneraRigheFatturaOrder, ARolledBackTransactionLeavesNoRowAndNoMark)
{
    ordine(kOrdine, "O-3");
    riga(kOrdine, 1, {10, 0, 0});
    {
        // The transaction leaves its block without a commit, which rolls it back.
        db::Transaction tx(m_db);
        GeneraRigheFattura(m_db, "DETT_ORD", kFatturaNuova);
    }
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_FAT").toInt(), 0);
    EXPECT_DOUBLE_EQ(rigaOrdine(kOrdine, 1, "LIB2").toDouble(), 0);
}

// The order form's rows live in the scratch database: their marks and the invoice rows go
// through one connection, so a rollback takes back both files.
TEST_F(GeneraRigheFatturaOrder, StagedOrderRowsAreMarkedInTheSameTransaction)
{
    insertInto(m_scratch, "DETT_ORD", {{"ID_KEY", kOrdine}, {"RIGA", 1}, {"CODPRO", "P1"},
                                       {"QTA", 10}, {"QOMAG", 0}, {"LIB2", 4}});
    insertInto(m_scratch, "DETT_ORD", {{"ID_KEY", kOrdine}, {"RIGA", 2}, {"CODPRO", "P2"},
                                       {"QTA", 3}, {"QOMAG", 0}, {"LIB2", 0}});
    const QString staged = stagedTable(m_scratch, "DETT_ORD");
    // The scratch table is attached once, before either transaction, and serves both runs.
    attachStaged(m_db, staged);
    {
        db::Transaction tx(m_db);
        GeneraRigheFattura(m_db, staged, kFatturaNuova);
    }
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_FAT").toInt(), 0);
    // The mark is looked up through the scratch connection, which shows that the rollback reached
    // the second file.
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_ORD WHERE ID_FAT IS NOT NULL").toInt(), 0);

    db::Transaction tx(m_db);
    GeneraRigheFattura(m_db, staged, kFatturaNuova);
    tx.commit();
    // 10 - 4 = 6 from row 1 and 3 from row 2 make 9. The total also shows that the run rolled back
    // before left nothing behind, neither extra rows nor marks that would make these rows look
    // fulfilled.
    EXPECT_EQ(scalar(m_db, "SELECT SUM(QTA) FROM DETT_FAT").toDouble(), 9);
    EXPECT_EQ(scalar(m_scratch, "SELECT LIB2 FROM DETT_ORD WHERE RIGA=1").toDouble(), 10);
    EXPECT_EQ(scalar(m_scratch, "SELECT ID_FAT FROM DETT_ORD WHERE RIGA=2").toInt(), kFattura);
    // The archive's own DETT_ORD stays empty: the marks go to the table named in the call.
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_ORD").toInt(), 0);
}

}  // namespace
}  // namespace ordivo::documents
