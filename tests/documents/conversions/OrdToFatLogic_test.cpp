// Open order rows into an invoice and orders settled by an invoice entered by totals.
#include "documents/conversions/OrdToFatLogic.h"

#include "ConversionTestArchive.h"

#include "support/ArchiveFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

constexpr qint32 kFattura = 40;

// Builds the open invoice that the tests share; only the firm varies. The values are given by
// position, so they must follow the order of FatturaAperta's members.
FatturaAperta fatturaDi(const QString& ditta = "F1")
{
    return {"C1", "17", QDateTime(QDate(2025, 4, 2), {}), ditta, "Euro", kFattura, "AG1"};
}

// The tests take the window's steps without the window: scegli() lists and picks orders, the load
// fills TMPORDFAT in the scratch database, setLavoro() edits it as the user would, and the tested
// call then updates the orders in the main database.
class OrdToFatLogicTest : public test::ConversionArchiveTest {
protected:
    // Positions count from 0 in the list of open orders, not in the order the test inserted them,
    // and the result keeps the sequence in which they are given.
    QList<OrdineScelto> scegli(const FatturaAperta& f, const QList<int>& posizioni)
    {
        db::Recordset ordini = ApriOrdiniDaFatturare(m_db, f);
        return OrdiniScelti(ordini, posizioni);
    }
    void setLavoro(const QString& campo, const QVariant& valore, int riga)
    {
        m_scratch.execute(QString("UPDATE TMPORDFAT SET %1=? WHERE RIGA=?").arg(campo),
                          db::ExecuteMode::FailOnError, {valore, riga});
    }
};

struct ElencoCase {
    const char* id;
    QVariantMap ordine;  // what differs from an open order of C1, F1, Euro
    const char* ditta;   // the invoice's firm
    bool elencato;
};
// An order is listed when client, currency and firm match, it is not an offer, and its state is
// open or partly fulfilled; a Null state does not count as open. An invoice for VARIE takes orders
// of other firms too. The firm with a quote must be matched as plain data, not end a text in the
// SQL.
const ElencoCase kElenco[] = {
    {"open_order", {}, "F1", true},
    {"partly_fulfilled", {{"STATO", "P"}}, "F1", true},
    {"completed", {{"STATO", "C"}}, "F1", false},
    {"no_state", {{"STATO", QVariant()}}, "F1", false},
    {"other_client", {{"CODCLI", "C2"}}, "F1", false},
    {"other_currency", {{"VALUTA", "Dollaro"}}, "F1", false},
    {"offer", {{"TIPODEP", "Offerta"}}, "F1", false},
    {"other_firm", {{"DITTA", "F2"}}, "F1", false},
    {"other_firm_multi_firm_invoice", {{"DITTA", "F2"}}, "VARIE", true},
    {"quote_in_firm", {{"DITTA", "F'1"}}, "F'1", true},
};

class OrdToFatElenco : public OrdToFatLogicTest,
                       public ::testing::WithParamInterface<ElencoCase> {};

TEST_P(OrdToFatElenco, ListsOnlyTheClientsOpenOrders)
{
    ordine(1, "O-1", GetParam().ordine);
    db::Recordset ordini = ApriOrdiniDaFatturare(m_db, fatturaDi(GetParam().ditta));
    // Each case stores a single order, so the count alone tells whether it was listed.
    EXPECT_EQ(ordini.recordCount(), GetParam().elencato ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, OrdToFatElenco, ::testing::ValuesIn(kElenco),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(OrdToFatLogicTest, ListsOldestFirstAndKeepsThePickOrder)
{
    // Inserted as 5, 2, 9 and listed as 2, 5, 9, so positions 2 and 0 pick O-9 and then O-2.
    ordine(5, "O-5");
    ordine(2, "O-2");
    ordine(9, "O-9");
    const QList<OrdineScelto> scelti = scegli(fatturaDi(), {2, 0});
    ASSERT_EQ(scelti.size(), 2);
    EXPECT_EQ(scelti[0].numOrd, "O-9");
    EXPECT_EQ(scelti[1].numOrd, "O-2");
}

struct PropostaCase {
    const char* id;
    test::Riga riga;
    bool offerta;
    double qtdaf, qtof;
};
// What is fulfilled counts against the paid goods first and then the free ones: 10 paid and 2 free
// with 11 fulfilled leave 0 and 1. A row with paid goods is left out when LIB2 equals paid plus
// free, as with 12 or 5 here; when LIB2 goes beyond that sum, the row is listed with zeros.
const PropostaCase kProposte[] = {
    {"partly_with_free_goods", {10, 2, 4}, true, 6, 2},
    {"untouched", {10, 0, 0}, true, 10, 0},
    {"paid_part_done_free_left", {10, 2, 10}, true, 0, 2},
    {"one_free_piece_left", {10, 2, 11}, true, 0, 1},
    {"fulfilled_with_free_goods", {10, 2, 12}, false, 0, 0},
    // Over-fulfilled without free goods: listed, but no negative free quantity is offered.
    {"over_fulfilled", {10, 0, 12}, true, 0, 0},
    {"over_fulfilled_past_free_goods", {10, 2, 13}, true, 0, 0},
    {"fulfilled", {5, 0, 5}, false, 0, 0},
    {"free_goods_only", {0, 3, 0}, true, 0, 3},
    // Free goods only, already delivered: listed as such rows always are, with nothing to do.
    {"free_goods_only_done", {0, 3, 3}, true, 0, 0},
};

class OrdToFatProposta : public OrdToFatLogicTest,
                         public ::testing::WithParamInterface<PropostaCase> {};

TEST_P(OrdToFatProposta, OffersWhatIsLeftOfPaidAndFreeGoods)
{
    const PropostaCase& c = GetParam();
    ordine(1, "O-1");
    riga(1, 1, c.riga);
    EXPECT_EQ(CaricaRigheDaFatturare(m_db, m_scratch, "C1", scegli(fatturaDi(), {0})),
              c.offerta ? 1 : 0);
    // A row that is not offered leaves no work line to read the quantities from.
    if (!c.offerta) return;
    EXPECT_DOUBLE_EQ(scalar(m_scratch, "SELECT QTDAF FROM TMPORDFAT").toDouble(), c.qtdaf);
    EXPECT_DOUBLE_EQ(scalar(m_scratch, "SELECT QTOF FROM TMPORDFAT").toDouble(), c.qtof);
    // QTC shows the user what was already fulfilled, taken unchanged from LIB2.
    EXPECT_DOUBLE_EQ(scalar(m_scratch, "SELECT QTC FROM TMPORDFAT").toDouble(),
                     c.riga.lib2.toDouble());
    EXPECT_EQ(scalar(m_scratch, "SELECT NUMORD FROM TMPORDFAT").toString(), "O-1");
}

INSTANTIATE_TEST_SUITE_P(Rows, OrdToFatProposta, ::testing::ValuesIn(kProposte),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(OrdToFatLogicTest, EachConversionStartsFromAnEmptyWorkTable)
{
    ordine(1, "O-1");
    riga(1, 1, {10, 0, 0});
    riga(1, 2, {10, 0, 0});
    CaricaRigheDaFatturare(m_db, m_scratch, "C1", scegli(fatturaDi(), {0}));
    // The second load has to replace the two lines of the first; adding to them would give 4 in
    // the table.
    EXPECT_EQ(CaricaRigheDaFatturare(m_db, m_scratch, "C1", scegli(fatturaDi(), {0})), 2);
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM TMPORDFAT").toInt(), 2);
}

struct CellaCase {
    const char* id;
    int colonna;
    const char* testo;
    bool accettata;
};
// Columns 6, 10 and 12 must hold a number, while 4 and 5 take any text, even none. A decimal comma
// is accepted, so "2,5" passes.
const CellaCase kCelle[] = {
    {"variant_any_text", 4, "rosso", true},  {"design_any_text", 5, "", true},
    {"quantity_number", 6, "3", true},        {"quantity_comma", 6, "2,5", true},
    {"quantity_text", 6, "tre", false},       {"quantity_cleared", 6, "", false},
    {"free_text", 10, "x", false},            {"pieces_text", 12, "a", false},
};

class OrdToFatCella : public ::testing::TestWithParam<CellaCase> {};

TEST_P(OrdToFatCella, RefusesQuantitiesThatAreNotNumbers)
{
    const QString esito = ControllaCellaRevisione(GetParam().colonna, GetParam().testo);
    // The whole message is compared, because the window shows this text to the user.
    EXPECT_EQ(esito, GetParam().accettata ? QString() : QStringLiteral("Quantità non numerica."));
}

INSTANTIATE_TEST_SUITE_P(Cells, OrdToFatCella, ::testing::ValuesIn(kCelle),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(OrdToFatLogicTest, AppendsReviewedLinesFromTheBaseRowAndMarksTheOrders)
{
    ordine(1, "O-1");
    // The proposals are 6 paid and 2 free for this row, then 6, 3 and 7 paid for the next three.
    // The Null agent is there for the check on COD_AGENTE below.
    riga(1, 1, {10, 2, 4}, {{"SCONTO", 5}, {"COD_AGENTE", QVariant()}});
    riga(1, 2, {10, 0, 4});
    riga(1, 3, {3, 0, 0});
    riga(1, 4, {7, 0, 0});
    ordine(2, "O-2");
    riga(2, 1, {5, 0, 5});  // nothing open: the order is still marked
    // Positions 0 and 1 are O-1 and O-2. The second order gives no work line, but stays in the
    // list of orders to mark.
    const QList<OrdineScelto> scelti = scegli(fatturaDi(), {0, 1});
    CaricaRigheDaFatturare(m_db, m_scratch, "C1", scelti);
    setLavoro("QTDAF", 8, 2);  // 8 of the 6 left
    setLavoro("QTDAF", 0, 3);  // a line of zeros writes nothing
    setLavoro("PRERIF", 12, 4);
    // The 7 is the number of the first new invoice row. Row 3 was set to nothing, so three lines
    // are added as 7, 8 and 9.
    EXPECT_EQ(AggiungiRigheInFattura(m_db, m_scratch, fatturaDi(), 7, scelti), 3);

    // Appended to the invoice form's rows, staged in the scratch database.
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_FAT").toInt(), 0);
    db::Recordset fat = m_scratch.openRecordset("SELECT * FROM DETT_FAT ORDER BY RIGA",
                                                db::RecordsetType::Snapshot);
    QList<int> numeri;
    for (; !fat.eof(); fat.moveNext()) numeri << fat.value("RIGA").toInt();
    EXPECT_EQ(numeri, (QList<int>{7, 8, 9}));
    fat.moveFirst();
    EXPECT_DOUBLE_EQ(fat.value("QTA").toDouble(), 6);
    EXPECT_DOUBLE_EQ(fat.value("QOMAG").toDouble(), 2);
    EXPECT_DOUBLE_EQ(fat.value("LIB2").toDouble(), 4);  // the order row's former value
    EXPECT_DOUBLE_EQ(fat.value("SCONTO").toDouble(), 5);
    EXPECT_DOUBLE_EQ(fat.value("IVA").toDouble(), 22);
    EXPECT_EQ(fat.value("COD_AGENTE").toString(), "");
    // The order row's agent was Null, but the invoice row must hold an empty text instead. The
    // first check alone would not show this, since toString() gives an empty text for Null too.
    EXPECT_FALSE(fat.value("COD_AGENTE").isNull());
    EXPECT_EQ(fat.value("CODAGENZIA").toString(), "AG1");
    EXPECT_EQ(fat.value("ID_ORD").toInt(), 1);
    fat.moveLast();
    // The last line, 9, comes from order row 4, where the user typed 12.
    EXPECT_DOUBLE_EQ(fat.value("PRERIF").toDouble(), 12);

    // 4 fulfilled before, plus 6 paid and 2 free.
    EXPECT_DOUBLE_EQ(rigaOrdine(1, 1, "LIB2").toDouble(), 12);
    // 4 + 8 would be 12, so the cap at the 10 ordered takes effect.
    EXPECT_DOUBLE_EQ(rigaOrdine(1, 2, "LIB2").toDouble(), 10);  // capped at what was ordered
    EXPECT_DOUBLE_EQ(rigaOrdine(1, 3, "LIB2").toDouble(), 0);
    EXPECT_TRUE(rigaOrdine(1, 3, "ID_FAT").isNull());
    EXPECT_EQ(rigaOrdine(1, 1, "ID_FAT").toInt(), kFattura);
    // Row 3 of the first order still has 3 pieces open, which keeps the order at P.
    EXPECT_EQ(scalar(m_db, "SELECT STATO FROM VENDITE WHERE ID_KEY=1").toString(), "P");
    // The second order had nothing left to invoice, so it is completed and still gets the invoice
    // number.
    EXPECT_EQ(scalar(m_db, "SELECT STATO FROM VENDITE WHERE ID_KEY=2").toString(), "C");
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM VENDITE WHERE ID_KEY=2").toString(), "17");
}

TEST_F(OrdToFatLogicTest, FreeGoodsInvoicedOnceAreNotOfferedAgain)
{
    ordine(1, "O-1");
    riga(1, 1, {10, 2, 4});
    QList<OrdineScelto> scelti = scegli(fatturaDi(), {0});
    CaricaRigheDaFatturare(m_db, m_scratch, "C1", scelti);
    // Only 3 paid pieces are invoiced and the 2 free ones are held back, so LIB2 goes from 4 to 7.
    setLavoro("QTDAF", 3, 1);
    setLavoro("QTOF", 0, 1);
    AggiungiRigheInFattura(m_db, m_scratch, fatturaDi(), 1, scelti);
    EXPECT_DOUBLE_EQ(rigaOrdine(1, 1, "LIB2").toDouble(), 7);

    // LIB2 of 7 is still below the 10 paid pieces, so no free piece counts as delivered: the new
    // load offers 10 - 7 = 3 paid and both free ones.
    CaricaRigheDaFatturare(m_db, m_scratch, "C1", scelti);
    EXPECT_DOUBLE_EQ(scalar(m_scratch, "SELECT QTDAF FROM TMPORDFAT").toDouble(), 3);
    EXPECT_DOUBLE_EQ(scalar(m_scratch, "SELECT QTOF FROM TMPORDFAT").toDouble(), 2);
}

TEST_F(OrdToFatLogicTest, AnOrderRowGoneMeanwhileIsSkipped)
{
    ordine(1, "O-1");
    riga(1, 1, {10, 0, 0});
    const QList<OrdineScelto> scelti = scegli(fatturaDi(), {0});
    // The work lines must be loaded before the order rows are deleted; that is what leaves a line
    // without its base row.
    CaricaRigheDaFatturare(m_db, m_scratch, "C1", scelti);
    m_db.execute("DELETE * FROM DETT_ORD");
    EXPECT_EQ(AggiungiRigheInFattura(m_db, m_scratch, fatturaDi(), 1, scelti), 0);
    // The order itself still exists, so it gets the invoice number even though no line was added.
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM VENDITE WHERE ID_KEY=1").toString(), "17");
}

// An invoice entered by totals has no product rows. Settling therefore only brings each loaded
// order row to paid plus free and marks it and its order with the invoice.
TEST_F(OrdToFatLogicTest, SettlingByTotalsMarksOpenRowsWhollyFulfilled)
{
    ordine(1, "O-1");
    riga(1, 1, {10, 0, 4});
    // Already fulfilled, so it is not loaded and must keep its empty invoice reference.
    riga(1, 2, {5, 0, 5});
    riga(1, 3, {10, 0, 12});  // over-fulfilled: brought back to what was ordered
    riga(1, 4, {10, 2, 10});  // free goods still owed
    ordine(2, "O-2", {{"DITTA", "F2"}});
    riga(2, 1, {0, 3, 0});
    // The invoice is for kDittaVarie so that the order of firm F2 can be picked along with that of
    // F1.
    const QList<OrdineScelto> scelti = scegli(fatturaDi(kDittaVarie), {0, 1});
    CaricaRigheDaFatturare(m_db, m_scratch, "C1", scelti);
    SaldaOrdiniSelezionati(m_db, m_scratch, fatturaDi(kDittaVarie), scelti);

    EXPECT_DOUBLE_EQ(rigaOrdine(1, 1, "LIB2").toDouble(), 10);
    EXPECT_EQ(rigaOrdine(1, 1, "ID_FAT").toInt(), kFattura);
    EXPECT_EQ(rigaOrdine(1, 1, "NUMFAT").toString(), "17");
    EXPECT_TRUE(rigaOrdine(1, 2, "ID_FAT").isNull());
    EXPECT_DOUBLE_EQ(rigaOrdine(1, 3, "LIB2").toDouble(), 10);
    // 10 paid pieces were done; the 2 free ones still owed bring it to 12.
    EXPECT_DOUBLE_EQ(rigaOrdine(1, 4, "LIB2").toDouble(), 12);
    EXPECT_DOUBLE_EQ(rigaOrdine(2, 1, "LIB2").toDouble(), 3);
    EXPECT_EQ(scalar(m_db, "SELECT STATO FROM VENDITE WHERE ID_KEY=1").toString(), "C");
    EXPECT_EQ(scalar(m_db, "SELECT DATFAT FROM VENDITE WHERE ID_KEY=2").toDate(), QDate(2025, 4, 2));
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_FAT").toInt(), 0);
}

TEST_F(OrdToFatLogicTest, TwoUsersWorkLinesStayApart)
{
    ordine(1, "O-1");
    riga(1, 1, {10, 0, 0});
    ordine(2, "O-2");
    riga(2, 1, {4, 0, 0});
    riga(2, 2, {4, 0, 0});
    const QString altro = QDir(dataFolder()).filePath("altro_stampe.db");
    // Each user has a scratch database of their own. QFile::copy does not overwrite, so a file
    // already in place would stop the test here.
    ASSERT_TRUE(QFile::copy(ordivo::test::buildTemplateScratch(), altro));
    db::Database secondo = db::Database::open(altro);
    // Both loads read the same main database; only the target of the work lines differs.
    CaricaRigheDaFatturare(m_db, m_scratch, "C1", scegli(fatturaDi(), {0}));
    CaricaRigheDaFatturare(m_db, secondo, "C1", scegli(fatturaDi(), {1}));
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM TMPORDFAT WHERE ID_KEY=1").toInt(), 1);
    // With the total equal to the count for the user's own order, no line of the other user can be
    // in this table.
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM TMPORDFAT").toInt(), 1);
    EXPECT_EQ(scalar(secondo, "SELECT COUNT(*) FROM TMPORDFAT WHERE ID_KEY=2").toInt(), 2);
    EXPECT_EQ(scalar(secondo, "SELECT COUNT(*) FROM TMPORDFAT").toInt(), 2);
    secondo.close();
}

}  // namespace
}  // namespace ordivo::documents
