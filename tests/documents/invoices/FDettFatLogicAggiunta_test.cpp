// Rows added from the product picker's answer and the empty row of the grid.
#include "documents/invoices/FDettFatLogicAggiunta.h"
#include "documents/invoices/FDettFatLogicRighe.h"
#include "documents/linetools/RowAdding.h"

#include "documents/linetools/InvoiceTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Checks, without a window, how the picker's answer turns into staged invoice rows, how an empty
// row is made and which orders count as linked to an invoice. The rows go through one recordset
// over the scratch database, opened by righeOrdinate, and are read back with a fresh query in row
// order. The header data that each new row repeats comes from m_n, which a test can turn into a
// credit note before adding.
class AggiuntaTest : public test::InvoiceArchiveTest {
protected:
    // code, firm, list, price, currency, description, minimum, quantity, bar code, free goods,
    // packaging, cost
    static picker::ProdottoScelto prodotto(const QString& code, const QString& prezzo,
                                           const QString& qta, const QString& omaggi = "0")
    {
        // The fields go by position, in the order listed above, and numbers are text with a
        // decimal comma, as typed in the picker.
        return {code, "F1", "PRINCIPALE", prezzo, "Euro", "Descr " + code, "0", qta,
                "800" + code, omaggi, "Strati", "1"};
    }
    QStringList values(const char* field)
    {
        // A null field comes back as an empty string, so the lists below show "" where a row has
        // no value.
        QStringList v;
        db::Recordset rs = m_scratch.openRecordset("SELECT * FROM DETT_FAT ORDER BY RIGA");
        for (; !rs.eof(); rs.moveNext()) v << rs.value(field).toString();
        return v;
    }
    // The last field marks a credit note. The date is day/month/year text and is stored as a real
    // date, here 10 March 2025.
    NuovaRiga m_n{7, "C1", "12", "10/03/2025", false};
};

TEST_F(AggiuntaTest, ChosenProductsBecomeNumberedRowsHandedToTheCompletion)
{
    // The row already there has number 4, so numbering goes on from 5.
    insertInto(m_scratch, "DETT_FAT", {{"ID_KEY", 7}, {"RIGA", 4}});
    db::Recordset rows = righeOrdinate(m_scratch, 7, "RIGA", "");
    // Blank entries are skipped without using up a number: five entries give rows 5, 6 and 7.
    const picker::Risultato scelti{{}, prodotto("A", "2,5", "3"), {}, prodotto("B", "x", "1,5"),
                                   prodotto("C", "1", "2")};
    QStringList completati;
    // The completion runs once for each product, after its row is written and while that row is
    // still the current one, so it can fill in the rest.
    const int n = aggiungiProdottiScelti(
        rows, scelti, m_n, RicavaProgressivoRiga(rows), [&](const ProdottoDaCompletare& p) {
            completati << p.codice + "/" + p.ditta + "/" + p.idListino;
            EXPECT_EQ(rows.value("DESCR").toString(), "Descr " + p.codice);  // current row
        });
    EXPECT_EQ(n, 3);
    EXPECT_EQ(completati, QStringList({"A/F1/PRINCIPALE", "B/F1/PRINCIPALE", "C/F1/PRINCIPALE"}));
    EXPECT_EQ(values("RIGA"), QStringList({"4", "5", "6", "7"}));
    EXPECT_EQ(values("QTA"), QStringList({"", "3", "1.5", "2"}));
    EXPECT_EQ(values("PREZZO"), QStringList({"", "2.5", "", "1"}));  // "x" is no price
    EXPECT_EQ(values("CODCLI"), QStringList({"", "C1", "C1", "C1"}));
    EXPECT_EQ(values("TIPOCONF"), QStringList({"", "Strati", "Strati", "Strati"}));
    EXPECT_EQ(scalar(m_scratch, "SELECT DATA FROM DETT_FAT WHERE RIGA = 5").toDate(),
              QDate(2025, 3, 10));
}

TEST_F(AggiuntaTest, CreditNoteQuantitiesAndFreeGoodsGoNegative)
{
    db::Recordset rows = righeOrdinate(m_scratch, 7, "RIGA", "");
    m_n.notaCredito = true;
    // The sign is forced to minus, not flipped: 4 becomes -4, while -2 stays -2. Free goods follow
    // the same rule on their own, and 0 stays 0.
    aggiungiProdottiScelti(rows, {{}, prodotto("A", "1", "4", "1"), prodotto("B", "1", "-2"),
                                  prodotto("C", "1", "3", "-2")},
                           m_n, 1, {});
    EXPECT_EQ(values("QTA"), QStringList({"-4", "-2", "-3"}));
    EXPECT_EQ(values("QOMAG"), QStringList({"-1", "0", "-2"}));
}

TEST_F(AggiuntaTest, AnInvoiceKeepsThePickedSigns)
{
    db::Recordset rows = righeOrdinate(m_scratch, 7, "RIGA", "");
    aggiungiProdottiScelti(rows, {{}, prodotto("A", "1", "4", "1")}, m_n, 1, {});
    EXPECT_EQ(values("QTA"), QStringList({"4"}));
    EXPECT_EQ(values("QOMAG"), QStringList({"1"}));
}

TEST_F(AggiuntaTest, NothingChosenAddsNothing)
{
    db::Recordset rows = righeOrdinate(m_scratch, 7, "RIGA", "");
    // An empty answer gives a count of 0 and leaves the table untouched.
    EXPECT_EQ(aggiungiProdottiScelti(rows, picker::risultatoVuoto(), m_n, 1, {}), 0);
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_FAT").toInt(), 0);
}

TEST_F(AggiuntaTest, AnEmptyRowForTheGrid)
{
    db::Recordset rows = righeOrdinate(m_scratch, 7, "RIGA", "");
    // The new row stays current, so its fields can be read from the same recordset. It has no
    // product code yet.
    aggiungiRigaVuota(rows, m_n, 3);
    EXPECT_EQ(rows.value("RIGA").toInt(), 3);
    EXPECT_EQ(rows.value("CONFEZIONE").toDouble(), 1);
    EXPECT_EQ(rows.value("NUMFAT").toString(), "12");
    EXPECT_TRUE(rows.value("CODPRO").isNull());
}

TEST_F(AggiuntaTest, LinkedOrdersOneLineEach)
{
    m_db.execute("DELETE * FROM DETT_ORD");
    EXPECT_EQ(ordiniCollegati(m_db, 7).recordCount(), 0);
    // Rows 1 and 2 belong to order 1 and row 3 to order 2, all linked to invoice 7, so three rows
    // must come out as two orders.
    for (int riga = 1; riga <= 3; ++riga)
        insert("DETT_ORD", {{"ID_KEY", riga == 3 ? 2 : 1}, {"RIGA", riga}, {"NUMORD", "O"},
                            {"DITTA", "F1"}, {"ID_FAT", 7}});
    // Linked to invoice 8, so it must not appear in the list for 7.
    insert("DETT_ORD", {{"ID_KEY", 3}, {"RIGA", 1}, {"NUMORD", "X"}, {"ID_FAT", 8}});
    EXPECT_EQ(ordiniCollegati(m_db, 7).recordCount(), 2);
}

}  // namespace
}  // namespace ordivo::documents
