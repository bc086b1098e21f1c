// The size-by-colour rows written into a staged document over a real archive.
#include "documents/linetools/InsTcLogic.h"

#include "documents/orders/OrderTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Writes colour rows through ScriviRighe and reads them back from the staged DETT_ORD, to pin down
// numbering, updates, discounts, commissions and rollback. Price lists and rules come from m_db,
// the written rows go to m_scratch, and m_source supplies the product, customer, firm, line and
// price. Tests set m_conditions before calling write(), which passes it on with the size type TG.
// A colour written twice in one test is updated the second time, so tests that need a fresh row
// change the colour or empty the table.
class InsTcTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        for (const char* t : {"LISTINI_DETT", "REGOLE"}) m_db.execute(QString("DELETE * FROM %1").arg(t));
        m_scratch.execute("DELETE * FROM DETT_ORD");
        m_source.CODPRO = "P'1";
        m_source.ID_KEY = 4;
        m_source.CODCLI = "C1";
        m_source.DITTA = "F1";
        m_source.LINEA = "L1";
        m_source.PREZZO = 20;
        m_source.PREZZO_VAL = 20;
    }
    void priceRow(const QVariantMap& more)
    {
        // Entries in more replace the defaults, which is how a test puts a row on a list other
        // than PRINCIPALE.
        QVariantMap f{{"ID_INTERNO", "PRINCIPALE"}, {"CODICE", "P'1"}, {"FORNITORE", "F1"}};
        for (auto it = more.begin(); it != more.end(); ++it) f[it.key()] = it.value();
        insert("LISTINI_DETT", f);
    }
    QVariant field(const QString& colour, const QString& name)
    {
        // A column name cannot be a bound parameter, so it is joined into the text; the colour is
        // bound.
        return scalar(m_scratch, "SELECT " + name + " FROM DETT_ORD WHERE COLORE=?", {colour});
    }
    int write(const QList<RigaColore>& colours, int first = 7)
    {
        return ScriviRighe(m_scratch, m_db, m_source, m_conditions, "TG", colours, first);
    }
    SorgenteRiga m_source;
    CondizioniDocumento m_conditions;
};

TEST_F(InsTcTest, NewColoursAreNumberedAColourAtZeroUsesUpItsNumber)
{
    m_conditions.tipoDocumento = "Offerta";
    // Numbers start at 7: R takes 7, G has no pieces and is not written but still uses 8, B takes
    // 9, and the next free number, 10, is returned.
    EXPECT_EQ(write({{"R", {2, 3}}, {"G", {0, 0}}, {"B", {0, 2}}}), 10);
    EXPECT_EQ(field("R", "RIGA").toInt(), 7);
    EXPECT_TRUE(field("G", "RIGA").isNull());
    EXPECT_EQ(field("B", "RIGA").toInt(), 9);
    EXPECT_EQ(field("R", "QTA").toDouble(), 5);
    EXPECT_EQ(field("R", "T02").toDouble(), 3);
    EXPECT_EQ(field("R", "TAGLIA").toString(), "TG");
    EXPECT_EQ(field("R", "LIB3").toString(), "Offerta");
    // The price list is empty here, and the reference quantity is then 1.
    EXPECT_EQ(field("R", "PRERIF").toInt(), 1);
}

TEST_F(InsTcTest, AStoredColourIsUpdatedInPlaceOrDeletedAtZero)
{
    write({{"R", {1}}, {"G", {1}}});
    m_source.PREZZO = 99;
    // R is found and keeps number 7; G is found and deleted. Neither takes a new number, so the
    // result is still 20, unlike a new colour at zero.
    EXPECT_EQ(write({{"R", {4, 8}}, {"G", {0}}}, 20), 20);
    EXPECT_EQ(field("R", "RIGA").toInt(), 7);
    EXPECT_EQ(field("R", "QTA").toDouble(), 12);
    // The source now says 99, but an update changes the pieces and leaves the stored price.
    EXPECT_EQ(field("R", "PREZZO").toDouble(), 20);
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_ORD").toInt(), 1);
}

TEST_F(InsTcTest, DiscountTextFromTheListTheFixedDiscountAndTheRule)
{
    priceRow({{"SCONTO", 10}, {"SC2", 5}, {"SC3", 0}, {"SC4", 0}, {"SC5", 0}, {"QPREZ", 6},
              {"PROVV", 7.3}});
    struct Case { const char* name; bool cumula; QVariant ruleText; bool fixed; const char* text; };
    const Case cases[] = {
        {"list only", false, QVariant(), false, "10+5+0+0+0"},
        {"rule cumulated", true, "3", false, "10+5+0+0+0+3"},
        {"rule alone", false, "3", false, "3"},
        {"fixed discount", false, QVariant(), true, "50"},
    };
    for (const Case& c : cases) {
        m_db.execute("DELETE * FROM REGOLE");
        // Without this the colour would count as stored and be updated, instead of being built
        // anew under the case's conditions.
        m_scratch.execute("DELETE * FROM DETT_ORD");
        if (!c.ruleText.isNull())
            insert("REGOLE", {{"COD_DITTA", "F1"}, {"COD_CLIENTE", "C1"}, {"COD_PRODOTTO", "P'1"},
                              {"SCONTOTESTO", c.ruleText}});
        m_conditions.cumulaScTrasp = c.cumula;
        m_conditions.scontoFisso = c.fixed;
        m_conditions.testoScontoFisso = "50";
        write({{"R", {1}}});
        EXPECT_EQ(field("R", "SCONTOTESTO").toString(), c.text) << c.name;
        EXPECT_EQ(field("R", "PRERIF").toInt(), 6) << c.name;
        // 7.3 has no exact binary form, so the comparison is made at float precision.
        EXPECT_FLOAT_EQ(field("R", "PROVV").toFloat(), 7.3f) << c.name;
    }
}

TEST_F(InsTcTest, ARuleWithOnlyTheAgencyCommissionLeavesPriceAndNoDiscount)
{
    // No product is named: the rule applies through the line in m_source. It gives no price, so
    // the source's 20 stays.
    insert("REGOLE", {{"COD_DITTA", "F1"}, {"COD_CLIENTE", "C1"}, {"COD_LINEA", "L1"},
                      {"PROVV_AGZ", 4}});
    m_conditions.clienteDirezionale = true;
    write({{"R", {1}}});
    EXPECT_EQ(field("R", "PROVV").toDouble(), 4);
    EXPECT_TRUE(field("R", "NOPROVTOT").toBool());
    EXPECT_EQ(field("R", "PREZZO").toDouble(), 20);
    EXPECT_EQ(field("R", "NOSCONTO").toInt(), 0);
    EXPECT_EQ(field("R", "PROVSUBP").toDouble(), 0);
    EXPECT_EQ(field("R", "SCONTOTESTO").toString(), "");
}

TEST_F(InsTcTest, TheDocumentsListRowWinsOverTheFirstList)
{
    priceRow({{"ID_INTERNO", "A"}, {"QPREZ", 2}});
    priceRow({{"ID_INTERNO", "Z"}, {"QPREZ", 9}});
    m_conditions.listino = "Z";
    write({{"R", {1}}});
    EXPECT_EQ(field("R", "PRERIF").toInt(), 9);
    m_conditions.listino = "NONE";
    // Another colour is needed, since R is already stored. The unknown list falls back to list A,
    // with quantity 2.
    write({{"G", {1}}});
    EXPECT_EQ(field("G", "PRERIF").toInt(), 2);
}

TEST_F(InsTcTest, AFailingRowLeavesNoRowWritten)
{
    // The first colour is valid on its own; its absence afterwards shows that the rows are written
    // all together or not at all.
    QList<RigaColore> colours{{"R", {1}}, {QString(200, 'X'), {1}}};  // colour code too long
    EXPECT_ANY_THROW(write(colours));
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_ORD").toInt(), 0);
}

}  // namespace
}  // namespace ordivo::documents
