// Commission classes: class level, price and discount bands, direct clients, kept rates.
#include "documents/engine/ApplicaClassiProvvigione.h"

#include "documents/engine/RecalcState.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QVariantMap>

#include <cmath>

namespace ordivo::documents {
namespace {

// A row of firm F1, product P1 of line L1, client C1, with rates 9 and 9 before the call.
class ClassesTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        test::ArchiveTest::SetUp();
        m_db.execute("INSERT INTO DETT_ORD (ID_KEY, DITTA, CODPRO, LINEA, CODCLI, PREZZO_VAL, "
                     "PROVV, PROVSUBP) VALUES (1, 'F1', 'P1', 'L1', 'C1', 100, 9, 9)",
                     db::ExecuteMode::FailOnError);
    }
    void addClass(const char* tipo, const char* codice, const QVariantMap& values)
    {
        QStringList names{"DITTA", "TIPO", "CODICE"};
        QVariantList params{"F1", tipo, codice};
        for (auto it = values.begin(); it != values.end(); ++it) {
            names << it.key();
            params << it.value();
        }
        const QString marks = QStringList(QList<QString>(names.size(), "?")).join(", ");
        m_db.execute(QStringLiteral("INSERT INTO CLASSIPROV (%1) VALUES (%2)")
                         .arg(names.join(", "), marks),
                     db::ExecuteMode::FailOnError, params);
    }
    void setListPrice(double price)
    {
        m_db.execute("UPDATE DETT_ORD SET PREZZO_VAL = ?", db::ExecuteMode::FailOnError,
                     {price});
    }
    // Applies the classes and gives back PROVV and PROVSUBP as stored.
    std::pair<double, double> apply(float net, bool keep = false,
                                    const char* select = "SELECT * FROM DETT_ORD")
    {
        db::Recordset row = m_db.openRecordset(select, db::RecordsetType::Dynaset);
        row.edit();
        ApplicaClassiProvvigione(m_db, row, net, keep);
        row.update();
        db::Recordset rs = m_db.openRecordset("SELECT PROVV, PROVSUBP FROM DETT_ORD",
                                              db::RecordsetType::Snapshot);
        return {rs.value(0).toDouble(), rs.value(1).toDouble()};
    }
};

struct BandCase {
    const char* id;
    double listPrice;
    float net;
    double agency;  // the band number is the agency rate; the sub-agent rate is half of it
};

// Thresholds 100, 80, 60, then 0 for the bands not in use.
const BandCase kPrice[] = {
    {"above_first", 200, 120, 1}, {"on_first", 200, 100, 1}, {"inside_second", 200, 90, 2},
    {"on_second_threshold", 200, 80, 2},  // band 2 is reached before band 3
    {"third", 200, 70, 3},           {"below_last_in_use", 200, 50, 4},
    {"zero_net", 200, 0, 4},         {"negative_net_no_band", 200, -1, 0},
};

// Bands 0-10, 10-20 and 90-100; the rest empty.
const BandCase kDiscount[] = {
    {"first_band", 100, 95, 1},
    {"shared_limit_goes_up", 100, 90, 2},  // 10 is in both: the search runs downward
    {"single_noise_absorbed", 3.3, 2.97f, 2},
    {"no_discount", 100, 100, 1},
    {"beyond_bands", 100, 75, 0},
    {"no_list_price_is_full_discount", 0, 5, 3},
};

class PriceBandTest : public ClassesTest, public ::testing::WithParamInterface<BandCase> {};
class DiscountBandTest : public ClassesTest, public ::testing::WithParamInterface<BandCase> {};

QVariantMap bandRates(int bands)
{
    QVariantMap m;
    for (int i = 1; i <= bands; ++i) {
        m[QStringLiteral("PRVA%1").arg(i)] = i;
        m[QStringLiteral("PRVS%1").arg(i)] = i / 2.0;
    }
    return m;
}

TEST_P(PriceBandTest, BandOfTheNetPrice)
{
    QVariantMap m = bandRates(30);
    m["PRE1"] = 100;
    m["PRE2"] = 80;
    m["PRE3"] = 60;
    for (int i = 4; i <= 30; ++i) m[QStringLiteral("PRE%1").arg(i)] = 0;
    addClass("P", "P1", m);
    setListPrice(GetParam().listPrice);
    const auto [agency, sub] = apply(GetParam().net);
    EXPECT_DOUBLE_EQ(agency, GetParam().agency);
    EXPECT_DOUBLE_EQ(sub, GetParam().agency / 2);
}

TEST_P(DiscountBandTest, BandOfTheDiscount)
{
    QVariantMap m = bandRates(3);
    m["S1MIN"] = 0;
    m["S1MAX"] = 10;
    m["S2MIN"] = 10;
    m["S2MAX"] = 20;
    m["S3MIN"] = 90;
    m["S3MAX"] = 100;
    addClass("D", "F1", m);
    setListPrice(GetParam().listPrice);
    const auto [agency, sub] = apply(GetParam().net);
    EXPECT_DOUBLE_EQ(agency, GetParam().agency);
    EXPECT_DOUBLE_EQ(sub, GetParam().agency / 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, PriceBandTest, ::testing::ValuesIn(kPrice),
                         [](const auto& info) { return std::string(info.param.id); });
INSTANTIATE_TEST_SUITE_P(Cases, DiscountBandTest, ::testing::ValuesIn(kDiscount),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ClassesTest, NoClassKeepsTheRates)
{
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CLIDIREZ) VALUES ('C1', 'F1', True)");
    addClass("D", "OTHER", bandRates(1));
    EXPECT_EQ(apply(50), std::make_pair(9.0, 9.0));
}

// Unused discount bands stored as 0-0 match no discount; the highest of them is taken.
TEST_F(ClassesTest, ZeroBandsMatchNoDiscountFromTheTop)
{
    QVariantMap m = bandRates(30);
    for (int i = 1; i <= 30; ++i) {
        m[QStringLiteral("S%1MIN").arg(i)] = 0;
        m[QStringLiteral("S%1MAX").arg(i)] = i == 1 ? 10 : 0;
    }
    addClass("P", "P1", m);
    EXPECT_EQ(apply(100).first, 30);
    EXPECT_EQ(apply(95).first, 1);
}

TEST_F(ClassesTest, LevelsProductThenLineThenFirm)
{
    QVariantMap firm = bandRates(1);
    firm["S1MIN"] = 0;
    firm["S1MAX"] = 100;
    firm["PRVA1"] = 7;
    addClass("D", "F1", firm);
    firm["PRVA1"] = 5;
    addClass("L", "L1", firm);
    EXPECT_EQ(apply(90).first, 5);
    // A product class is used even when it has no band for the row.
    QVariantMap product;
    product["S1MIN"] = 50;
    product["S1MAX"] = 60;
    product["PRVA1"] = 3;
    addClass("N", "P1", product);
    EXPECT_EQ(apply(90), std::make_pair(0.0, 0.0));
}

// A row opened without its line skips that level and still finds the firm's class.
TEST_F(ClassesTest, UnreadableLevelIsSkipped)
{
    QVariantMap firm = bandRates(1);
    firm["S1MIN"] = 0;
    firm["S1MAX"] = 100;
    addClass("D", "F1", firm);
    EXPECT_EQ(apply(90, false, "SELECT DITTA, CODPRO, CODCLI, PREZZO_VAL, PROVV, PROVSUBP "
                               "FROM DETT_ORD"),
              std::make_pair(1.0, 0.5));
}

TEST_F(ClassesTest, KeptAgencyRateDirectClientAndEmptyRates)
{
    QVariantMap m;
    m["S1MIN"] = 0;
    m["S1MAX"] = 10;
    m["PRVA1"] = 4;
    m["PRVS1"] = 2;
    m["S2MIN"] = 11;
    m["S2MAX"] = 20;  // rates left empty
    addClass("P", "P1", m);
    EXPECT_EQ(apply(95, true), std::make_pair(9.0, 2.0));
    EXPECT_EQ(apply(85), std::make_pair(0.0, 0.0));
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CLIDIREZ) VALUES ('C1', 'F1', True)");
    EXPECT_EQ(apply(95), std::make_pair(4.0, 0.0));
}

// The recalculation's plain-value row gets the same rates, and only the fields written change.
TEST_F(ClassesTest, PlainValueRow)
{
    QVariantMap m = bandRates(1);
    m["S1MIN"] = 0;
    m["S1MAX"] = 10;
    addClass("P", "P1", m);
    db::Recordset rs = m_db.openRecordset("SELECT * FROM DETT_ORD", db::RecordsetType::Snapshot);
    RowRecord row = RowRecord::read(rs);
    ApplicaClassiProvvigione(m_db, row, 95, true);
    EXPECT_EQ(row.changed(), QStringList{"PROVSUBP"});
    EXPECT_DOUBLE_EQ(row.value("PROVSUBP").toDouble(), 0.5);
    ApplicaClassiProvvigione(m_db, row, 50, false);
    EXPECT_DOUBLE_EQ(row.value("PROVV").toDouble(), 0);
}

}  // namespace
}  // namespace ordivo::documents
