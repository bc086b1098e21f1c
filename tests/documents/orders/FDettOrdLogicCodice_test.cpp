// A product code typed into a row: the row filled from the list, the duplicate question and the
// client's purchase history.
#include "documents/linetools/RowProductCode.h"

#include "documents/linetools/DocumentWindowState.h"

#include "common/ProgramState.h"

#include "OrderTestArchive.h"

#include "platform/settings/InstallationSettings.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Tests type a code into row 1 through ControllaCella, then look in three places: the cell text in
// m_cella, the scratch row through riga1() and the purchase history in m_db through storico().
// m_rows stays on row 1 throughout, so it is the row being edited.
class CodiceTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        // Emptied so that the list holds just P1 and P2 and the history starts with no lines.
        for (const char* t : {"PRODOTTI", "STORCLI", "REGOLE"})
            m_db.execute(QString("DELETE * FROM %1").arg(t));
        insert("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"CODBAR", "8001"},
                            {"DESCR", "Pasta"}, {"PREZZO", 10}});
        insert("PRODOTTI", {{"CODICE", "P2"}, {"FORNITORE", "F1"}, {"DESCR", "Riso"},
                            {"PREZZO", 4}});
        // Price 7 matches neither list price (10 and 4), and the manual flag and promotion state
        // are set, so a refill shows up in all three fields.
        insertInto(m_scratch, "DETT_ORD", {{"ID_KEY", 5}, {"RIGA", 1}, {"CODPRO", "P2"},
                                           {"DITTA", "F1"}, {"QTA", 3}, {"PREZZO", 7},
                                           {"MODMANUALE", -1}, {"PROMO_FLAG_STATO", 3}});
        // This second row already holds P1, which makes typing P1 into row 1 a repeat.
        insertInto(m_scratch, "DETT_ORD", {{"ID_KEY", 5}, {"RIGA", 2}, {"CODPRO", "P1"},
                                           {"DITTA", "F1"}, {"QTA", 2}});
        // Ordering by RIGA puts the cursor on row 1, which type() relies on.
        m_rows = m_scratch.openRecordset("SELECT * FROM DETT_ORD ORDER BY RIGA");
        m_x.main = &m_db;
        m_x.listino = apriRsListino("PRINCIPALE", "F1", false);
        m_x.completamento.descrListino = "Base";
        m_x.testata = {"C1", 0, QDate(2026, 3, 2)};
        // The context keeps a pointer to m_x, so a test can change the notice, date or destination
        // after SetUp and the next type() sees it.
        m_ctx.codice = &m_x;
        m_ctx.TipoDocumento = kOfferta;
    }
    // The stored CODPRO is read before the check runs and goes along as the cell's previous value.
    // m_cella is a member so that a test can read the text the check leaves in it.
    bool type(const QString& code)
    {
        m_cella = CellaRiga{2, code, m_rows.value("CODPRO")};
        return ControllaCella(m_cella, m_rows, m_ctx, m_prompter);
    }
    // Opens a new recordset each time, so the value comes from the table and not from the m_rows
    // cursor.
    QVariant riga1(const char* field)
    {
        db::Recordset rs = m_scratch.openRecordset("SELECT * FROM DETT_ORD WHERE RIGA = 1");
        return rs.value(field);
    }
    // One line per purchase as client/firm/product/destination/quantity/date, for example
    // C1/F1/P1/0/3/02/03/2026. Sorting by product and destination keeps the expected lists stable.
    QStringList storico()
    {
        QStringList out;
        db::Recordset rs = m_db.openRecordset(
            "SELECT * FROM STORCLI ORDER BY CODPRO, DEST", db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << QString("%1/%2/%3/%4/%5/%6")
                       .arg(rs.value("CODCLI").toString(), rs.value("DITTA").toString(),
                            rs.value("CODPRO").toString(), rs.value("DEST").toString(),
                            rs.value("QTA").toString(),
                            rs.value("DATA").toDate().toString("dd/MM/yyyy"));
        return out;
    }

    ContestoCodice m_x;
    ContestoCella m_ctx;
    db::Recordset m_rows;
    CellaRiga m_cella;
    ordivo::test::ScriptedPrompter m_prompter;
};

TEST_F(CodiceTest, ARetypedCodeRefillsAndReprices)
{
    // The lower-case entry finds P1, and the cell text is rewritten to the code as the list spells
    // it.
    ASSERT_TRUE(type("p1"));
    EXPECT_EQ(m_cella.testo, "P1");
    EXPECT_EQ(riga1("DESCR").toString(), "Pasta");
    EXPECT_EQ(riga1("PREZZO").toDouble(), 10);  // the row's 7 gives way to the list
    EXPECT_FALSE(riga1("MODMANUALE").toBool());
    EXPECT_EQ(riga1("PROMO_FLAG_STATO").toInt(), 0);
    EXPECT_FALSE(common::ProdottoDaGriglia);
}

TEST_F(CodiceTest, ABarCodeStoresTheProductsCode)
{
    ASSERT_TRUE(type("8001"));
    EXPECT_EQ(m_cella.testo, "P1");
}

TEST_F(CodiceTest, AnUnknownCodeLeavesTheRow)
{
    m_prompter.expectMsgBox(ui::vbOK, "Prodotto inesistente nel listino <<Base>>");
    EXPECT_FALSE(type("ZZ"));
    EXPECT_EQ(riga1("CODPRO").toString(), "P2");
    EXPECT_EQ(riga1("PREZZO").toDouble(), 7);
    EXPECT_TRUE(storico().isEmpty());
    // The flag is a program-wide global, so it is put back by hand after the refused code to keep
    // it from reaching the next test.
    common::ProdottoDaGriglia = false;
}

TEST_F(CodiceTest, TheRepeatQuestionOnlyWithTheNotice)
{
    m_x.notificaCodiceEsistente = true;
    // Row 2 is the one holding P1; answering No refuses the code and leaves P2 in row 1.
    m_prompter.expectMsgBox(ui::vbNo, "Il codice [P1] è già stato inserito in quest'ordine.");
    EXPECT_FALSE(type("P1"));
    EXPECT_EQ(riga1("CODPRO").toString(), "P2");
    EXPECT_TRUE(type("P2"));  // the row's own code is no repeat
    m_x.notificaCodiceEsistente = false;
    EXPECT_TRUE(type("P1"));
    EXPECT_EQ(m_prompter.pending(), 0);
}

TEST_F(CodiceTest, TheNoticeTakesAnUpperCaseS)
{
    // "Si" passes and "s" does not: the setting need not be exactly "S", but its case counts.
    for (const auto& [value, on] : {std::pair{"S", true}, std::pair{"Si", true},
                                    std::pair{"s", false}, std::pair{"N", false},
                                    std::pair{"", false}}) {
        settings::ScriviParametro("Parametri", "NOTIFICA_CODESISTENTE", value);
        EXPECT_EQ(notificaCodiceEsistente(), on) << value;
    }
}

TEST_F(CodiceTest, HistoryKeepsTheLastPurchasePerDestination)
{
    ASSERT_TRUE(type("P1"));
    EXPECT_EQ(storico(), QStringList({"C1/F1/P1/0/3/02/03/2026"}));
    m_scratch.execute("UPDATE DETT_ORD SET QTA = 8 WHERE RIGA = 1");
    // m_rows was opened before the UPDATE and must be reloaded to carry quantity 8; the requery
    // also returns it to row 1.
    m_rows.requery();
    m_x.testata.DATA = QDate(2026, 4, 1);
    ASSERT_TRUE(type("P1"));
    EXPECT_EQ(storico(), QStringList({"C1/F1/P1/0/8/01/04/2026"}));
    // Another destination adds a second line, while the earlier change of quantity and date
    // overwrote the first one.
    m_x.testata.DEST = 2;
    ASSERT_TRUE(type("P1"));
    EXPECT_EQ(storico(), QStringList({"C1/F1/P1/0/8/01/04/2026", "C1/F1/P1/2/8/01/04/2026"}));
}

}  // namespace
}  // namespace ordivo::documents
