// Chosen rows of one order, staged by the order form, into an invoice.
#include "documents/conversions/OrdToFat2Logic.h"
#include "documents/conversions/StagedRows.h"

#include "ConversionTestArchive.h"

#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

constexpr qint32 kOrdine = 3;
// The time of 15:30 matters: with midnight here, the later check that the invoice row holds a bare
// date would prove nothing.
const TestataScelta kTestata{40, "17", QDateTime(QDate(2025, 4, 2), QTime(15, 30)), "AG1"};

// Each test follows the same path: staged() puts order rows into the scratch DETT_ORD, carica()
// turns them into work lines in TMPORDFAT, setLavoro() stands in for the user's edits, and
// scrivi() writes DETT_FAT in the main database and updates the staged rows. lavoro() and
// ordinato() read back the two scratch tables.
class OrdToFat2LogicTest : public test::ConversionArchiveTest {
protected:
    // An order row as the order form stages it.
    void staged(int numero, const test::Riga& r, const QVariantMap& extra = {})
    {
        // The product code is built from the row number, so P4 in an invoice row shows that it
        // came from order row 4. LIB1 is the 22 that turns up as IVA in the invoice row.
        QVariantMap f{{"ID_KEY", kOrdine}, {"RIGA", numero}, {"CODCLI", "C1"},
                      {"NUMORD", "O-3"}, {"DATA", QDate(2025, 1, 3)},
                      {"CODPRO", QString("P%1").arg(numero)}, {"QTA", r.qta},
                      {"QOMAG", r.qomag}, {"LIB2", r.lib2}, {"LIB1", 22}};
        // Applied last, so a value in extra replaces the default of the same name.
        for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
        insertInto(m_scratch, "DETT_ORD", f);
    }
    int carica()
    {
        // The literal 3 has to stay equal to kOrdine, or no staged row is found.
        db::Recordset righe = m_scratch.openRecordset(
            "SELECT * FROM DETT_ORD WHERE ID_KEY=3 ORDER BY RIGA");
        return CaricaRigheOrdine(m_scratch, righe);
    }
    void setLavoro(const QString& campo, const QVariant& valore, int riga)
    {
        // A column name cannot be a bound parameter, so campo goes into the SQL text and must be a
        // real column of TMPORDFAT; the value and the row number are bound.
        m_scratch.execute(QString("UPDATE TMPORDFAT SET %1=? WHERE RIGA=?").arg(campo),
                          db::ExecuteMode::FailOnError, {valore, riga});
    }
    int scrivi()
    {
        const QString righe = stagedTable(m_scratch, "DETT_ORD");
        // The staged table is attached to the main database before the transaction begins, and the
        // commit comes before the count is returned, so the tests read finished rows.
        attachStaged(m_db, righe);
        db::Transaction tx(m_db);
        const int scritte = ScriviRigheScelte(m_db, m_scratch, righe, kTestata);
        tx.commit();
        return scritte;
    }
    QVariant lavoro(const char* campo, int riga)
    {
        return scalar(m_scratch, QString("SELECT %1 FROM TMPORDFAT WHERE RIGA=?").arg(campo),
                      {riga});
    }
    QVariant ordinato(const char* campo, int riga)
    {
        return scalar(m_scratch, QString("SELECT %1 FROM DETT_ORD WHERE RIGA=?").arg(campo),
                      {riga});
    }
};

struct SceltaCase {
    const char* id;
    test::Riga riga;
    QVariant qtdaf, qtof;  // proposed; Null where nothing is proposed
};
// Riga holds the paid quantity, the free quantity and LIB2, the quantity already fulfilled. Paid
// goods are used up first: with 10 paid, 2 free and 11 fulfilled, nothing paid is left and 1 free
// piece is. A Null LIB2 gives a Null paid proposal, while the 2 free pieces are still proposed.
const SceltaCase kProposte[] = {
    {"partly_with_free_goods", {10, 2, 4}, 6, 2},
    {"one_free_piece_left", {10, 2, 11}, 0, 1},
    {"fully_invoiced_still_listed", {10, 0, 10}, 0, 0},
    {"over_invoiced_no_negative_free", {10, 0, 12}, 0, 0},
    {"never_invoiced", {10, 2, QVariant()}, QVariant(), 2},
};

class OrdToFat2Proposta : public OrdToFat2LogicTest,
                          public ::testing::WithParamInterface<SceltaCase> {};

TEST_P(OrdToFat2Proposta, ProposesWhatIsLeft)
{
    staged(1, GetParam().riga);
    ASSERT_EQ(carica(), 1);
    const QVariant qtdaf = lavoro("QTDAF", 1);
    if (GetParam().qtdaf.isNull()) EXPECT_TRUE(qtdaf.isNull());
    else EXPECT_DOUBLE_EQ(qtdaf.toDouble(), GetParam().qtdaf.toDouble());
    EXPECT_DOUBLE_EQ(lavoro("QTOF", 1).toDouble(), GetParam().qtof.toDouble());
}

INSTANTIATE_TEST_SUITE_P(Rows, OrdToFat2Proposta, ::testing::ValuesIn(kProposte),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(OrdToFat2LogicTest, WritesTheChosenLinesAndRaisesTheFulfilledQuantity)
{
    staged(1, {10, 2, 4}, {{"COD_AGENTE", "ART-9"}, {"PRERIF", 1}});
    staged(2, {5, 0, 0});
    staged(3, {5, 0, 0});
    staged(4, {5, 1, 0});
    staged(5, {5, 0, 0});
    carica();
    // Row 1 was proposed as 6 paid and 2 free; the user takes 3 paid and leaves the free pieces
    // for later.
    setLavoro("QTDAF", 3, 1);
    setLavoro("QTOF", 0, 1);
    setLavoro("COD_AGENTE", "ALTRO", 1);  // not carried: the invoice takes the order row's
    // Row 2 has no free goods, so a paid quantity of 0 leaves nothing to write.
    setLavoro("QTDAF", 0, 2);
    setLavoro("QTOF", -2, 3);
    setLavoro("QTDAF", 0, 3);  // a lone negative free quantity writes nothing
    setLavoro("QTDAF", -2, 4);  // a negative paid quantity is written
    setLavoro("QTOF", 0, 4);
    // Rows 1, 4 and 5 are written. Row 5 was not edited and goes in with its proposal of 5.
    EXPECT_EQ(scrivi(), 3);

    db::Recordset fat = m_db.openRecordset("SELECT * FROM DETT_FAT ORDER BY RIGA",
                                           db::RecordsetType::Snapshot);
    QStringList righe;
    for (; !fat.eof(); fat.moveNext())
        righe << QString("%1:%2:%3/%4").arg(fat.value("RIGA").toInt())
                     .arg(fat.value("CODPRO").toString())
                     .arg(fat.value("QTA").toDouble())
                     .arg(fat.value("QOMAG").toDouble());
    // Invoice rows are numbered afresh from 1 without gaps: order rows 1, 4 and 5 become 1, 2 and
    // 3.
    EXPECT_EQ(righe, QStringList({"1:P1:3/0", "2:P4:-2/0", "3:P5:5/0"}));
    fat.moveFirst();
    EXPECT_EQ(fat.value("COD_AGENTE").toString(), "ART-9");
    EXPECT_EQ(fat.value("DATA").toDateTime().date(), QDate(2025, 4, 2));
    EXPECT_EQ(fat.value("DATA").toDateTime().time(), QTime(0, 0));  // the header's time dropped
    EXPECT_EQ(fat.value("CODAGENZIA").toString(), "AG1");
    EXPECT_EQ(fat.value("ID_ORD").toInt(), kOrdine);
    EXPECT_DOUBLE_EQ(fat.value("IVA").toDouble(), 22);

    // The 4 already fulfilled plus the 3 paid pieces just invoiced.
    EXPECT_DOUBLE_EQ(ordinato("LIB2", 1).toDouble(), 7);
    EXPECT_EQ(ordinato("ID_FAT", 1).toInt(), 40);
    // Rows 2 and 3 wrote no line, so they must not point to the invoice.
    EXPECT_TRUE(ordinato("ID_FAT", 2).isNull());
    EXPECT_TRUE(ordinato("ID_FAT", 3).isNull());
    // A negative line lowers the fulfilled quantity as well: 0 - 2 = -2.
    EXPECT_DOUBLE_EQ(ordinato("LIB2", 4).toDouble(), -2);

    // The rest of the first row is offered next time: 3 paid and its 2 free pieces.
    carica();
    EXPECT_DOUBLE_EQ(lavoro("QTDAF", 1).toDouble(), 3);
    EXPECT_DOUBLE_EQ(lavoro("QTOF", 1).toDouble(), 2);
}

struct CellaCase {
    const char* id;
    int colonna;
    const char* testo;
    bool accettata;
};
// Column 4 takes free text, while 5 and 11 must hold a number. Clearing a quantity is refused too,
// since an empty text is not a number.
const CellaCase kCelle[] = {
    {"design_letters", 4, "abc", true}, {"quantity_letters", 5, "tre", false},
    {"quantity_cleared", 5, "", false}, {"quantity_number", 5, "4", true},
    {"pieces_letters", 11, "x", false},
};

class OrdToFat2Cella : public ::testing::TestWithParam<CellaCase> {};

TEST_P(OrdToFat2Cella, RefusesQuantitiesThatAreNotNumbers)
{
    // An empty answer means that the cell is accepted; otherwise the answer is the message.
    EXPECT_EQ(ControllaCellaScelta(GetParam().colonna, GetParam().testo).isEmpty(),
              GetParam().accettata);
}

INSTANTIATE_TEST_SUITE_P(Cells, OrdToFat2Cella, ::testing::ValuesIn(kCelle),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::documents
