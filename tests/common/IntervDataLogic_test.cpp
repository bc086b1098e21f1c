#include "common/IntervDataLogic.h"

#include <gtest/gtest.h>

using namespace ordivo::common;

namespace {

struct SceltaCase {
    const char* id;
    QDate today;
    ScelteIntervallo choice;
    QDate start;
    QDate end;
};

const SceltaCase kScelte[] = {
    {"ieri_over_new_year", {2024, 1, 1}, ScelteIntervallo::Ieri, {2023, 12, 31}, {2023, 12, 31}},
    {"week_start_on_monday_is_today", {2024, 3, 11}, ScelteIntervallo::InizioSettimana,
     {2024, 3, 11}, {2024, 3, 11}},
    {"week_start_on_sunday", {2024, 3, 17}, ScelteIntervallo::InizioSettimana, {2024, 3, 11},
     {2024, 3, 11}},
    {"current_week_on_sunday", {2024, 3, 17}, ScelteIntervallo::SettimanaCorrente,
     {2024, 3, 11}, {2024, 3, 17}},
    {"previous_week", {2024, 3, 13}, ScelteIntervallo::SettimanaPrecedente, {2024, 3, 4},
     {2024, 3, 10}},
    {"next_week_over_year_end", {2024, 12, 27}, ScelteIntervallo::SettimanaSuccessiva,
     {2024, 12, 30}, {2025, 1, 5}},
    // 31 March minus a month must not land on an impossible 31 February
    {"previous_month_from_31_march", {2023, 3, 31}, ScelteIntervallo::MesePrecedente,
     {2023, 2, 1}, {2023, 2, 28}},
    {"previous_month_leap_year", {2024, 3, 31}, ScelteIntervallo::MesePrecedente, {2024, 2, 1},
     {2024, 2, 29}},
    {"next_month_from_31_january", {2023, 1, 31}, ScelteIntervallo::MeseSuccessivo,
     {2023, 2, 1}, {2023, 2, 28}},
    {"previous_month_in_january", {2024, 1, 15}, ScelteIntervallo::MesePrecedente,
     {2023, 12, 1}, {2023, 12, 31}},
    {"next_month_in_december", {2024, 12, 15}, ScelteIntervallo::MeseSuccessivo, {2025, 1, 1},
     {2025, 1, 31}},
    {"current_month_december", {2024, 12, 5}, ScelteIntervallo::MeseCorrente, {2024, 12, 1},
     {2024, 12, 31}},
    {"start_of_month", {2024, 5, 20}, ScelteIntervallo::InizioMese, {2024, 5, 1}, {2024, 5, 1}},
    {"previous_year", {2024, 5, 20}, ScelteIntervallo::AnnoPrecedente, {2023, 1, 1},
     {2023, 12, 31}},
    {"next_year", {2024, 5, 20}, ScelteIntervallo::AnnoSuccessivo, {2025, 1, 1},
     {2025, 12, 31}},
};

class SceltaTest : public ::testing::TestWithParam<SceltaCase> {};

TEST_P(SceltaTest, WritesTheExpectedDates)
{
    const SceltaCase& c = GetParam();
    const DateRange r = ApplicaScelta(c.choice, c.today);
    EXPECT_EQ(r.start, c.start);
    EXPECT_EQ(r.end, c.end);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceltaTest, ::testing::ValuesIn(kScelte),
                         [](const auto& info) { return std::string(info.param.id); });

struct CompletaCase {
    const char* id;
    const char* shown;
    const char* expected;
};

const CompletaCase kCompleta[] = {
    {"two_digit_year", "05/03/24**", "05/03/2024"},
    {"full_year_left_alone", "05/03/2019", "05/03/2019"},
    // an empty box gains only the century and stays an invalid date
    {"empty_box", "**/**/****", "**/**/20**"},
    // only the last two places are looked at: a lone year digit moves behind the century
    {"one_digit_of_year", "05/03/2***", "05/03/202*"},
};

class CompletaAnnoTest : public ::testing::TestWithParam<CompletaCase> {};

TEST_P(CompletaAnnoTest, AddsTheCenturyOnlyToATwoDigitYear)
{
    const CompletaCase& c = GetParam();
    EXPECT_EQ(CompletaAnno(QString::fromUtf8(c.shown), QDate(2026, 6, 1)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, CompletaAnnoTest, ::testing::ValuesIn(kCompleta),
                         [](const auto& info) { return std::string(info.param.id); });

struct StatoCase {
    const char* id;
    const char* start;
    const char* end;
    int stato;
};

const StatoCase kStato[] = {
    {"equal_dates", "05/03/2024", "05/03/2024", 2},
    {"start_one_day_after_end", "06/03/2024", "05/03/2024", 1},
    {"ordered", "01/01/2024", "31/12/2024", 2},
    {"empty_start", "**/**/****", "05/03/2024", 0},
    {"impossible_day", "31/02/2024", "05/03/2024", 0},
    {"incomplete_year", "05/03/2024", "05/03/20**", 0},
    // day order wins: 03/05 is the 3rd of May, after 4 April
    {"day_month_order", "03/05/2024", "04/04/2024", 1},
};

class StatoTest : public ::testing::TestWithParam<StatoCase> {};

TEST_P(StatoTest, ReadsBothTexts)
{
    const StatoCase& c = GetParam();
    EXPECT_EQ(StatoIntervallo(QString::fromUtf8(c.start), QString::fromUtf8(c.end)), c.stato);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatoTest, ::testing::ValuesIn(kStato),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(DisponiIntervData, HorizontalFillsTheWidthWithThreeEqualGaps)
{
    const IntervDataPosizioni p = DisponiIntervData(0, QSize(6000, 800));
    EXPECT_EQ(p.size, QSize(6000, 620));
    // g = round((6000 - 5310) / 3) = 230
    EXPECT_EQ(p.caption[0], QPoint(230, 120));
    EXPECT_EQ(p.caption[1], QPoint(6000 - 230 - 2655, 120));
    EXPECT_EQ(p.box[1], QPoint(6000 - 230 - 2655 + 1440, 120));
}

TEST(DisponiIntervData, SizeRulesOfBothOrientations)
{
    EXPECT_EQ(DisponiIntervData(0, QSize(3000, 2000)).size, QSize(5650, 620));
    const IntervDataPosizioni v = DisponiIntervData(1, QSize(5650, 800));
    EXPECT_EQ(v.size, QSize(2900, 1100));
    // g = round(350 / 3) = 117: two rows, boxes beside their captions
    EXPECT_EQ(v.caption[0], QPoint(120, 117));
    EXPECT_EQ(v.caption[1], QPoint(120, 1100 - 117 - 375));
    EXPECT_EQ(v.box[0], QPoint(1560, 117));
}

}  // namespace
