// A new row priced from the client's latest earlier row of the same product and firm.
#include "documents/orders/FDettOrdLogicUltimeCondizioni.h"

#include "OrderTestArchive.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// A staged row of P1 is priced from what the client C1 had before. A test stores earlier documents
// with precedente, sets the date limit, currency or options in m_c, and calls ricava, which runs
// the search and then reads the row again so that v() shows the stored values. The return value
// says whether an earlier row was found; when none is, the row keeps its price of 50.
class UltimeCondizioniTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        for (const char* t : {"PRODOTTI"}) m_db.execute(QString("DELETE * FROM %1").arg(t));
        m_scratch.execute("DELETE * FROM DETT_ORD");
        // The price 99 must never turn up in the row: the list supplies the VAT rate, and the
        // price comes from the earlier row.
        insert("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"IVA", 10}, {"PREZZO", 99}});
        // Each value differs from that of the earlier rows made by precedente, such as QOMAG 4
        // against 1 or TRASP 9 against 3, so its origin can be recognised.
        insertInto(m_scratch, "DETT_ORD",
                   {{"ID_KEY", 1}, {"RIGA", 1}, {"CODPRO", "P1"}, {"DITTA", "F1"},
                    {"LIB3", "Ordine"}, {"PREZZO", 50}, {"PREZZO_VAL", 50}, {"QOMAG", 4},
                    {"SCONTOTESTO", "1"}, {"LIB1", 22}, {"CONFEZIONE", 6}, {"TRASP", 9}});
        m_row = m_scratch.openRecordset("SELECT * FROM DETT_ORD");
        m_c.CodCliente = "C1";
        // The number and date together identify the open document, whose own row must not serve as
        // its model.
        m_c.TxtNum = "0100";
        m_c.TxtData = QDate(2026, 5, 1).startOfDay();
        m_c.CodValuta = "Euro";
        m_c.valutaMostrata = "Euro";
        m_c.FattConvDoc = 1;
        m_c.listino = apriRsListino("PRINCIPALE", "F1", false);
    }
    // An earlier document of the client with one row of P1 at the given price.
    void precedente(const QString& numero, const QDate& data, double prezzo,
                    const QVariantMap& extra = {}, const QVariantMap& testata = {})
    {
        QVariantMap h{{"CODCLI", "C1"}, {"NUMORD", numero}, {"DATA", data.startOfDay()},
                      {"TIPODEP", "Ordine"}, {"DITTA", "F1"}, {"VALUTA", "Euro"},
                      {"FATTCONV", 1}};
        // Values given by the test replace the defaults, here for the header and further down for
        // the row.
        for (auto it = testata.begin(); it != testata.end(); ++it) h[it.key()] = it.value();
        // The key "-" is not a field. It asks for a row without a header.
        if (!testata.contains("-")) insert("VENDITE", h);
        QVariantMap r{{"CODCLI", "C1"}, {"CODPRO", "P1"}, {"DITTA", "F1"}, {"NUMORD", numero},
                      {"DATA", data.startOfDay()}, {"PREZZO", prezzo}, {"PREZZO_VAL", prezzo},
                      {"SCLIRE_VAL", 1}, {"SCONTOTESTO", "5+2"}, {"QOMAG", 1},
                      {"CONFEZIONE", 12}, {"TRASP", 3}, {"RIGA", 1}};
        for (auto it = extra.begin(); it != extra.end(); ++it) r[it.key()] = it.value();
        insert("DETT_ORD", r);
    }
    bool ricava()
    {
        const bool ok = RicavaUltimeCondizioni(m_db, m_row, m_c, m_prompter);
        // The function writes to the table, so the row is read again before a test looks at it.
        m_row.requery();
        return ok;
    }
    QVariant v(const char* campo) { return m_row.value(campo); }

    db::Recordset m_row;
    ContestoUltimeCondizioni m_c;
    ordivo::test::ScriptedPrompter m_prompter;
};

TEST_F(UltimeCondizioniTest, NoEarlierRowOrOnlyTheOpenDocumentsOwnLeavesTheRow)
{
    EXPECT_FALSE(ricava());
    precedente("0100", QDate(2026, 5, 1), 7);  // numbered and dated like the open document
    EXPECT_FALSE(ricava());
    EXPECT_EQ(v("PREZZO").toDouble(), 50);
}

TEST_F(UltimeCondizioniTest, TheLatestDateThenTheHighestNumberReadAsANumberWins)
{
    // Both 9 and 10 have the latest date, and 10 wins by value although it would lose as text. 11
    // is the highest number but has an older date, so the price is 3 and not 4.
    precedente("8", QDate(2026, 1, 10), 1);
    precedente("9", QDate(2026, 2, 10), 2);
    precedente("10", QDate(2026, 2, 10), 3);
    precedente("11", QDate(2025, 12, 31), 4);
    EXPECT_TRUE(ricava());
    EXPECT_EQ(v("PREZZO").toDouble(), 3);
}

TEST_F(UltimeCondizioniTest, TheOpenDocumentsRowStepsBackOnce)
{
    precedente("0099", QDate(2026, 4, 1), 6);
    // This is the latest row but belongs to the open document, so the search goes back to 0099 and
    // its price of 6.
    precedente("0100", QDate(2026, 5, 1), 7);
    EXPECT_TRUE(ricava());
    EXPECT_EQ(v("PREZZO").toDouble(), 6);
}

TEST_F(UltimeCondizioniTest, TheDateLimitIncludesItsOwnDay)
{
    precedente("1", QDate(2026, 3, 9), 5);
    // The limit is 10 March: the row of the 9th is too old, while the one of the 10th still
    // counts.
    m_c.DataUltFat = "10/03/2026";
    EXPECT_FALSE(ricava());
    precedente("2", QDate(2026, 3, 10), 6);
    EXPECT_TRUE(ricava());
    EXPECT_EQ(v("PREZZO").toDouble(), 6);
}

TEST_F(UltimeCondizioniTest, TheHeadersFactorConvertsTheDocumentCurrencyAmounts)
{
    struct Caso {
        const char* nome;
        QVariantMap testata;
        QString valutaMostrata;
        double prezzoVal, scontoVal;
        bool messaggio;
    };
    // With the factor 0.8, a price of 10 becomes 8 and a discount of 1 becomes 0.8. Nothing is
    // converted when the currency is the one shown. For Lire the fixed rate 1936.27 replaces the
    // header's factor, and without a header the amounts stay as they are and a message appears.
    const Caso casi[] = {
        {"other currency, factor 0.8", {{"VALUTA", "Dollaro"}, {"FATTCONV", 0.8}}, "Euro", 8, 0.8,
         false},
        {"same currency as shown", {{"VALUTA", "Dollaro"}, {"FATTCONV", 0.8}}, "Dollaro", 10, 1,
         false},
        {"earlier header in Lire", {{"VALUTA", "Lire"}, {"FATTCONV", 0.8}}, "Euro",
         double(float(10 * float(1 / 1936.27))), double(float(1 / 1936.27)), false},
        {"no header found", {{"-", 1}}, "Euro", 10, 1, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Every case uses the same number and date, so the rows of the case before have to go.
        m_db.execute("DELETE * FROM VENDITE");
        m_db.execute("DELETE * FROM DETT_ORD");
        precedente("1", QDate(2026, 3, 10), 10, {}, c.testata);
        m_c.valutaMostrata = c.valutaMostrata;
        // The discount amount is copied only along with the full conditions, so the option is
        // needed to check it.
        m_c.ultimeCondizioni = true;
        if (c.messaggio) m_prompter.expectMsgBox(ui::vbOK, "Impossibile reperire ultimo prezzo.");
        EXPECT_TRUE(ricava());
        // Compared with a tolerance because the factors are not exact binary fractions.
        EXPECT_NEAR(v("PREZZO_VAL").toDouble(), c.prezzoVal, 1e-6);
        EXPECT_NEAR(v("SCLIRE_VAL").toDouble(), c.scontoVal, 1e-6);
        EXPECT_EQ(v("PREZZO").toDouble(), 10);  // the base amount is never converted
        EXPECT_EQ(m_prompter.pending(), 0);
    }
}

TEST_F(UltimeCondizioniTest, TheLastPriceAloneChangesOnlyThePricesAndTheVat)
{
    precedente("1", QDate(2026, 3, 10), 10);
    EXPECT_TRUE(ricava());
    EXPECT_EQ(v("PREZZO").toDouble(), 10);
    EXPECT_EQ(v("PREZZO_VAL").toDouble(), 10);
    // The staged row had 22 and the list has 10, so the rate is renewed even when only the price
    // is asked for.
    EXPECT_EQ(v("LIB1").toDouble(), 10);  // from the list
    EXPECT_EQ(v("SCONTOTESTO").toString(), "1");
    EXPECT_EQ(v("QOMAG").toDouble(), 4);
    EXPECT_EQ(v("CONFEZIONE").toDouble(), 6);
    EXPECT_EQ(v("TRASP").toDouble(), 9);
}

TEST_F(UltimeCondizioniTest, TheLastConditionsKeepWhatTheEarlierRowLeftEmpty)
{
    struct Caso {
        const char* nome;
        QVariantMap earlier;
        QString scFisso;
        QVariant qomag, confezione;
        QString sconto;
    };
    // A Null free quantity leaves the row's 4, but a Null package becomes 1 and not the row's 6. A
    // fixed discount replaces the earlier 5+2 only when it is not 0.
    const Caso casi[] = {
        {"values copied", {}, "", 1, 12, "5+2"},
        {"Null free quantity kept", {{"QOMAG", QVariant()}}, "", 4, 12, "5+2"},
        {"Null package is 1", {{"CONFEZIONE", QVariant()}}, "", 1, 1, "5+2"},
        {"a fixed discount of 0 keeps the earlier chain", {}, "0", 1, 12, "5+2"},
        {"a fixed discount applies", {}, "10+5", 1, 12, "10+5"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        m_db.execute("DELETE * FROM VENDITE");
        m_db.execute("DELETE * FROM DETT_ORD");
        // The case before has overwritten these fields, so they are set back and the row is read
        // again.
        m_scratch.execute("UPDATE DETT_ORD SET QOMAG = 4, CONFEZIONE = 6, SCONTOTESTO = '1'");
        m_row.requery();
        precedente("1", QDate(2026, 3, 10), 10, c.earlier);
        m_c.ultimeCondizioni = true;
        m_c.ScFisso = c.scFisso;
        EXPECT_TRUE(ricava());
        EXPECT_EQ(v("QOMAG").toDouble(), c.qomag.toDouble());
        EXPECT_EQ(v("CONFEZIONE").toDouble(), c.confezione.toDouble());
        EXPECT_EQ(v("SCONTOTESTO").toString(), c.sconto);
        // TRASP is copied in each of the cases, 3 in place of the 9 staged in SetUp.
        EXPECT_EQ(v("TRASP").toDouble(), 3);
    }
}

}  // namespace
}  // namespace ordivo::documents
