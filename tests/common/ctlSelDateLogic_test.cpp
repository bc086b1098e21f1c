/*
 * Checks the period functions that need no widget: the conditions for SQL and Crystal formulas,
 * the validity and containment tests, the building of periods from a flat argument list and the
 * month entry of the menu. Periods hold their dates as day-first text, dd/MM/yyyy, and the
 * functions read that text back when they build or compare. Most groups are tables whose rows each
 * become a test named after their id. The current day is passed in as an argument, so results do
 * not change with the day of the run.
 */
#include "common/ctlSelDateLogic.h"

#include <gtest/gtest.h>

using namespace ordivo::common;

namespace {

// Builds a period with a fixed name; the values go in the order name, start, end, ticked. The
// dates stay text, so a row can also hold an empty or impossible date.
Periodo periodo(const char* start, const char* end, bool ticked = true)
{
    return {QStringLiteral("Scadenza"), QString::fromUtf8(start), QString::fromUtf8(end), ticked};
}

TEST(ctlSelDateConditions, YearPeriodGivesSqlAndFormula)
{
    const Periodo p = periodo("01/01/2024", "31/12/2024");
    // The day-first text turns into a month-first literal between # signs: 31/12/2024 becomes
    // #12/31/2024#. The Crystal form has separate numbers without leading zeros, Date(2024,12,31).
    EXPECT_EQ(QuerySqlPeriodo(p, "VENDITE.DATA"),
              "VENDITE.DATA>=#01/01/2024# AND VENDITE.DATA <=#12/31/2024#");
    EXPECT_EQ(QueryCrystalPeriodo(p, "VENDITE.DATA"),
              "{VENDITE.DATA} >= Date(2024,1,1) AND {VENDITE.DATA} <= Date(2024,12,31)");
    EXPECT_EQ(Descrizione_Periodo(p), "Scadenza: dal 01/01/2024 al 31/12/2024");
}

struct ExCase {
    const char* id;
    int tipo;
    const char* expected;
};

// Kind 0 asks that the whole span lies inside the period, kind 1 that its start or its end does.
// Other kinds, negative ones included, give an empty condition. The input is 05/03 to 06/04, where
// day and month could both be read as the other, so the expected #03/05/2024# proves that the
// order was changed.
const ExCase kEx[] = {
    {"inside", 0, "S.INI>=#03/05/2024# AND S.FINE <=#04/06/2024#"},
    {"either_end", 1,
     "S.INI BETWEEN #03/05/2024# AND #04/06/2024# OR S.FINE BETWEEN #03/05/2024# AND "
     "#04/06/2024#"},
    {"unknown_kind", 2, ""},
    {"negative_kind", -1, ""},
};

class QuerySqlPeriodoExTest : public ::testing::TestWithParam<ExCase> {};

TEST_P(QuerySqlPeriodoExTest, BuildsTheConditionOfItsKind)
{
    const ExCase& c = GetParam();
    EXPECT_EQ(QuerySqlPeriodoEx(periodo("05/03/2024", "06/04/2024"), "S.INI", "S.FINE", c.tipo),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, QuerySqlPeriodoExTest, ::testing::ValuesIn(kEx),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ctlSelDateConditions, TextsThatAreNotDatesStandUnchangedInSql)
{
    EXPECT_EQ(QuerySqlPeriodo(periodo("", "abc"), "D"), "D>=## AND D <=#abc#");
    // The formula needs year, month and day as numbers, so one end that is no date empties the
    // whole text, even though the other end is valid.
    EXPECT_EQ(QueryCrystalPeriodo(periodo("", "31/12/2024"), "D"), "");
}

struct CheckCase {
    const char* id;
    const char* start;
    const char* end;
    bool ticked;
    bool ok;
    bool wholeYear;
};

// A period is valid when both texts are real dates and the end is not before the start, so equal
// dates pass and 31/02/2024 does not. A whole year also needs the tick and 1 January to 31
// December of the same year: the same dates without the tick are valid but no whole year, and
// neither are two full years.
const CheckCase kChecks[] = {
    {"year_ticked", "01/01/2024", "31/12/2024", true, true, true},
    {"year_unticked", "01/01/2024", "31/12/2024", false, true, false},
    {"two_years", "01/01/2024", "31/12/2025", true, true, false},
    {"equal_dates", "05/03/2024", "05/03/2024", true, true, false},
    {"end_before_start", "05/03/2024", "04/03/2024", true, false, false},
    {"empty_start", "", "04/03/2024", true, false, false},
    {"not_a_date", "31/02/2024", "04/03/2024", true, false, false},
};

class PeriodoCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PeriodoCheckTest, SelPeriodoOkAndInteroAnno)
{
    const CheckCase& c = GetParam();
    const Periodo p = periodo(c.start, c.end, c.ticked);
    EXPECT_EQ(SelPeriodoOk(p), c.ok);
    EXPECT_EQ(InteroAnno(p), c.wholeYear);
}

INSTANTIATE_TEST_SUITE_P(Cases, PeriodoCheckTest, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.id); });

struct ContainCase {
    const char* id;
    Periodo outer;
    Periodo inner;
    bool contained;
};

// Both ends are inclusive, so a period contains itself. The inner end of 01/04 misses by one day
// and the inner start of 29/02/2024, a real date in a leap year, does too. The reversed inner
// period lies between the outer dates but is refused because it is not valid itself.
const ContainCase kContain[] = {
    {"equal", periodo("01/03/2024", "31/03/2024"), periodo("01/03/2024", "31/03/2024"), true},
    {"ends_one_day_after", periodo("01/03/2024", "31/03/2024"),
     periodo("10/03/2024", "01/04/2024"), false},
    {"starts_before", periodo("01/03/2024", "31/03/2024"), periodo("29/02/2024", "10/03/2024"),
     false},
    {"outer_invalid", periodo("", "31/03/2024"), periodo("10/03/2024", "11/03/2024"), false},
    {"inner_reversed", periodo("01/03/2024", "31/03/2024"),
     periodo("11/03/2024", "10/03/2024"), false},
};

class PeriodoContenutoTest : public ::testing::TestWithParam<ContainCase> {};

TEST_P(PeriodoContenutoTest, RequiresBothValidAndInside)
{
    const ContainCase& c = GetParam();
    EXPECT_EQ(PeriodoContenuto(c.outer, c.inner), c.contained);
}

INSTANTIATE_TEST_SUITE_P(Cases, PeriodoContenutoTest, ::testing::ValuesIn(kContain),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(CreaPeriodi, TriplesOfNamesAndDatesOrTexts)
{
    QVariantList args;
    // Start goes in as a QDate and end as text, so both accepted forms are covered. Six triples
    // make 18 values.
    for (int i = 0; i < 6; ++i)
        args << QStringLiteral("P%1").arg(i) << QDate(2024, 1, 1) << QStringLiteral("31/12/2024");
    const QList<Periodo> six = CreaPeriodi(args);
    ASSERT_EQ(six.size(), 6);
    EXPECT_EQ(six[5].nome, "P5");
    // A QDate is turned into the same dd/MM/yyyy text that the other functions read.
    EXPECT_EQ(six[5].inizio, "01/01/2024");
    // New periods start unticked but active, so that they can be ticked afterwards.
    EXPECT_FALSE(six[5].selezionato);
    EXPECT_TRUE(six[5].attivo);

    EXPECT_EQ(CreaPeriodi(args.mid(0, 3)).size(), 1);
    // 4 / 3 rounds to 1; 5 / 3 rounds to 2 with the missing end left empty
    EXPECT_EQ(CreaPeriodi(args.mid(0, 4)).size(), 1);
    const QList<Periodo> two = CreaPeriodi(args.mid(0, 5));
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[1].fine, "");
}

TEST(TestoCellaData, ZeroDateIsEmpty)
{
    // 30 December 1899 is day zero of the OLE date type and stands for "no date", so it must not
    // be shown as a real day.
    EXPECT_EQ(TestoCellaData(QDate(1899, 12, 30)), "");
    EXPECT_EQ(TestoCellaData(QDate(2024, 3, 5)), "05/03/2024");
}

struct MeseCase {
    const char* id;
    const char* start;
    int month;
    QDate from;
    QDate to;
};

// The year comes from the row's start date and, when that is empty, from the day passed in.
// February therefore ends on the 28th for the 2023 row and on the 29th for the empty row, which
// takes 2024. December must end in its own year, although the month after it belongs to the next.
const MeseCase kMesi[] = {
    {"year_of_the_row", "15/06/2023", 2, {2023, 2, 1}, {2023, 2, 28}},
    {"empty_row_uses_this_year", "", 2, {2024, 2, 1}, {2024, 2, 29}},
    {"december", "15/06/2023", 12, {2023, 12, 1}, {2023, 12, 31}},
};

class PeriodoMeseRigaTest : public ::testing::TestWithParam<MeseCase> {};

TEST_P(PeriodoMeseRigaTest, MonthEntry)
{
    const MeseCase& c = GetParam();
    // The row's end is left empty throughout, as the result depends on the start alone. The fixed
    // day supplies the year for the empty row.
    const DateRange r = PeriodoMeseRiga(periodo(c.start, ""), c.month, QDate(2024, 3, 17));
    EXPECT_EQ(r.start, c.from);
    EXPECT_EQ(r.end, c.to);
}

INSTANTIATE_TEST_SUITE_P(Cases, PeriodoMeseRigaTest, ::testing::ValuesIn(kMesi),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
