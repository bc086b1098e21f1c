// The value rules of the copy from the app's file, as a table of cases.
#include "exchange/ipad/CopiaCampiIPad.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QDate>

namespace ordivo::exchange::ipad {
namespace {

using db::FieldType;

// Checks how ValoreDaIPad turns a value from the app into what an archive field of a given type
// stores. An empty optional means the field keeps its value, while an optional holding a null
// variant is a real result that stores Null. Each table row gives one input with its field type
// and expected outcome, and the parameterised test runs once per row, choosing its comparison from
// the expected value.
struct ValoreCase {
    const char* id;
    QVariant valore;
    FieldType tipo;
    int dimensione;
    bool lascia;      // the field keeps its value
    QVariant atteso;  // otherwise what is stored
};

// Serves as the Null input and as the expected result of memo_null. It must stay above kValori,
// because objects in one source file are initialised in the order they are written.
const QVariant kNull;

// Null leaves number, flag and date fields alone, but becomes empty text in a Text field and stays
// Null in a Memo. Text without a leading number counts as 0, whereas a number too large for the
// type is not stored at all: 70000 exceeds the 16-bit limit of 32767. Any flag that counts as true
// is stored as -1, so "2 pezzi" gives -1. The size matters for Text, where "abcdef" at size 3
// becomes "abc".
const ValoreCase kValori[] = {
    {"number_kept", QVariant(7), FieldType::Long, 0, false, QVariant(7)},
    {"italian_comma_text", QVariant("12,5"), FieldType::Double, 0, false, QVariant(12.5)},
    {"leading_number", QVariant("12abc"), FieldType::Double, 0, false, QVariant(12.0)},
    {"leading_number_point", QVariant("3.5kg"), FieldType::Single, 0, false, QVariant(3.5)},
    {"no_number", QVariant("abc"), FieldType::Integer, 0, false, QVariant(0.0)},
    {"empty_text_number", QVariant(""), FieldType::Currency, 0, false, QVariant(0.0)},
    {"null_number_left", kNull, FieldType::Double, 0, true, {}},
    {"integer_out_of_range_left", QVariant(70000), FieldType::Integer, 0, true, {}},
    {"long_text_out_of_range_left", QVariant("3000000000"), FieldType::Long, 0, true, {}},
    {"integer_rounds_half_even", QVariant("2,5"), FieldType::Integer, 0, false, QVariant(2)},
    {"bool_one", QVariant(1), FieldType::Boolean, 0, false, QVariant(-1)},
    {"bool_minus_one", QVariant(-1), FieldType::Boolean, 0, false, QVariant(-1)},
    {"bool_zero", QVariant(0), FieldType::Boolean, 0, false, QVariant(0)},
    // The export's own words for a flag come back as it sent them.
    {"bool_true_word", QVariant("True"), FieldType::Boolean, 0, false, QVariant(-1)},
    {"bool_x", QVariant("X"), FieldType::Boolean, 0, false, QVariant(-1)},
    {"bool_false_word", QVariant("False"), FieldType::Boolean, 0, false, QVariant(0)},
    {"bool_other_word", QVariant("si"), FieldType::Boolean, 0, false, QVariant(0)},
    {"bool_leading_number", QVariant("2 pezzi"), FieldType::Boolean, 0, false, QVariant(-1)},
    {"bool_null_left", kNull, FieldType::Boolean, 0, true, {}},
    {"text_cut", QVariant("abcdef"), FieldType::Text, 3, false, QVariant("abc")},
    {"text_null_empty", kNull, FieldType::Text, 10, false, QVariant(QString(""))},
    {"text_empty", QVariant(""), FieldType::Text, 10, false, QVariant(QString(""))},
    {"text_from_number", QVariant(12.5), FieldType::Text, 10, false, QVariant("12,5")},
    {"memo_as_is", QVariant("lungo testo"), FieldType::Memo, 0, false, QVariant("lungo testo")},
    {"memo_null", kNull, FieldType::Memo, 0, false, kNull},
    {"date_iso", QVariant("2021-03-25"), FieldType::Date, 0, false, QVariant(QDate(2021, 3, 25))},
    {"date_italian", QVariant("25/03/2021"), FieldType::Date, 0, false,
     QVariant(QDate(2021, 3, 25))},
    {"date_value", QVariant(QDate(2020, 1, 2)), FieldType::Date, 0, false,
     QVariant(QDate(2020, 1, 2))},
    {"date_unreadable_left", QVariant("2021-13-45"), FieldType::Date, 0, true, {}},
    {"date_word_left", QVariant("domani"), FieldType::Date, 0, true, {}},
    {"date_null_left", kNull, FieldType::Date, 0, true, {}},
    {"byte_left", QVariant(3), FieldType::Byte, 0, true, {}},
};

class ValoreDaIPadTest : public ::testing::TestWithParam<ValoreCase> {};

TEST_P(ValoreDaIPadTest, StoresByTheFieldsType) {
    const ValoreCase& c = GetParam();
    const std::optional<QVariant> v = ValoreDaIPad(c.valore, c.tipo, c.dimensione);
    // Must be an ASSERT: going on after a mismatch could dereference an empty optional below.
    ASSERT_EQ(!v.has_value(), c.lascia);
    if (c.lascia) return;
    // Null is tested first because a null variant converts to 0, so the numeric comparison would
    // accept a stored 0 in its place.
    if (c.atteso.isNull()) {
        EXPECT_TRUE(v->isNull());
    } else if (c.atteso.typeId() == QMetaType::QString || c.atteso.typeId() == QMetaType::QDate) {
        EXPECT_EQ(*v, c.atteso);
        // Empty text and Null are different results, so a Null input to a Text field has to come
        // out as a real empty string.
        EXPECT_FALSE(v->isNull());
    } else {
        // Comparing as double ignores which numeric type came back, so an int 2 and a double 2.0
        // both pass.
        EXPECT_DOUBLE_EQ(v->toDouble(), c.atteso.toDouble());
    }
}

// The id becomes part of the test's name, so it must be unique and use just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ValoreDaIPadTest, ::testing::ValuesIn(kValori),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::exchange::ipad
