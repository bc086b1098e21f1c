// A1 addresses parsed and written back, and the texts refused.
#include "platform/sheet/A1Address.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::sheet {
namespace {

// Rows and columns count from 0, and the two flags mark a fixed row, then a fixed column: $B7 is
// {6, 1, false, true}, C$8 is {7, 2, true, false}.
struct AddressCase {
    const char* id;
    const char* text;
    const char* formatted;  // nullptr: refused
    // Not read for a refused text; above 1, the areas after the first are checked only through the
    // formatted text.
    int areas;
    CellAddress first;      // of the first area
    CellAddress last;
};

const AddressCase kAddresses[] = {
    {"relative_cell", "C5", "C5", 1, {4, 2, false, false}, {4, 2, false, false}},
    {"absolute_block", "$C$5:$F$9", "$C$5:$F$9", 1, {4, 2, true, true}, {8, 5, true, true}},
    {"areas_joined", "$A$1:$B$2,$D$4", "$A$1:$B$2,$D$4", 2, {0, 0, true, true},
     {1, 1, true, true}},
    {"column_past_z", "AA10", "AA10", 1, {9, 26, false, false}, {9, 26, false, false}},
    {"lower_case", "c5", "C5", 1, {4, 2, false, false}, {4, 2, false, false}},
    {"mixed_marks", "$B7:C$8", "$B7:C$8", 1, {6, 1, false, true}, {7, 2, true, false}},
    {"blanks_around", " A1 , B2 ", "A1,B2", 2, {0, 0}, {0, 0}},
    {"last_cell", "XFD1048576", "XFD1048576", 1, {1048575, 16383}, {1048575, 16383}},
    {"row_first", "5C", nullptr, 0, {}, {}},
    {"dollar_only", "$", nullptr, 0, {}, {}},
    {"row_zero", "A0", nullptr, 0, {}, {}},
    {"empty", "", nullptr, 0, {}, {}},
    {"past_last_column", "XFE1", nullptr, 0, {}, {}},
    {"past_last_row", "A1048577", nullptr, 0, {}, {}},
    {"empty_area", "A1,", nullptr, 0, {}, {}},
    {"open_block", "A1:", nullptr, 0, {}, {}},
    {"sheet_name", "Foglio1!A1", nullptr, 0, {}, {}},  // sheets are chosen apart
};

class A1AddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(A1AddressTest, ParsesAndFormatsBack)
{
    const AddressCase& c = GetParam();
    const auto areas = parseAreas(QString::fromUtf8(c.text));
    // A refused text ends here, since there is no list to look into.
    if (!c.formatted) {
        EXPECT_FALSE(areas.has_value());
        return;
    }
    // These two stop the test on failure: the lines after them dereference areas and take its
    // front.
    ASSERT_TRUE(areas.has_value());
    ASSERT_EQ(areas->size(), c.areas);
    EXPECT_EQ(areas->front().first, c.first);
    EXPECT_EQ(areas->front().last, c.last);
    EXPECT_EQ(formatAreas(*areas), QString::fromUtf8(c.formatted));
}

INSTANTIATE_TEST_SUITE_P(Cases, A1AddressTest, ::testing::ValuesIn(kAddresses),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(A1ColumnTest, NamesRoundTripAcrossLetterCounts)
{
    // The values stand on both sides of each step in the letters: 25 is Z and 26 AA, 51 AZ and 52
    // BA, 701 ZZ and 702 AAA; 16383 is XFD, the last column.
    for (int column : {0, 25, 26, 51, 52, 701, 702, 16383}) {
        const QString name = columnName(column);
        EXPECT_EQ(columnIndex(name), column) << name.toStdString();
    }
    EXPECT_EQ(columnName(26), "AA");
    EXPECT_EQ(columnName(701), "ZZ");
    EXPECT_EQ(columnName(702), "AAA");
    // One past the last index has no name, and a text with a digit in it is no column.
    EXPECT_EQ(columnName(kMaxColumns), QString());
    EXPECT_EQ(columnIndex(u"A1"), -1);
}

}  // namespace
}  // namespace ordivo::sheet
