// The invoice's due dates and the weight panel over real staged rows.
#include "documents/invoices/FDettFatLogicPeso.h"
#include "documents/invoices/FDettFatLogicScadenze.h"

#include "documents/linetools/InvoiceTestArchive.h"

#include "documents/einvoice/FrFattElLogic.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Covers the due dates read back by invoice, the weight panel that turns a typed total weight into
// a pack size, and the check of a transport document's date. Due dates go into the main archive
// m_db, while the weighed row lives in m_scratch. The weight functions work on an open recordset,
// and their result is read back from the table.
class ScadenzeTest : public test::InvoiceArchiveTest {
protected:
    // Client, firm, number and date are the same on every call, so ID_FAT alone tells one
    // invoice's due dates from another's.
    void scadenza(int idFat, const QDate& quando)
    {
        insert("PAGAM", {{"ID_FAT", idFat}, {"CODCLI", "C1"}, {"DITTA", "F1"},
                         {"NUMFAT", "5"}, {"DATFAT", QDate(2025, 3, 10)},
                         {"SCADENZA", quando}, {"IMPORTO_VAL", 10}});
    }
    ordivo::test::ScriptedPrompter m_prompter;
};

TEST_F(ScadenzeTest, OnlyTheInvoicesOwnDueDatesEarliestFirst)
{
    scadenza(7, QDate(2025, 5, 31));
    scadenza(7, QDate(2025, 4, 30));
    scadenza(8, QDate(2025, 4, 1));  // a credit note with the same number and date
    db::Recordset rs = CaricaPagamenti(m_db, 7);
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value("SCADENZA").toDate(), QDate(2025, 4, 30));
    EXPECT_EQ(CaricaPagamenti(m_db, 9).recordCount(), 0);
}

class PesoTest : public test::InvoiceArchiveTest {
protected:
    // Free goods are a QVariant so that a test can store Null in QOMAG.
    db::Recordset row(const QVariant& qta, const QVariant& qomag, double confezione)
    {
        insertInto(m_scratch, "DETT_FAT", {{"ID_KEY", 1}, {"RIGA", 1}, {"QTA", qta},
                                           {"QOMAG", qomag}, {"CONFEZIONE", confezione}});
        return m_scratch.openRecordset("SELECT * FROM DETT_FAT");
    }
    // Reads the table and not the recordset, which proves the new pack size was written.
    double confezione() { return scalar(m_scratch, "SELECT CONFEZIONE FROM DETT_FAT").toDouble(); }
    ordivo::test::ScriptedPrompter m_prompter;
};

TEST_F(PesoTest, TypedWeightGivesThePackSize)
{
    db::Recordset r = row(10, 2, 1.5);
    // Sold and free pieces both weigh: (10 + 2) * 1.5 = 18.
    EXPECT_EQ(pesoTotaleRiga(r), 18.0);
    EXPECT_TRUE(applicaPesoTotale(r, "24", m_prompter));
    // The typed weight is divided by all 12 pieces: 24 / 12 = 2. Results are kept to three
    // decimals, as the next case shows.
    EXPECT_EQ(confezione(), 2);
    EXPECT_TRUE(applicaPesoTotale(r, "40", m_prompter));
    EXPECT_EQ(confezione(), 3.333);  // 40 / 12
}

TEST_F(PesoTest, NothingChangesWithoutAWeightOrPieces)
{
    db::Recordset r = row(3, QVariant(), 1);
    EXPECT_EQ(pesoTotaleRiga(r), 3.0);  // Null free goods count 0
    m_prompter.expectMsgBox(ui::vbOK);
    EXPECT_FALSE(applicaPesoTotale(r, "tre", m_prompter));
    EXPECT_EQ(m_prompter.messages(), QStringList({"Peso non valido"}));
    // Zero is numeric but still refused, and CONFEZIONE keeps its 1.
    EXPECT_FALSE(applicaPesoTotale(r, "0", m_prompter));
    EXPECT_EQ(confezione(), 1);
    m_scratch.execute("UPDATE DETT_FAT SET QTA = 0, QOMAG = 0");
    // The UPDATE went past the recordset, which would otherwise still show the old quantities.
    r.requery();
    EXPECT_EQ(pesoTotaleRiga(r), 0.0);
    EXPECT_FALSE(applicaPesoTotale(r, "5", m_prompter));
    m_scratch.execute("UPDATE DETT_FAT SET QTA = Null");
    r.requery();
    // A Null quantity gives no weight at all, unlike a quantity of 0, which gives 0.
    EXPECT_FALSE(pesoTotaleRiga(r).has_value());
}

TEST_F(PesoTest, TransportDocumentDate)
{
    // One answer for two calls: only the empty date raises the box.
    m_prompter.expectMsgBox(ui::vbOK);
    EXPECT_TRUE(einvoice::controllaDataDdt("10/03/2025", m_prompter));
    EXPECT_FALSE(einvoice::controllaDataDdt("", m_prompter));
    EXPECT_EQ(m_prompter.messages(), QStringList({"Attenzione, Data DDT non valida"}));
}

}  // namespace
}  // namespace ordivo::documents
