// Instalment due dates and the months a client does not pay in.
#include "common/CalcolaDataScadenza.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

struct PostponeCase {
    const char* id;
    QDate date;
    const char* mask;
    QDate expected;
};

const PostponeCase kPostpone[] = {
    {"short_mask_march_excluded", {2014, 3, 15}, "001", {2014, 4, 15}},
    {"paying_month_unchanged", {2014, 2, 15}, "001", {2014, 2, 15}},
    {"empty_mask_pays_always", {2014, 8, 31}, "", {2014, 8, 31}},
    {"december_january_to_february", {2014, 12, 10}, "100000000001", {2015, 2, 10}},
    // From January a missing day is 28 February, even in a leap year.
    {"january_31_leap_year", {2016, 1, 31}, "1", {2016, 2, 28}},
    {"january_29_leap_year_exists", {2016, 1, 29}, "1", {2016, 2, 29}},
    {"day_shrinks_never_grows", {2016, 1, 30}, "11", {2016, 3, 28}},
    {"march_31_to_april_30", {2015, 3, 31}, "001", {2015, 4, 30}},
    {"october_31_to_november_30", {2015, 10, 31}, "0000000001", {2015, 11, 30}},
    {"characters_past_twelve_ignored", {2015, 6, 1}, "0000000000001", {2015, 6, 1}},
    {"any_non_zero_excludes", {2015, 6, 1}, "00000X", {2015, 7, 1}},
    // No month to move to: the date stays as it is instead of looping for ever.
    {"all_months_excluded", {2015, 6, 1}, "111111111111", {2015, 6, 1}},
};

class PosticipaMesiEsclusiTest : public ::testing::TestWithParam<PostponeCase> {};

TEST_P(PosticipaMesiEsclusiTest, MovesOutOfExcludedMonths) {
    EXPECT_EQ(PosticipaMesiEsclusi(GetParam().date, QString::fromLatin1(GetParam().mask)),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PosticipaMesiEsclusiTest, ::testing::ValuesIn(kPostpone),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(EscludeTuttiIMesi, OnlyWhenNoMonthPays) {
    EXPECT_TRUE(EscludeTuttiIMesi("SSSSSSSSSSSS"));
    EXPECT_FALSE(EscludeTuttiIMesi("11111111111"));  // December completed as paying
}

struct DueCase {
    const char* id;
    QVariant days;
    QVariant fromInvoiceDate;  // MODO
    QVariant extraDays;        // GG_EXTRA
    QDate base;
    const char* mask;
    QDate expected;
    bool postponed;
};

const DueCase kDue[] = {
    {"sixty_days_is_two_months", 60, true, {}, {2014, 12, 31}, "", {2015, 2, 28}, false},
    {"sixty_days_leap_year", 60, true, {}, {2015, 12, 31}, "", {2016, 2, 29}, false},
    {"plain_days", 45, true, {}, {2014, 12, 31}, "", {2015, 2, 14}, false},
    {"end_of_month", 30, false, {}, {2015, 1, 10}, "", {2015, 2, 28}, false},
    {"modo_null_is_end_of_month", 30, QVariant(), {}, {2015, 1, 10}, "", {2015, 2, 28}, false},
    {"thirteen_months", 390, true, {}, {2014, 12, 15}, "", {2016, 1, 15}, false},
    {"extra_after_end_of_month", 30, false, 10, {2015, 1, 10}, "", {2015, 3, 10}, false},
    {"postponed_then_end_of_month", 30, false, 0, {2015, 1, 31}, "01", {2015, 3, 31}, true},
    // The end of month and the extra days are not checked against the mask again.
    {"extra_days_into_excluded_month", 30, false, 5, {2015, 1, 10}, "001", {2015, 3, 5}, false},
};

class CalcolaDataScadenzaTest : public test::ArchiveTest,
                                public ::testing::WithParamInterface<DueCase> {
protected:
    db::Recordset method(const QVariant& days, const QVariant& modo, const QVariant& extra) {
        m_db.execute("INSERT INTO MODPAGAM (COD, SC1, MODO, GG_EXTRA) VALUES ('RD', ?, ?, ?)",
                     db::ExecuteMode::FailOnError, {days, modo, extra});
        return m_db.openRecordset("SELECT * FROM MODPAGAM WHERE COD = 'RD'");
    }
};

TEST_P(CalcolaDataScadenzaTest, InstalmentDate) {
    const DueCase& c = GetParam();
    db::Recordset rs = method(c.days, c.fromInvoiceDate, c.extraDays);
    QDate due;
    bool postponed = false;
    ASSERT_TRUE(CalcolaDataScadenza(due, 1, rs, c.base, QString::fromLatin1(c.mask), postponed));
    EXPECT_EQ(due, c.expected);
    EXPECT_EQ(postponed, c.postponed);
}

INSTANTIATE_TEST_SUITE_P(Cases, CalcolaDataScadenzaTest, ::testing::ValuesIn(kDue),
                         [](const auto& info) { return std::string(info.param.id); });

class CalcolaDataScadenzaEdges : public test::ArchiveTest {};

TEST_F(CalcolaDataScadenzaEdges, NoDaysLeavesOutputsUntouched) {
    m_db.execute("INSERT INTO MODPAGAM (COD, SC1, SC2) VALUES ('RD', 30, 0)");
    db::Recordset rs = m_db.openRecordset("SELECT * FROM MODPAGAM WHERE COD = 'RD'");
    QDate due(2000, 1, 1);
    bool postponed = true;
    EXPECT_FALSE(CalcolaDataScadenza(due, 2, rs, QDate(2015, 1, 10), "", postponed));
    EXPECT_EQ(due, QDate(2000, 1, 1));
    EXPECT_TRUE(postponed);
    EXPECT_TRUE(CalcolaDataScadenza(due, 1, rs, QDate(2015, 1, 10), "", postponed));
    EXPECT_TRUE(postponed) << "a flag set by an earlier instalment stays set";
}

TEST_F(CalcolaDataScadenzaEdges, NullDaysIsAnError) {
    m_db.execute("INSERT INTO MODPAGAM (COD) VALUES ('RD')");
    db::Recordset rs = m_db.openRecordset("SELECT * FROM MODPAGAM WHERE COD = 'RD'");
    QDate due;
    bool postponed = false;
    EXPECT_THROW(CalcolaDataScadenza(due, 1, rs, QDate(2015, 1, 10), "", postponed),
                 ordivo::Error);
}

}  // namespace
}  // namespace ordivo::common
