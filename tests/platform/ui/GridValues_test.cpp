/*
 * Pins the conversions between the text of a grid cell and the value its database field holds, in
 * Italian notation. One table runs typedValue, from typed input to stored value by field type; the
 * other runs cellText and editText, from a stored value back to text. Fields are built by hand, so
 * no database is opened.
 */
#include "platform/ui/GridValues.h"

#include "platform/db/Field.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

namespace ordivo::ui {
namespace {

struct TypedCase {
    const char* id;
    db::FieldType type;
    // A variant and not a string, so a row can also pass a value that is not text, such as 3.5.
    QVariant typed;
    // An invalid QVariant stands for null.
    QVariant stored;
};

// In "1.234,5" the dot groups thousands and the comma marks decimals, hence 1234.5. A date without
// a time is midnight UTC.
const TypedCase kTyped[] = {
    {"text_kept_with_blanks", db::FieldType::Text, QString(" ab "), QString(" ab ")},
    {"blank_text_is_null", db::FieldType::Text, QString("  "), QVariant()},
    {"empty_number_is_null", db::FieldType::Double, QString(""), QVariant()},
    {"italian_comma", db::FieldType::Double, QString("1.234,5"), 1234.5},
    {"whole_number", db::FieldType::Long, QString("42"), 42.0},
    // Left as typed so the engine refuses it with its own conversion error.
    {"not_a_number_passes_through", db::FieldType::Currency, QString("12a"), QString("12a")},
    {"date_day_first", db::FieldType::Date, QString("31/12/2024"),
     QDateTime(QDate(2024, 12, 31), QTime(0, 0), Qt::UTC)},
    {"yes_word", db::FieldType::Boolean, QString("Vero"), true},
    {"no_number", db::FieldType::Boolean, QString("0"), false},
    {"non_text_value_untouched", db::FieldType::Double, 3.5, 3.5},
};

class TypedValueTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedValueTest, StoresWhatTheTextMeans) {
    db::Field field;
    field.type = GetParam().type;
    // Wider than the text rows, the longest of which has four characters.
    field.size = 50;
    EXPECT_EQ(typedValue(GetParam().typed, field), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedValueTest, ::testing::ValuesIn(kTyped),
                         [](const auto& info) { return std::string(info.param.id); });

struct TextCase {
    const char* id;
    QVariant value;
    const char* format;
    const char* shown;
    const char* edited;
};

// A null takes the fourth section of a format, here an escaped dash; "0.00" has just one section,
// so a null shows as empty.
const TextCase kTexts[] = {
    {"null_shows_nothing", QVariant(), "0.00", "", ""},
    {"null_shows_the_fourth_section", QVariant(), "\\X;\\?;\\-;\\-;", "-", ""},
    {"null_with_a_date_format", QVariant(), "dd/mm/yyyy", "", ""},
    {"number_with_format", 1234.5, "###,###,##0.00", "1.234,50", "1234,5"},
    {"number_without_format", 0.25, "", "0,25", "0,25"},
    {"date_with_format", QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC),
     "dd/mm/yyyy", "05/03/2024", "05/03/2024"},
    {"text_ignores_nothing", QString("abc"), "", "abc", "abc"},
};

class CellTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CellTextTest, ShowsAndEditsInItalianForm) {
    EXPECT_EQ(cellText(GetParam().value, GetParam().format), GetParam().shown);
    // No format is passed: 1234.5 shows as "1.234,50" but is edited as "1234,5", without grouping
    // or padding.
    EXPECT_EQ(editText(GetParam().value), GetParam().edited);
}

INSTANTIATE_TEST_SUITE_P(Cases, CellTextTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::ui
