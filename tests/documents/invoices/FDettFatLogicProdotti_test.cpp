// Invoice rows completed from the price list, the client's last price and conditions, and the
// purchase history.
#include "documents/invoices/FDettFatLogicProdotti.h"
#include "documents/linetools/RowProductCode.h"

#include "documents/linetools/InvoiceTestArchive.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Fills one staged invoice row from a product and checks the fields that were stored. completa()
// runs CompletaInsProdotto with a freshly opened price list, the row in m_row and the settings in
// m_ctx, which tests adjust beforehand. The derived UltimoPrezzoTest reuses the same row and
// products, but takes prices from earlier invoices through ApplicaUltimoPrezzo. Results are read
// back from the database by row(), so only values really saved count.
class CompletaFatturaTest : public test::InvoiceArchiveTest {
protected:
    void SetUp() override
    {
        InvoiceArchiveTest::SetUp();
        // These tables are emptied so that the products, rules and history found later are only
        // those a test inserted.
        for (const char* t : {"PRODOTTI", "LISTINI_DETT", "REGOLE", "STORCLI"})
            m_db.execute(QString("DELETE * FROM %1").arg(t));
        insert("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Ditta Due"}, {"INATTIVO", 0}});
        insert("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"DESCR", "Pasta"},
                            {"PREZZO", 10}, {"SCONTO", 10}, {"SC2", 0}, {"SC3", 5},
                            {"SC4", 0}, {"SC5", 2}, {"QTAMIN", 0}, {"COMP", 0},
                            {"CONFEZIONE", 0}, {"QPREZ", 0}, {"IVA", 22}, {"PROVV", 7},
                            {"PROVSUB", 2}, {"SCONTOLIRE", 1}, {"COSTO", 4}});
        // The same code under a second firm, with another description and price, so a test can
        // tell which firm's product was taken.
        insert("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F2"}, {"DESCR", "Pasta due"},
                            {"PREZZO", 11}});
        // P2 has the minimum quantity and logistic units that P1 lacks.
        insert("PRODOTTI", {{"CODICE", "P2"}, {"FORNITORE", "F1"}, {"DESCR", "Riso"},
                            {"PREZZO", 3}, {"QTAMIN", 12}, {"PALLET", 40}, {"COMP", 8}});
        insertInto(m_scratch, "DETT_FAT",
                   {{"ID_KEY", 5}, {"RIGA", 1}, {"QTA", 0}, {"CODCLI", "C1"}});
        // Opened only now, so that it stands on the row just inserted.
        m_row = m_scratch.openRecordset("SELECT * FROM DETT_FAT");
        m_ctx.descrListino = "Listino base";
        m_ctx.ValutaDocumento = "Euro";
        m_ctx.valutaListino = "Euro";
    }
    bool completa(const QString& code, const QString& firm = "F1")
    {
        // The list is opened anew on each call, so changes a test makes to PRODOTTI are seen.
        return CompletaInsProdotto(m_db, apriRsListino("PRINCIPALE", "F1", m_ctx.multiDitta),
                                   m_row, code, firm, m_ctx, m_prompter);
    }
    void setRow(const QString& assignments)
    {
        m_scratch.execute("UPDATE DETT_FAT SET " + assignments);
        // The UPDATE bypasses m_row, which would otherwise go on working with the old values.
        m_row.requery();
    }
    QVariant row(const char* field)
    {
        db::Recordset rs = m_scratch.openRecordset("SELECT * FROM DETT_FAT");
        return rs.value(field);
    }

    db::Recordset m_row;
    ContestoRigaFattura m_ctx;
    ordivo::test::ScriptedPrompter m_prompter;
};

TEST_F(CompletaFatturaTest, TheProductFillsTheRow)
{
    ASSERT_TRUE(completa("p1"));  // the list's own spelling of the code is stored
    EXPECT_EQ(row("CODPRO").toString(), "P1");
    // The row's quantity was 0 and P1 has no minimum, so it becomes 1. The logistic units, zero or
    // missing in the list, become 1 as well.
    EXPECT_EQ(row("QTA").toDouble(), 1);
    EXPECT_EQ(row("STRATI").toDouble(), 1);
    EXPECT_EQ(row("PALLET").toDouble(), 1);
    EXPECT_EQ(row("CONFEZIONE").toDouble(), 1);
    EXPECT_EQ(row("PRERIF").toDouble(), 1);
    EXPECT_EQ(row("SCONTOTESTO").toString(), "10+5+2");
    EXPECT_EQ(row("IVA").toDouble(), 22);
    EXPECT_EQ(row("PREZZO").toDouble(), 10);
    EXPECT_EQ(row("PREZZO_VAL").toDouble(), 10);
    EXPECT_EQ(row("COSTO_VAL").toDouble(), 4);
    EXPECT_EQ(row("PROVV").toDouble(), 7);
    EXPECT_EQ(row("PROVSUBP").toDouble(), 2);
    EXPECT_EQ(row("TIPOCONF").toString(), "Confezioni");
    EXPECT_EQ(row("DITTA").toString(), "F1");
    EXPECT_FALSE(row("MODMANUALE").toBool());
    EXPECT_TRUE(m_prompter.messages().isEmpty());
}

struct ScontoCase {
    const char* id;
    const char* sconti;  // SCONTO, SC2, ... as an UPDATE's assignments
    const char* testo;
};
// The first discount is written whatever it is, even 0, and a Null one leaves nothing before the
// "+". Later ones appear only when they are not zero, so 10, 0, 5, 0, 2 gives "10+5+2".
const ScontoCase kSconti[] = {
    {"zeros_left_out", "SCONTO = 10, SC2 = 0, SC3 = 5, SC4 = 0, SC5 = 2", "10+5+2"},
    {"empty_first", "SCONTO = Null, SC2 = 5, SC3 = 0, SC4 = 0, SC5 = 0", "+5"},
    {"zero_first_kept", "SCONTO = 0, SC2 = 0, SC3 = 0, SC4 = 0, SC5 = 0", "0"},
    {"decimal_comma", "SCONTO = 12.5, SC2 = 0, SC3 = 0, SC4 = 0, SC5 = 0", "12,5"},
};

class ScontoTest : public CompletaFatturaTest,
                   public ::testing::WithParamInterface<ScontoCase> {};

TEST_P(ScontoTest, ListDiscountsBecomeTheText)
{
    m_db.execute(QString("UPDATE PRODOTTI SET %1 WHERE FORNITORE = 'F1'").arg(GetParam().sconti));
    ASSERT_TRUE(completa("P1"));
    EXPECT_EQ(row("SCONTOTESTO").toString(), GetParam().testo);
}
INSTANTIATE_TEST_SUITE_P(Sconti, ScontoTest, ::testing::ValuesIn(kSconti),
                         [](const auto& i) { return std::string(i.param.id); });

struct QuantitaCase {
    const char* id;
    const char* codice;
    double qta, qomag;
    bool fattura;
    double attesa;
};
// A quantity of 0 becomes the product's minimum, or 1 without one. It stays 0 when the row has
// free goods or is not of the invoice type, and a typed 5 stays although the minimum is 12.
const QuantitaCase kQuantita[] = {
    {"minimum", "P2", 0, 0, true, 12},
    {"one_without_minimum", "P1", 0, 0, true, 1},
    {"free_goods_stay_zero", "P1", 0, 3, true, 0},
    {"credit_note_stays_zero", "P2", 0, 0, false, 0},
    {"typed_quantity_kept", "P2", 5, 0, true, 5},
};

class QuantitaTest : public CompletaFatturaTest,
                     public ::testing::WithParamInterface<QuantitaCase> {};

TEST_P(QuantitaTest, DefaultQuantityByTypeAndMinimum)
{
    const QuantitaCase& c = GetParam();
    setRow(QString("QTA = %1, QOMAG = %2").arg(c.qta).arg(c.qomag));
    m_ctx.tipoFattura = c.fattura;
    ASSERT_TRUE(completa(c.codice));
    EXPECT_EQ(row("QTA").toDouble(), c.attesa);
}
INSTANTIATE_TEST_SUITE_P(Quantita, QuantitaTest, ::testing::ValuesIn(kQuantita),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(CompletaFatturaTest, LogisticUnitsOfTheProduct)
{
    setRow("TIPOCONF = 'Strati'");
    ASSERT_TRUE(completa("P2"));
    // STRATI comes from the product's COMP, 8, and PALLET from its PALLET, 40.
    EXPECT_EQ(row("STRATI").toDouble(), 8);
    EXPECT_EQ(row("PALLET").toDouble(), 40);
    // A packing type already chosen is kept; "Confezioni" is filled in only where there was none.
    EXPECT_EQ(row("TIPOCONF").toString(), "Strati");
}

TEST_F(CompletaFatturaTest, AnEnteredPriceStaysUntilTheCodeChanges)
{
    setRow("CODPRO = 'P1', PREZZO = 7");
    m_ctx.fattori = {2, 1, 0.5f};  // invoice currency at 2: 7 base is 3.5
    ASSERT_TRUE(completa("P1"));
    EXPECT_EQ(row("PREZZO").toDouble(), 7);
    EXPECT_EQ(row("PREZZO_VAL").toDouble(), 3.5);
    // The row still has P1, so asking for P2 changes the code and replaces the typed 7 with the
    // list's 3, or 1.5 at factor 2.
    ASSERT_TRUE(completa("P2"));
    EXPECT_EQ(row("PREZZO").toDouble(), 3);
    EXPECT_EQ(row("PREZZO_VAL").toDouble(), 1.5);
}

TEST_F(CompletaFatturaTest, AListInAnotherCurrencyIsConvertedOnce)
{
    // List at factor 2 to the base, invoice in the base: 10 is 20 in both, not 40.
    m_ctx.fattori = {1, 2, 2};
    ASSERT_TRUE(completa("P1"));
    EXPECT_EQ(row("PREZZO").toDouble(), 20);
    EXPECT_EQ(row("PREZZO_VAL").toDouble(), 20);
    // The discount amount is converted like the price: 1 in the list, times 2.
    EXPECT_EQ(row("SCLIRE_VAL").toDouble(), 2);
}

TEST_F(CompletaFatturaTest, ALireListOnAnEuroInvoice)
{
    m_db.execute("UPDATE PRODOTTI SET PREZZO = 19362.7, COSTO = 1000 WHERE FORNITORE = 'F1'");
    m_ctx.valutaListino = "Lire";
    // The factor 0.5 differs on purpose from the fixed lira rate. Price and discount amount must
    // use 1936.27 lire to the euro, so 19362.7 gives 10, while the cost of 1000 is halved to 500.
    m_ctx.fattori = {1, 1, 0.5f};
    ASSERT_TRUE(completa("P1"));
    EXPECT_NEAR(row("PREZZO_VAL").toDouble(), 10, 1e-9);
    EXPECT_NEAR(row("SCLIRE_VAL").toDouble(), 1 / 1936.27, 1e-5);
    EXPECT_EQ(row("COSTO_VAL").toDouble(), 500);          // the cost keeps the list's factor
}

TEST_F(CompletaFatturaTest, ExemptClientAndDirectRelation)
{
    m_ctx.eseIva = true;
    m_ctx.naturaEsIva = "N3.1";
    insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"CLIDIREZ", -1}});
    db::Recordset cliDitt = m_db.openRecordset("SELECT * FROM CLIDITT");
    // m_ctx keeps only a pointer, so cliDitt has to stay open until completa() returns.
    m_ctx.cliDitt = &cliDitt;
    ASSERT_TRUE(completa("P1"));
    // The exemption overrides the product's 22, and the direct relation with the firm removes its
    // sub-agent rate of 2.
    EXPECT_EQ(row("IVA").toDouble(), 0);
    EXPECT_EQ(row("NATURAESIVA").toString(), "N3.1");
    EXPECT_EQ(row("PROVSUBP").toDouble(), 0);
}

TEST_F(CompletaFatturaTest, FixedDiscountReplacesTheList)
{
    m_ctx.scontoFisso = true;
    ASSERT_TRUE(completa("P1"));
    // The list's "10+5+2" must not appear when the client has a fixed discount.
    EXPECT_EQ(row("SCONTOTESTO").toString(), "");
}

TEST_F(CompletaFatturaTest, FirmsSharingACode)
{
    m_ctx.multiDitta = true;
    m_prompter.expectMsgBox(ui::vbOK);
    // With several firms an empty firm matches P1 of both F1 and F2: the user gets a notice, yet
    // the row is still completed.
    ASSERT_TRUE(completa("P1", QString()));
    EXPECT_TRUE(m_prompter.messages().first().contains("+ di un prodotto"));
    ASSERT_TRUE(completa("P1", "F2"));  // a firm given: no notice
    EXPECT_EQ(row("DESCR").toString(), "Pasta due");
    EXPECT_EQ(m_prompter.messages().size(), 1);
}

TEST_F(CompletaFatturaTest, ProductNotInTheListLeavesTheRow)
{
    m_prompter.expectMsgBox(ui::vbOK);
    m_prompter.expectMsgBox(ui::vbOK);
    // A missing product is reported before the row is touched, so the code stays Null and the
    // quantity 0.
    EXPECT_FALSE(completa("NONE"));
    EXPECT_FALSE(completa("P1", QString()));  // one firm: an empty firm matches nothing
    EXPECT_EQ(m_prompter.messages().at(1), "Prodotto inesistente nel listino <<Listino base>>");
    EXPECT_TRUE(row("CODPRO").isNull());
    EXPECT_EQ(row("QTA").toDouble(), 0);
}

TEST_F(CompletaFatturaTest, LastConditionsSkipTheListPrice)
{
    setRow("MODMANUALE = True");
    m_ctx.ultimeCondizioni = true;
    // The callback stands in for the search of earlier invoices. It stores the row itself and
    // returns true, so the list's price and discount must not overwrite it.
    m_ctx.ultimoPrezzo = [](db::Recordset& r) {
        r.setValue("PREZZO", 99);
        r.update();
        return true;
    };
    ASSERT_TRUE(completa("P1"));
    EXPECT_EQ(row("PREZZO").toDouble(), 99);
    EXPECT_TRUE(row("SCONTOTESTO").isNull());
    EXPECT_TRUE(row("MODMANUALE").toBool());
    // Returning false means no earlier price was found, and completion falls back to the list.
    m_ctx.ultimoPrezzo = [](db::Recordset&) { return false; };
    ASSERT_TRUE(completa("P1"));
    EXPECT_EQ(row("SCONTOTESTO").toString(), "10+5+2");
}

// Earlier invoices of client C1 with product P1 of firm F1.
class UltimoPrezzoTest : public CompletaFatturaTest {
protected:
    void SetUp() override
    {
        CompletaFatturaTest::SetUp();
        // These values differ from those archivia() writes, so each check can tell a copied field
        // from one left alone.
        setRow("CODPRO = 'P1', DITTA = 'F1', PREZZO = 1, PREZZO_VAL = 1, SCONTOTESTO = 'X', "
               "QOMAG = 2, CONFEZIONE = 6");
        m_c.CodiceCliente = "C1";
        // Number 50 of 10 March 2025 is the invoice being edited; the date text has the day first.
        m_c.TxtNum = "50";
        m_c.TxtData = "10/03/2025";
        m_c.ValutaDocumento = "Euro";
        m_c.valutaMostrata = "Euro";
    }
    // Stores a header with its currency and factor, and one row. QOMAG is not set and CONFEZIONE
    // is Null, which lets tests check how missing old values are treated.
    void archivia(int id, const QString& num, const QDate& data, double prezzo,
                  const QString& valuta = "Euro", double fattConv = 1)
    {
        insert("FATTURE", {{"ID_KEY", id}, {"CODCLI", "C1"}, {"NUMFAT", num}, {"DATA", data},
                           {"VALUTA", valuta}, {"FATTCONV", fattConv}});
        insert("DETT_FAT", {{"ID_KEY", id}, {"RIGA", 1}, {"CODCLI", "C1"}, {"CODPRO", "P1"},
                            {"DITTA", "F1"}, {"NUMFAT", num}, {"DATA", data},
                            {"PREZZO", prezzo}, {"PREZZO_VAL", prezzo}, {"IVA", 10},
                            {"SCONTOTESTO", "7+1"}, {"SCLIRE_VAL", 2}, {"CONFEZIONE", QVariant()},
                            {"PROVV", 4}});
    }
    bool applica()
    {
        // The row must be in edit before the call. When nothing is found the edit is still open
        // and is cancelled here; when a price is found the row has already been saved.
        m_row.edit();
        const bool found = ApplicaUltimoPrezzo(m_db, m_row, m_c, m_prompter);
        if (!found) m_row.cancelUpdate();
        return found;
    }
    ContestoUltimoPrezzo m_c;
};

TEST_F(UltimoPrezzoTest, TheLaterOfTwoSameDayInvoicesByNumber)
{
    archivia(1, "9", QDate(2025, 2, 1), 9);
    // On the same day 10 comes after 9 by value, though not as text. Number 11 is higher but a
    // month older, so the date decides first.
    archivia(2, "10", QDate(2025, 2, 1), 10);
    archivia(3, "11", QDate(2025, 1, 1), 11);
    ASSERT_TRUE(applica());
    EXPECT_EQ(row("PREZZO").toDouble(), 10);
    EXPECT_EQ(row("IVA").toDouble(), 10);
    EXPECT_EQ(row("SCONTOTESTO").toString(), "X");  // price only: the row's discount stays
    EXPECT_EQ(row("CONFEZIONE").toDouble(), 6);
}

TEST_F(UltimoPrezzoTest, TheInvoiceBeingEditedIsSkipped)
{
    // Number and date both match the invoice being edited, so its own price of 50 must not be
    // offered as the last one.
    archivia(1, "50", QDate(2025, 3, 10), 50);
    EXPECT_FALSE(applica());
    EXPECT_EQ(row("PREZZO").toDouble(), 1);
    archivia(2, "40", QDate(2025, 3, 1), 40);
    ASSERT_TRUE(applica());
    EXPECT_EQ(row("PREZZO").toDouble(), 40);
}

TEST_F(UltimoPrezzoTest, DateLimitAndOtherClients)
{
    archivia(1, "1", QDate(2023, 6, 1), 5);
    // Only the row's client changes, while the header still says C1: the search goes by the client
    // on the row.
    m_db.execute("UPDATE DETT_FAT SET CODCLI = 'C9' WHERE ID_KEY = 1");
    EXPECT_FALSE(applica());
    m_db.execute("UPDATE DETT_FAT SET CODCLI = 'C1' WHERE ID_KEY = 1");
    // The stored invoice of June 2023 lies before this limit and is left out.
    m_c.DataUltFat = "01/01/2024";
    EXPECT_FALSE(applica());
    m_c.DataUltFat = "31/02/2024";  // not a date: any date counts
    EXPECT_TRUE(applica());
}

struct ValutaCase {
    const char* id;
    const char* valutaVecchia;
    double fattConv;
    const char* valutaMostrata;
    float fattoreDocumento;
    double prezzoVal;  // the old 19362,7 in the current invoice's currency
};
// At factor 0.9 the amount becomes 17426.43. When the old currency is also the one shown, it stays
// 19362.7 and both factors are ignored. Lire turn into euro at the fixed rate: 19362.7 / 1936.27 =
// 10.
const ValutaCase kValute[] = {
    {"factor_0_9", "Dollaro", 0.9, "Euro", 1, 19362.7 * 0.9f},
    {"same_currency_no_conversion", "Dollaro", 0.9, "Dollaro", 0.8f, 19362.7},
    {"lire_to_euro", "Lire", 1, "Euro", 1, 10},
};

class ValutaUltimoPrezzoTest : public UltimoPrezzoTest,
                               public ::testing::WithParamInterface<ValutaCase> {};

TEST_P(ValutaUltimoPrezzoTest, OldAmountsReachTheInvoiceCurrency)
{
    const ValutaCase& c = GetParam();
    archivia(1, "1", QDate(2024, 1, 1), 19362.7, c.valutaVecchia, c.fattConv);
    m_c.valutaMostrata = c.valutaMostrata;
    m_c.FattoreDocumento = c.fattoreDocumento;
    m_c.condizioni = true;
    ASSERT_TRUE(applica());
    EXPECT_NEAR(row("PREZZO").toDouble(), 19362.7, 0.01);  // the base amount as stored
    EXPECT_NEAR(row("PREZZO_VAL").toDouble(), c.prezzoVal, 0.01);
}
INSTANTIATE_TEST_SUITE_P(Valute, ValutaUltimoPrezzoTest, ::testing::ValuesIn(kValute),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(UltimoPrezzoTest, ConditionsFixedDiscountAndExemptClient)
{
    archivia(1, "1", QDate(2024, 1, 1), 8);
    m_c.condizioni = true;
    ASSERT_TRUE(applica());
    EXPECT_EQ(row("SCONTOTESTO").toString(), "7+1");
    EXPECT_EQ(row("CONFEZIONE").toDouble(), 1);   // Null in the old row
    EXPECT_EQ(row("QOMAG").toDouble(), 2);        // Null in the old row: kept
    EXPECT_EQ(row("SCLIRE_VAL").toDouble(), 2);
    EXPECT_EQ(row("PROVV").toDouble(), 4);
    // A fixed discount takes the place of the old row's "7+1", but "0" counts as none and the old
    // text returns. An exempt client gets IVA 0 instead of the old 10.
    m_c.ScFisso = "5+3";
    m_c.eseIva = true;
    ASSERT_TRUE(applica());
    EXPECT_EQ(row("SCONTOTESTO").toString(), "5+3");
    EXPECT_EQ(row("IVA").toDouble(), 0);
    m_c.ScFisso = "0";
    ASSERT_TRUE(applica());
    EXPECT_EQ(row("SCONTOTESTO").toString(), "7+1");
}

TEST_F(UltimoPrezzoTest, MissingHeaderCopiesWithoutConversion)
{
    archivia(1, "1", QDate(2024, 1, 1), 8, "Dollaro", 0.5);
    // The row remains but its currency and factor are gone with the header. The user is told, and
    // 8 is copied as it stands, not turned into 4 by the factor of 0.5.
    m_db.execute("DELETE * FROM FATTURE");
    m_c.valutaMostrata = "Yen";
    m_prompter.expectMsgBox(ui::vbOK);
    ASSERT_TRUE(applica());
    EXPECT_EQ(m_prompter.messages().first(), "Impossibile reperire ultimo prezzo.");
    EXPECT_EQ(row("PREZZO_VAL").toDouble(), 8);
}

TEST_F(CompletaFatturaTest, PurchaseHistoryGetsEachProductOnce)
{
    auto storico = [](QDate giorno) {
        TestataStorico t;
        t.CODCLI = "C1";
        t.DEST = 3;  // an invoice's history has no destination
        t.DATA = giorno;
        t.ultimoAcquisto = false;
        return t;
    };
    setRow("CODPRO = 'P1', DITTA = 'F1', QTA = 4");
    AggiornaStoricoCliente(m_db, m_row, storico(QDate(2025, 3, 10)));
    // The same client, firm and product a day later adds no record and leaves the first date in
    // place.
    AggiornaStoricoCliente(m_db, m_row, storico(QDate(2025, 3, 11)));
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM STORCLI").toInt(), 1);
    EXPECT_EQ(scalar(m_db, "SELECT DATA FROM STORCLI").toDate(), QDate(2025, 3, 10));
    // The quantity is not carried into the history, although the row has 4.
    EXPECT_TRUE(scalar(m_db, "SELECT QTA FROM STORCLI").isNull());
    EXPECT_NE(scalar(m_db, "SELECT DEST FROM STORCLI").toInt(), 3);
    // The same code from another firm is a different product and gets its own record; the empty
    // date is stored as Null.
    setRow("DITTA = 'F2'");
    AggiornaStoricoCliente(m_db, m_row, storico(QDate()));
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM STORCLI").toInt(), 2);
    EXPECT_TRUE(scalar(m_db, "SELECT DATA FROM STORCLI WHERE DITTA = 'F2'").isNull());
}

}  // namespace
}  // namespace ordivo::documents
