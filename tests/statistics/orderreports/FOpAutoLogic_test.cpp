// The automatic operations' schedule and period, read from a real opauto.ini.
#include "statistics/orderreports/FOpAutoLogic.h"

#include "statistics/orderreports/OpAutoFile.h"

#include "statistics/orderreports/OpAutoTestFolder.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// A new fixture object is made for each test, so each one gets its own m_folder and has to write
// the opauto.ini it needs.
class OpAutoTest : public ::testing::Test {
protected:
    void writeFile(const QByteArray& text) { m_folder.writeOpAuto(text); }

    test::OpAutoTestFolder m_folder;
};

// The id becomes part of the test's name, so it may hold only letters, digits and underscores and
// must differ from the others in the table.
struct DueCase {
    const char* id;
    const char* file;  // nullptr: no opauto.ini
    QDate today;
    bool due;
};

// 1 December 2026 is a Tuesday, so the first-of-month cases can't pass by way of the Monday rule.
const QDate kMonday(2026, 12, 14);
const QDate kTuesday(2026, 12, 15);
const QDate kFirst(2026, 12, 1);

// The first digit of Config switches the group on. The second is the frequency: 0 at every start,
// 1 daily, 2 on Mondays, 3 on the first of the month; another digit or none is never due. The last
// two digits choose the period and play no part here. So 1211 is active on Mondays, and with a run
// dated 14/12/2026 it is not due again that day.
const DueCase kDue[] = {
    {"every_start_even_run_today", "[S0]\r\nConfig=1001\r\nDataEsecuzione=14/12/2026\r\n",
     kMonday, true},
    {"daily_run_today", "[S0]\r\nConfig=1112\r\nDataEsecuzione=14/12/2026\r\n", kMonday, false},
    {"daily_run_before", "[S0]\r\nConfig=1112\r\nDataEsecuzione=13/12/2026\r\n", kMonday, true},
    // A run dated after today (a clock set back) still counts as another day.
    {"daily_run_later", "[S0]\r\nConfig=1112\r\nDataEsecuzione=20/12/2026\r\n", kMonday, true},
    {"daily_never_run", "[S0]\r\nConfig=1112\r\n", kMonday, true},
    {"daily_date_not_a_date", "[S0]\r\nConfig=1112\r\nDataEsecuzione=ieri\r\n", kMonday, true},
    {"monday_on_monday", "[S0]\r\nConfig=1211\r\nDataEsecuzione=07/12/2026\r\n", kMonday, true},
    {"monday_second_start", "[S0]\r\nConfig=1211\r\nDataEsecuzione=14/12/2026\r\n", kMonday,
     false},
    {"monday_on_tuesday", "[S0]\r\nConfig=1211\r\nDataEsecuzione=07/12/2026\r\n", kTuesday,
     false},
    {"first_of_month", "[S0]\r\nConfig=1302\r\nDataEsecuzione=01/11/2026\r\n", kFirst, true},
    {"first_of_month_second_start", "[S0]\r\nConfig=1302\r\nDataEsecuzione=01/12/2026\r\n",
     kFirst, false},
    {"first_of_month_on_second", "[S0]\r\nConfig=1302\r\n", kFirst.addDays(1), false},
    {"inactive", "[S0]\r\nConfig=0001\r\n", kMonday, false},
    {"unknown_frequency", "[S0]\r\nConfig=1401\r\n", kMonday, false},
    {"frequency_missing", "[S0]\r\nConfig=1\r\n", kMonday, false},
    {"config_empty", "[S0]\r\nConfig=\r\n", kMonday, false},
    {"other_group_only", "[S1]\r\nConfig=1001\r\n", kMonday, false},
    {"no_file", nullptr, kMonday, false},
    {"names_any_case_and_blanks", "[s0]\r\nCONFIG=  1101  \r\ndataesecuzione=13/12/2026\r\n",
     kMonday, true},
};

// Takes the parameter interface alone, because OpAutoTest already derives from the test base class
// and TestWithParam would bring in a second one.
class DueTest : public OpAutoTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DueTest, DecidesFromTheFile)
{
    const DueCase& c = GetParam();
    // Without a file text nothing is written, so the function meets a missing opauto.ini and must
    // answer not due.
    if (c.file)
        writeFile(c.file);
    EXPECT_EQ(OpDaEseguire(QStringLiteral("S0"), c.today), c.due);
}

INSTANTIATE_TEST_SUITE_P(Schedules, DueTest, ::testing::ValuesIn(kDue),
                         [](const auto& info) { return std::string(info.param.id); });

// Follows one group through a whole cycle: due, recorded, not due for the rest of the day, due
// again the next day.
TEST_F(OpAutoTest, ARunFiresADailyGroupOnceADay)
{
    // The group has no DataEsecuzione yet, so recording the run has to add the key rather than
    // replace a value.
    writeFile("; kept\r\n[S1]\r\nConfig=1112\r\n");
    const QDate today(2026, 3, 9);
    ASSERT_TRUE(OpDaEseguire(QStringLiteral("S1"), today));
    RegistraEsecuzione(QStringLiteral("S1"), today);
    EXPECT_EQ(OpAutoFile::read(QStringLiteral("S1"), QStringLiteral("DataEsecuzione"),
                               OpAutoFile::kMaxData),
              QStringLiteral("09/03/2026"));
    EXPECT_FALSE(OpDaEseguire(QStringLiteral("S1"), today));
    EXPECT_TRUE(OpDaEseguire(QStringLiteral("S1"), today.addDays(1)));
    // Writing the date must leave the group's other key as it was; if Config were lost, the group
    // would never be due again.
    EXPECT_EQ(OpAutoFile::read(QStringLiteral("S1"), QStringLiteral("Config")),
              QStringLiteral("1112"));
}

// Both start and end belong to the period, so a single day has the same date twice.
struct PeriodCase {
    const char* id;
    const char* config;
    QDate today;
    QDate start;
    QDate end;
};

// The third digit is the unit, 0 day, 1 week, 2 month, and the fourth the shift, 0 before, 1
// current, 2 after. So 1112 on Wednesday 16 December 2026 gives the next week, Monday 21 to Sunday
// 27. Months always run from the first to the last day: 1020 on 31 March gives 1 to 28 February,
// although February has no 31st.
const PeriodCase kPeriods[] = {
    {"yesterday", "1000", QDate(2026, 3, 10), QDate(2026, 3, 9), QDate(2026, 3, 9)},
    {"today", "1001", QDate(2026, 3, 10), QDate(2026, 3, 10), QDate(2026, 3, 10)},
    {"tomorrow", "1002", QDate(2026, 3, 10), QDate(2026, 3, 11), QDate(2026, 3, 11)},
    {"tomorrow_across_year", "1002", QDate(2026, 12, 31), QDate(2027, 1, 1), QDate(2027, 1, 1)},
    // A Sunday belongs to the week of the Monday before it.
    {"week_on_sunday", "1011", QDate(2026, 12, 20), QDate(2026, 12, 14), QDate(2026, 12, 20)},
    {"week_before_on_sunday", "1010", QDate(2026, 12, 20), QDate(2026, 12, 7),
     QDate(2026, 12, 13)},
    {"week_on_monday", "1211", QDate(2026, 12, 14), QDate(2026, 12, 14), QDate(2026, 12, 20)},
    {"week_after", "1112", QDate(2026, 12, 16), QDate(2026, 12, 21), QDate(2026, 12, 27)},
    {"month", "1021", QDate(2026, 2, 14), QDate(2026, 2, 1), QDate(2026, 2, 28)},
    {"month_before_in_january", "1020", QDate(2026, 1, 15), QDate(2025, 12, 1),
     QDate(2025, 12, 31)},
    {"month_before_on_31st", "1020", QDate(2026, 3, 31), QDate(2026, 2, 1), QDate(2026, 2, 28)},
    {"month_after_in_december", "1022", QDate(2026, 12, 31), QDate(2027, 1, 1),
     QDate(2027, 1, 31)},
    {"month_after_in_november", "1022", QDate(2026, 11, 30), QDate(2026, 12, 1),
     QDate(2026, 12, 31)},
    {"month_after_leap_february", "1022", QDate(2028, 1, 31), QDate(2028, 2, 1),
     QDate(2028, 2, 29)},
    {"empty_is_yesterday", "", QDate(2026, 3, 1), QDate(2026, 2, 28), QDate(2026, 2, 28)},
    // An unknown period kind keeps the zero date, shifted as a month would be.
    {"unknown_kind_current", "1051", QDate(2026, 3, 10), QDate(1899, 12, 30),
     QDate(1899, 12, 30)},
    {"unknown_kind_before", "1050", QDate(2026, 3, 10), QDate(1899, 12, 1),
     QDate(1899, 12, 29)},
};

// Needs no folder or file, because the configuration text and the day are both passed in.
class PeriodTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodTest, FromConfigAndToday)
{
    const PeriodCase& c = GetParam();
    const Periodo p = PeriodoOperazione(QString::fromLatin1(c.config), c.today);
    EXPECT_EQ(p.inizio, c.start);
    EXPECT_EQ(p.fine, c.end);
}

INSTANTIATE_TEST_SUITE_P(Periods, PeriodTest, ::testing::ValuesIn(kPeriods),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(OpAutoPrints, DatesEnterFormulasWithoutLeadingZerosAndHeadingsByMonthName)
{
    const Periodo p{QDate(2024, 3, 7), QDate(2024, 3, 10)};
    const StampaOperazione s = StampaOrdCons(p, {QStringLiteral("EUR"), 1});
    // Only the end of the selection is checked, so conditions placed before the dates are left
    // open. Both comparisons include their limit, in line with the period's two ends.
    EXPECT_TRUE(s.selezione.endsWith(QStringLiteral(
        "{DETT_ORD.DATCONS} >= Date(2024,3,7) AND {DETT_ORD.DATCONS} <= Date(2024,3,10)")));
    // Stops the test here if the count is wrong, since the next line reads the third formula by
    // index.
    ASSERT_EQ(s.formule.size(), 3);
    EXPECT_EQ(s.formule[2].second, QStringLiteral("'Periodo dal 07/mar/2024 al 10/mar/2024'"));
    // A currency name with an apostrophe stays text in its formula.
    EXPECT_EQ(StampaScadPag(p, {QStringLiteral("Lira d'Italia"), 1}).formule[1].second,
              QStringLiteral("'Tutti gli importi sono espressi in Lira d''Italia'"));
}

class ConfigRowTest : public test::ArchiveTest {};

TEST_F(ConfigRowTest, PeriodGoesIntoTheOneRowAddedWhenMissing)
{
    db::Database scratch = db::Database::open(scratchFile());
    // With the table emptied, the first call has to add the row and the second has to find it and
    // overwrite it.
    scratch.execute(QStringLiteral("DELETE FROM CONFIG"));
    ScriviPeriodoConfig(scratch, {QDate(2026, 4, 1), QDate(2026, 4, 30)});
    ScriviPeriodoConfig(scratch, {QDate(2026, 5, 1), QDate(2026, 5, 31)});
    db::Recordset rs = scratch.openRecordset(QStringLiteral("SELECT DATA1, DATA2 FROM CONFIG"),
                                             db::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toDate(), QDate(2026, 5, 1));
    EXPECT_EQ(rs.value(1).toDate(), QDate(2026, 5, 31));
    // A second row would mean that the second call added its own instead of updating; reading the
    // dates alone would not reliably show that.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
}

}  // namespace
}  // namespace ordivo::statistics
