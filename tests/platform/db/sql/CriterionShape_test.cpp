// Which literals of a find criterion are lifted into bound values, and with which values.
#include "platform/db/internal/sql/CriterionShape.h"

#include <gtest/gtest.h>

namespace ordivo::db::internal::sql {
namespace {

// One criterion, the text expected after lifting and the values expected in the order of their
// question marks. A case where nothing is lifted repeats the criterion as its shape and leaves
// literals empty.
struct ShapeCase {
    const char* id;
    const char* criterion;
    const char* shape;
    QVariantList literals;
    bool textOnly = false;  // as for a server: text compared with a text field alone
};

// Lifted text loses its quotes and its doubling, so 'D''Amico' is bound as D'Amico. A criterion
// that already has a ? is left whole: turning "A = ? AND B = 'x'" into two marks would leave one
// lifted value for two places. With textOnly set, only a plain text field compared with quoted
// text is lifted, so in "(ID >= 5 AND RAGSOC = 'D''Amico')" the 5 stays in the text.
const ShapeCase kShapes[] = {
    {"text_equal", "CODICE = 'P001'", "CODICE = ?", {"P001"}},
    {"doubled_quotes_undone", "RAGSOC='D''Amico'", "RAGSOC=?", {"D'Amico"}},
    {"double_quoted", "RAGSOC = \"a\"\"b\"", "RAGSOC = ?", {"a\"b"}},
    {"whole_and_decimal", "(ID >= 5 AND PREZZO < 2.5)", "(ID >= ? AND PREZZO < ?)",
     {qint64(5), 2.5}},
    {"or_chain", "A = 'x' OR B <> 'y'", "A = ? OR B <> ?", {"x", "y"}},
    // Patterns, operands of an operator, left sides and lists keep their literal text.
    {"like_pattern_kept", "RAGSOC LIKE 'A*'", "RAGSOC LIKE 'A*'", {}},
    {"operand_of_operator_kept", "A = 'x' & B", "A = 'x' & B", {}},
    {"left_side_kept", "'x' = A", "'x' = A", {}},
    {"in_list_kept", "A IN ('x', 'y')", "A IN ('x', 'y')", {}},
    {"date_literal_kept", "DATA = #01/02/2025#", "DATA = #01/02/2025#", {}},
    {"negative_kept", "ID = -5", "ID = -5", {}},
    {"own_parameters_left_alone", "A = ? AND B = 'x'", "A = ? AND B = 'x'", {}},
    {"unterminated_left_to_translation", "A = 'x", "A = 'x", {}},
    // For a server, where the text fields are CODICE, RAGSOC and C/C.
    {"server_text_field", "CODICE = 'P001'", "CODICE = ?", {"P001"}, true},
    {"server_bracketed_text_field", "[C/C] = 'x'", "[C/C] = ?", {"x"}, true},
    {"server_after_and_and_paren", "(ID >= 5 AND RAGSOC = 'D''Amico')",
     "(ID >= 5 AND RAGSOC = ?)", {"D'Amico"}, true},
    {"server_number_kept", "ID = 3", "ID = 3", {}, true},
    {"server_number_into_text_field_kept", "CODICE = 3", "CODICE = 3", {}, true},
    {"server_text_into_number_field_kept", "ID = '3'", "ID = '3'", {}, true},
    {"server_qualified_field_kept", "T.CODICE = 'x'", "T.CODICE = 'x'", {}, true},
    {"server_operand_of_expression_kept", "CODICE & RAGSOC = 'x'", "CODICE & RAGSOC = 'x'", {},
     true},
    {"server_function_result_kept", "UCase(CODICE) = 'X'", "UCase(CODICE) = 'X'", {}, true},
};

class CriterionShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CriterionShapeTest, LiftsOnlyWhatCompareTheSameBound) {
    // Stands in for the catalogue. Names arrive without brackets, so [C/C] is asked for as C/C. ID
    // is not listed, which is why ID = '3' stays as written.
    const auto textField = [](std::string_view f) {
        return f == "CODICE" || f == "RAGSOC" || f == "C/C";
    };
    // The flag picks the entry point: liftComparedText asks textField about the field, while
    // liftComparedLiterals knows nothing of field types and lifts numbers too.
    const CriterionShape s = GetParam().textOnly
                                 ? liftComparedText(GetParam().criterion, textField)
                                 : liftComparedLiterals(GetParam().criterion);
    // Text and values are checked together because they are used as a pair: a mark without its
    // value, or values in another order, would change what the criterion selects.
    EXPECT_EQ(s.text, GetParam().shape);
    EXPECT_EQ(s.literals, GetParam().literals);
}

// The id becomes part of the test name, so it must be unique in the table and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Criteria, CriterionShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::db::internal::sql
