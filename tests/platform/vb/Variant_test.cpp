// The bridge between Variant and QVariant that the database layer and scripts rely on.
#include "platform/vb/Variant.h"

#include "platform/vb/Dates.h"
#include "VbTestSupport.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace ordivo::vb;
using ordivo::vb::test::cur;
using ordivo::vb::test::errorOf;

namespace {

using ordivo::vb::test::PrintTo;  // rows by id

// Checks the conversion between QVariant and Variant in both directions. A table maps Qt types to
// the sub-types they must become, and further tests send Variants out through toQVariant and back
// through fromQVariant to see that value and sub-type survive. Dates get extra care, because a
// serial number carries no time zone while a QDateTime does.
struct FromCase {
    const char* id;
    QVariant input;
    Variant expected;
};

// A 64-bit integer becomes a Long if it fits and a Double otherwise: 5000000000 is above
// 2147483647, so it arrives as 5e9. A date is a day count with the time as its fraction:
// 15/03/2023 is 45000, 18:00 adds 0.75, and a time alone is just the fraction. Invalid dates
// become Null and raise no error.
const FromCase kFrom[] = {
    {"null", QVariant(), Variant::null()},
    {"int_is_long", QVariant(5), 5},
    {"wide_fits_long", QVariant(qlonglong(-7)), -7},
    {"wide_beyond_long_is_double", QVariant(qlonglong(5000000000LL)), 5e9},
    {"double", QVariant(2.5), 2.5},
    {"float_is_single", QVariant(0.5f), Variant::single(0.5f)},
    {"bool", QVariant(true), true},
    {"text", QVariant(QStringLiteral("àb")), "àb"},
    {"date", QVariant(QDate(2023, 3, 15)), Variant::date(45000)},
    {"date_time", QVariant(QDateTime(QDate(2023, 3, 15), QTime(18, 0), Qt::UTC)),
     Variant::date(45000.75)},
    {"time", QVariant(QTime(6, 0)), Variant::date(0.25)},
    {"invalid_date_is_null", QVariant(QDate()), Variant::null()},
    {"invalid_date_time_is_null", QVariant(QDateTime()), Variant::null()},
    {"currency", QVariant::fromValue(Currency::fromRaw(12345)), cur(1.2345)},
};

class FromQVariantTest : public ::testing::TestWithParam<FromCase> {};

TEST_P(FromQVariantTest, MapsTypes)
{
    EXPECT_EQ(Variant::fromQVariant(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FromQVariantTest, ::testing::ValuesIn(kFrom),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(VariantToQVariant, RoundTripKeepsSubTypes)
{
    // The last value checks that a day before the zero date keeps its time of day too.
    const Variant values[] = {Variant::null(),       true,         7,       2.5,
                              Variant::single(0.1f), cur(12.3456), "testo", Variant::date(45000.5),
                              Variant::date(-1.25)};
    for (const Variant& v : values)
        EXPECT_EQ(Variant::fromQVariant(v.toQVariant()), v) << v.debugText().toStdString();
    // Empty is not in the list above because it cannot make the round trip: it leaves as a null
    // QVariant, and that comes back as Null.
    EXPECT_TRUE(Variant().toQVariant().isNull());
}

TEST(VariantToQVariant, WallClockSurvivesDaylightSavingGap)
{
    // 26/03/2023 02:30 does not exist in Rome's local time; a date value must not move.
    const double serial = toSerial(QDate(2023, 3, 26), QTime(2, 30));
    const QDateTime dt = Variant::date(serial).toQVariant().toDateTime();
    // Were the date handed out in local time, Qt would have to move 02:30 out of the missing hour
    // and the serial would change on the way back.
    EXPECT_EQ(dt.time(), QTime(2, 30));
    EXPECT_EQ(Variant::fromQVariant(QVariant(dt)), Variant::date(serial));
}

TEST(VariantFromQVariant, UnknownTypeIsMismatch)
{
    // QUuid stands for a type with no matching sub-type. It must raise an error and not slip
    // through as Null or as text.
    EXPECT_EQ(errorOf([] { Variant::fromQVariant(QVariant::fromValue(QUuid())); }),
              err::TypeMismatch);
}

}  // namespace
