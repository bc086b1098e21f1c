// Row-grid operations on staged rows and the presentation by kind of document.
#include "documents/linetools/DocumentOpening.h"
#include "documents/orders/FDettOrdLogicPresentation.h"
#include "documents/linetools/RowGridLogic.h"

#include "OrderTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Document 5 is staged with three rows whose codes, B, C and A, are in neither ascending nor
// descending order, so sorting by RIGA and by CODPRO give different results. The tests run a grid
// operation on a recordset and then read one field back with column(), whose order is that of the
// stored row numbers.
class RigheTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        const char* const codes[] = {"B", "C", "A"};
        // Only the first row is marked as changed by hand, and only the second has an empty note.
        for (int i = 0; i < 3; ++i)
            insertInto(m_scratch, "DETT_ORD",
                       {{"ID_KEY", 5}, {"RIGA", i + 1}, {"CODPRO", codes[i]},
                        {"PROMO_FLAG_STATO", 3}, {"PROMO_ID", "P1"}, {"SCONTOTESTO", "10+5"},
                        {"MODMANUALE", i == 0 ? -1 : 0}, {"NOTE", i == 1 ? "" : "nota"}});
    }
    QStringList column(const QString& field)
    {
        QStringList out;
        db::Recordset rs = CaricaDettaglio(m_scratch, 5, "RIGA", "ASC");
        for (; !rs.eof(); rs.moveNext()) out << rs.value(field).toString();
        return out;
    }
};

TEST_F(RigheTest, RenumberingFollowsTheGridsOrder)
{
    // The recordset runs C, B, A, and renumbering hands out 1, 2, 3 in that order. Reading by RIGA
    // then no longer gives the staged B, C, A.
    db::Recordset desc = CaricaDettaglio(m_scratch, 5, "CODPRO", "DESC");
    reimpostaNumeriRiga(desc);
    EXPECT_EQ(column("CODPRO"), QStringList({"C", "B", "A"}));
}

TEST_F(RigheTest, CancellingPromotionsKeepsTheirDiscounts)
{
    db::Recordset rows = CaricaDettaglio(m_scratch, 5, "RIGA", "ASC");
    // The single cancellation works on the current row, so the cursor is first moved to the second
    // one.
    rows.moveNext();
    annullaPromozione(rows);
    EXPECT_EQ(column("PROMO_FLAG_STATO"), QStringList({"3", "0", "3"}));
    // The cursor is not on the first row here, yet that row must be reset too: the result may not
    // depend on where the cursor stands.
    annullaPromozioni(rows);
    EXPECT_EQ(column("PROMO_FLAG_STATO"), QStringList({"0", "0", "0"}));
    EXPECT_EQ(column("PROMO_ID"), QStringList({"", "", ""}));
    EXPECT_EQ(column("SCONTOTESTO"), QStringList({"10+5", "10+5", "10+5"}));
}

TEST_F(RigheTest, TheCurrentRowsMarks)
{
    db::Recordset rows = CaricaDettaglio(m_scratch, 5, "RIGA", "ASC");
    auto first = rowIndicators(rows);
    // The marks are an optional value, which has to be present before it is dereferenced.
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->LModManuale);
    EXPECT_TRUE(first->notaPresente);
    rows.moveNext();
    EXPECT_FALSE(rowIndicators(rows)->notaPresente);  // an empty note shows black
    rows.moveLast();
    // One step beyond the last row there is no current row, and so no marks.
    rows.moveNext();
    EXPECT_FALSE(rowIndicators(rows));
}

struct PresCase {
    const char* id;
    const char* tipo;
    bool disVar;
    const char* fisse;
    const char* key;
    const char* ok;
};
// The design flag changes only the entries for 4 and 5, an offer adds 12X at the end, and a kind
// that is neither falls back to the order's columns, key and button text.
const PresCase kPres[] = {
    {"order", "Ordine", false, "*2|*4X*5X*10|*15|*17|", "LC_InsOrdini", "Ok Ordine"},
    {"order_with_design", "Ordine", true, "*2|4|5|*10|*15|*17|", "LC_InsOrdini", "Ok Ordine"},
    {"offer_hides_confirmed", "Offerta", false, "*2|*4X*5X*10|*15|*17|*12X", "LC_InsOfferte",
     "Ok Offerta"},
    {"other_kind_as_order", "Ord. Campionario", false, "*2|*4X*5X*10|*15|*17|", "LC_InsOrdini",
     "Ok Ordine"},
};
class PresentationTest : public ::testing::TestWithParam<PresCase> {};
TEST_P(PresentationTest, ColumnsAndCaptions)
{
    const PresCase& c = GetParam();
    const Presentazione p = ImpostaTipoDocumento(c.tipo, c.disVar);
    EXPECT_EQ(p.ColonneFisse, QString(c.fisse));
    EXPECT_EQ(p.layoutKey, QString(c.key));
    EXPECT_EQ(p.PulsOk, QString(c.ok));
    // The caption shows the kind as given, even where the rest falls back to the order's.
    EXPECT_EQ(p.caption, "Inserimento / Modifica " + QString(c.tipo) + " con dettaglio");
}
INSTANTIATE_TEST_SUITE_P(Orders, PresentationTest, ::testing::ValuesIn(kPres),
                         [](const auto& i) { return std::string(i.param.id); });

}  // namespace
}  // namespace ordivo::documents
