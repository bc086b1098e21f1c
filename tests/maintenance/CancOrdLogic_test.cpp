// Deletion by period on a real archive: both ends of the period, offers with orders, due dates
// with their collections, a collection shared with another year, and periods refused.
#include "maintenance/CancOrdLogic.h"

#include "UpkeepRows.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/TestBackend.h"

#include <QFileInfo>

namespace ordivo::maintenance {
namespace {

using test::count;
using test::seed;

const QDate kDa(2025, 1, 1);
const QDate kA(2025, 12, 31);

SceltaCancOrd periodo(bool ord, bool fatt, bool movmag, bool pagam)
{
    SceltaCancOrd s;
    s.da = kDa;
    s.a = kA;
    s.Ord = ord;
    s.Fatt = fatt;
    s.Movmag = movmag;
    s.Pagam = pagam;
    return s;
}

// Documents of the day before, the first day, the last day and the day after the period.
class PeriodoTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        const QDate giorni[] = {kDa.addDays(-1), kDa, kA, kA.addDays(1)};
        for (int i = 0; i < 4; ++i) {
            test::seedOrder(m_db, i + 1, giorni[i], 2);
            test::seedInvoice(m_db, i + 1, giorni[i], 2);
            seed(m_db, "MOVMAG", {{"DATA", giorni[i]}, {"NDOC", QString::number(i)}});
            seed(m_db, "DETT_MAG", {{"DATA", giorni[i]}, {"CODPRO", "P1"}});
        }
        test::seedOrder(m_db, 20, QDate(2025, 6, 1), 1, QStringLiteral("Offerta"));
        // Due date 1 (in the period) has two collections; due date 2 (in the period) and due
        // date 3 (the next year) share collection 12.
        seed(m_db, "PAGAM", {{"IDPAG", 1}, {"SCADENZA", QDate(2025, 3, 31)}});
        seed(m_db, "PAGAM", {{"IDPAG", 2}, {"SCADENZA", QDate(2025, 12, 31)}});
        seed(m_db, "PAGAM", {{"IDPAG", 3}, {"SCADENZA", QDate(2026, 1, 31)}});
        for (int idris : {10, 11, 12})
            seed(m_db, "RISOLTI", {{"IDRIS", idris}});
        for (const auto& [idpag, idris] : {std::pair{1, 10}, {1, 11}, {2, 12}, {3, 12}})
            seed(m_db, "PAGAM_RISOLTI", {{"IDPAG", idpag}, {"IDRIS", idris}});
    }
    int n(const char* sql) { return count(m_db, QString::fromLatin1(sql)); }
};

TEST_F(PeriodoTest, BothEndsDeletedTheDaysAroundKept)
{
    EliminaPeriodo(m_db, periodo(true, true, true, false));
    EXPECT_EQ(n("SELECT COUNT(*) FROM VENDITE"), 2);  // the offer went with the orders
    EXPECT_EQ(n("SELECT COUNT(*) FROM VENDITE WHERE ID_KEY IN (1,4)"), 2);
    EXPECT_EQ(n("SELECT COUNT(*) FROM DETT_ORD"), 4);
    EXPECT_EQ(n("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY IN (1,4)"), 4);
    EXPECT_EQ(n("SELECT COUNT(*) FROM FATTURE WHERE ID_KEY IN (1,4)"), 2);
    EXPECT_EQ(n("SELECT COUNT(*) FROM DETT_FAT"), 4);
    EXPECT_EQ(n("SELECT COUNT(*) FROM MOVMAG"), 2);
    EXPECT_EQ(n("SELECT COUNT(*) FROM DETT_MAG"), 2);
    EXPECT_EQ(n("SELECT COUNT(*) FROM PAGAM"), 3);  // not ticked
}

TEST_F(PeriodoTest, DueDatesTakeTheirCollectionsAndLinksOnly)
{
    EliminaPeriodo(m_db, periodo(false, false, false, true));
    EXPECT_EQ(n("SELECT COUNT(*) FROM PAGAM"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM RISOLTI WHERE IDRIS IN (10,11)"), 0);
    // The collection shared with next year's due date stays, linked to it alone.
    EXPECT_EQ(n("SELECT COUNT(*) FROM RISOLTI WHERE IDRIS=12"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM PAGAM_RISOLTI"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM PAGAM_RISOLTI WHERE IDPAG=3 AND IDRIS=12"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM VENDITE"), 5);
}

// One kind that cannot be deleted leaves every kind as it was.
TEST_F(PeriodoTest, AFailingKindLeavesEveryKindInPlace)
{
    m_db.execute("DROP TABLE DETT_MAG");
    EXPECT_ANY_THROW(EliminaPeriodo(m_db, periodo(true, true, true, true)));
    EXPECT_EQ(n("SELECT COUNT(*) FROM VENDITE"), 5);
    EXPECT_EQ(n("SELECT COUNT(*) FROM FATTURE"), 4);
}

TEST_F(PeriodoTest, NothingTickedOnlyCompacts)
{
    const EsitoCompattazione esito =
        EseguiCancOrd(m_db, mainPath(), dataFolder(), periodo(false, false, false, false));
    ASSERT_TRUE(esito.eseguito) << esito.messaggio.toStdString();
    ASSERT_TRUE(m_db.isOpen());
    EXPECT_EQ(n("SELECT COUNT(*) FROM VENDITE"), 5);
    EXPECT_EQ(n("SELECT COUNT(*) FROM RISOLTI"), 3);
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + QLatin1String(kOldDataName)));
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + QLatin1String(kNewDataName)));
}

struct RefusedCase {
    const char* id;
    QDate da;
    QDate a;
};

const RefusedCase kRefused[] = {
    {"no_start", QDate(), kA},
    {"no_end", kDa, QDate()},
    {"reversed", kA, kDa},
};

class RefusedTest : public PeriodoTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTest, PeriodRefusedBeforeAnythingChanges)
{
    SceltaCancOrd s = periodo(true, true, true, true);
    s.da = GetParam().da;
    s.a = GetParam().a;
    const EsitoCompattazione esito = EseguiCancOrd(m_db, mainPath(), dataFolder(), s);
    EXPECT_TRUE(esito.rifiutato);
    EXPECT_FALSE(esito.messaggio.isEmpty());
    EXPECT_TRUE(m_db.isOpen());
    EXPECT_EQ(n("SELECT COUNT(*) FROM VENDITE"), 5);
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + QLatin1String(kOldDataName)));
}

INSTANTIATE_TEST_SUITE_P(, RefusedTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(PeriodoPredefinito, WholePreviousYear)
{
    const SceltaCancOrd s = PeriodoPredefinito(QDate(2026, 12, 29));
    EXPECT_EQ(s.da, QDate(2025, 1, 1));
    EXPECT_EQ(s.a, QDate(2025, 12, 31));
}

}  // namespace
}  // namespace ordivo::maintenance
