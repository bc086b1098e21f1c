// The extra filter's lines, formula and description, without windows.
#include "common/ctlSelExtraLogic.h"

#include "common/clsTagGruppo.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace ordivo::common {
namespace {

// Both go into nearly every add call: the caption shows up in the display text, the reference in
// the formula. The braces are part of the reference, so the code under test places it in the
// formula as it is.
const QString kCat = QStringLiteral("Categoria Cliente");
const QString kRef = QStringLiteral("{CLIENTI.CATEG}");

// One condition with its two expected texts. The strings are UTF-8, because the captions hold "è",
// so the test reads them with fromUtf8 and not as Latin-1.
struct ConditionCase {
    const char* id;
    const char* value;
    FilterComparison comparison;
    const char* display;
    const char* tag;
};

// The expected formulas are exact to the space: one blank follows the closing quote, and the
// Different form has two before OR. Different also accepts a null field through ISNULL, since a
// comparison with null is not true and such records would otherwise drop out. Doubling shows best
// in L'ape': the inner apostrophe becomes two, and the final one becomes two plus the closing
// quote, which gives three.
const ConditionCase kConditions[] = {
    {"equal", "ABC", FilterComparison::Equal, "Categoria Cliente è uguale a [ABC]",
     "({CLIENTI.CATEG}='ABC' )"},
    {"different", "ABC", FilterComparison::Different, "Categoria Cliente è diverso da [ABC]",
     "({CLIENTI.CATEG}<>'ABC'  OR ISNULL({CLIENTI.CATEG}))"},
    // An apostrophe in the value is doubled in the formula, kept as typed in the prose.
    {"apostrophe_equal", "D'Amico", FilterComparison::Equal,
     "Categoria Cliente è uguale a [D'Amico]", "({CLIENTI.CATEG}='D''Amico' )"},
    {"apostrophe_different", "L'ape'", FilterComparison::Different,
     "Categoria Cliente è diverso da [L'ape']",
     "({CLIENTI.CATEG}<>'L''ape'''  OR ISNULL({CLIENTI.CATEG}))"},
    // A placeholder-looking value stays as it stands.
    {"percent_kept", "%1 x", FilterComparison::Equal, "Categoria Cliente è uguale a [%1 x]",
     "({CLIENTI.CATEG}='%1 x' )"},
};

class ConditionTest : public ::testing::TestWithParam<ConditionCase> {};

// CondizioneFiltro builds a single line without any list around it, so a failure here points at
// quoting or wording and not at how FilterLines joins its lines.
TEST_P(ConditionTest, DisplayAndTag)
{
    const ConditionCase& c = GetParam();
    const FilterLine line = CondizioneFiltro(kCat, kRef, QString::fromUtf8(c.value), c.comparison);
    EXPECT_EQ(line.display, QString::fromUtf8(c.display));
    EXPECT_EQ(line.tag, QString::fromUtf8(c.tag));
}

// The id becomes part of the test name, so it must be unique within its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, ConditionTest, ::testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.id); });

// With no lines, not even the surrounding blanks seen in the next test appear, so a caller can
// test the text for emptiness.
TEST(FilterLinesTest, EmptyListGivesEmptyTexts)
{
    const FilterLines lines;
    EXPECT_EQ(lines.FormulaCR_Filtro(), QString());
    EXPECT_EQ(lines.Descrizione_Filtro(), QString());
}

// The formula has a blank before and after the line, while the description has one only in front.
// Code that joins these texts to others has to count on that difference.
TEST(FilterLinesTest, OneEqualConditionIsSpacedOnBothSides)
{
    FilterLines lines;
    ASSERT_EQ(lines.add(kCat, kRef, "ABC", FilterComparison::Equal, FilterConnector::And),
              FilterLines::AddResult::Added);
    EXPECT_EQ(lines.FormulaCR_Filtro(), QStringLiteral(" ({CLIENTI.CATEG}='ABC' ) "));
    EXPECT_EQ(lines.Descrizione_Filtro(),
              QString::fromUtf8(" Categoria Cliente è uguale a [ABC]"));
}

// A connector belongs to the condition it arrives with and is placed before it. The Or given with
// the first condition is therefore dropped, the Or of the second stands between A and N, and the
// And of the third stands before B. Each formula line brings its own two blanks, which is why two
// of them meet between a condition and its connector.
TEST(FilterLinesTest, ConnectorGoesBetweenConditionsNotBeforeTheFirst)
{
    FilterLines lines;
    lines.add(kCat, kRef, "A", FilterComparison::Equal, FilterConnector::Or);
    lines.add(QStringLiteral("Zona"), QStringLiteral("{CLIENTI.ZONA}"), "N",
              FilterComparison::Different, FilterConnector::Or);
    lines.add(kCat, kRef, "B", FilterComparison::Equal, FilterConnector::And);
    EXPECT_EQ(lines.FormulaCR_Filtro(),
              QStringLiteral(" ({CLIENTI.CATEG}='A' )  OR  ({CLIENTI.ZONA}<>'N'  OR "
                             "ISNULL({CLIENTI.ZONA}))  AND  ({CLIENTI.CATEG}='B' ) "));
    EXPECT_EQ(lines.Descrizione_Filtro(),
              QString::fromUtf8(" Categoria Cliente è uguale a [A] Oppure Zona è diverso da [N]"
                                " E Categoria Cliente è uguale a [B]"));
}

// An empty value is answered with NoValue, a result apart from Refused, and the list stays at zero
// lines, so no lone connector is left behind.
TEST(FilterLinesTest, EmptyValueAddsNothing)
{
    FilterLines lines;
    EXPECT_EQ(lines.add(kCat, kRef, "", FilterComparison::Equal, FilterConnector::And),
              FilterLines::AddResult::NoValue);
    EXPECT_EQ(lines.count(), 0);
}

// Filling to n lines: conditions with connectors, n odd.
FilterLines linesOf(int conditions)
{
    // Each condition after the first brings a connector line, so n conditions give 2n - 1 lines: 2
    // give 3, 3 give 5, 9 give 17 and 10 give 19. The values are "0", "1" and so on, which lets a
    // test tell the conditions apart.
    FilterLines lines;
    for (int i = 0; i < conditions; ++i)
        lines.add(kCat, kRef, QString::number(i), FilterComparison::Equal, FilterConnector::And);
    return lines;
}

// The limit is checked against the lines already there, not against the total after adding. At 19
// a connector and a condition still go in, making 21; at 21 the next addition is refused.
TEST(FilterLinesTest, NineteenLinesTakeTwoMoreThenTheTwentyFirstAdditionIsRefused)
{
    FilterLines lines = linesOf(10);
    ASSERT_EQ(lines.count(), 19);
    EXPECT_EQ(lines.add(kCat, kRef, "X", FilterComparison::Equal, FilterConnector::And),
              FilterLines::AddResult::Added);
    EXPECT_EQ(lines.count(), 21);
    // Comparing the whole formula, and not just the count, shows that a refused addition changes
    // nothing, neither a value nor a connector.
    const QString before = lines.FormulaCR_Filtro();
    EXPECT_EQ(lines.add(kCat, kRef, "Y", FilterComparison::Equal, FilterConnector::And),
              FilterLines::AddResult::Refused);
    EXPECT_EQ(lines.FormulaCR_Filtro(), before);
}

// Each grouping adds two lines, an opening and a closing parenthesis, and these count towards the
// limit like conditions do. Nine conditions alone would leave room for another.
TEST(FilterLinesTest, TwentyLinesIncludingParenthesesRefuse)
{
    FilterLines lines = linesOf(9);  // 17 lines
    ASSERT_TRUE(lines.group(0, 2));  // 19
    ASSERT_TRUE(lines.group(0, 1));  // 21
    EXPECT_EQ(lines.add(kCat, kRef, "X", FilterComparison::Equal, FilterConnector::And),
              FilterLines::AddResult::Refused);
}

// A single removal from a fixed list of three conditions, with what must be left of it.
struct RemoveCase {
    const char* id;
    // Indexes run over lines and not over conditions: A is 0, AND is 1, B is 2, OR is 3 and C is
    // 4. So 5 is just past the end and -1 is no selection; both leave the list unchanged.
    int index;
    const char* left;  // tags left, joined by "|"
};

// Start: A AND B OR C
const RemoveCase kRemove[] = {
    {"first_condition_alone", 0, "AND|B|OR|C"},
    {"condition_takes_connector_before", 2, "A|OR|C"},
    {"connector_takes_condition_after", 1, "A|OR|C"},
    {"last_condition", 4, "A|AND|B"},
    {"out_of_range", 5, "A|AND|B|OR|C"},
    {"no_selection", -1, "A|AND|B|OR|C"},
};

class RemoveTest : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveTest, LeavesTheRightLines)
{
    // The references are single letters so that each condition can be recognised by one character
    // of its tag. The And given with A has no effect, as nothing stands before A.
    FilterLines lines;
    lines.add(kCat, "A", "1", FilterComparison::Equal, FilterConnector::And);
    lines.add(kCat, "B", "1", FilterComparison::Equal, FilterConnector::And);
    lines.add(kCat, "C", "1", FilterComparison::Equal, FilterConnector::Or);
    lines.remove(GetParam().index);
    QStringList tags;
    // A condition's tag looks like "(A='1' )", so its second character is the reference; a
    // connector's tag is kept whole. Longer references would be cut to their first letter here.
    for (const FilterLine& line : lines.lines())
        tags << (line.tag.startsWith('(') ? line.tag.mid(1, 1) : line.tag);
    EXPECT_EQ(tags.join('|'), QString::fromLatin1(GetParam().left));
}

INSTANTIATE_TEST_SUITE_P(Lines, RemoveTest, ::testing::ValuesIn(kRemove),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(FilterLinesTest, LastConnectorAloneIsRemovedAlone)
{
    FilterLines lines = linesOf(2);
    lines.remove(2);
    lines.remove(1);  // now the trailing connector
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines.lines()[0].tag, QStringLiteral("({CLIENTI.CATEG}='0' )"));
}

TEST(FilterLinesTest, GroupingLinesTwoToFourOfFive)
{
    FilterLines lines = linesOf(3);  // 5 lines
    // This has to be a copy taken before grouping, since the loop compares each shifted line with
    // its earlier self at i - 1.
    const std::vector<FilterLine> before = lines.lines();
    ASSERT_TRUE(lines.group(1, 3));
    ASSERT_EQ(lines.count(), 7);
    EXPECT_EQ(lines.lines()[1].tag, QStringLiteral("("));
    EXPECT_EQ(lines.lines()[5].tag, QStringLiteral(")"));
    // Only the display text is indented, by four blanks. The tag stays as it was, so indentation
    // never reaches the formula.
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(lines.lines()[i].display, "    " + before[i - 1].display) << i;
        EXPECT_EQ(lines.lines()[i].tag, before[i - 1].tag) << i;
    }
    EXPECT_EQ(lines.lines()[0].display, before[0].display);
    EXPECT_EQ(lines.lines()[6].display, before[4].display);
}

// The first grouping turns three lines into five, with the old ones at 1 to 3; the second wraps
// exactly those. The first condition ends at index 2 and has been indented once by each grouping,
// hence eight blanks.
TEST(FilterLinesTest, NestedGroupsIndentTwice)
{
    FilterLines lines = linesOf(2);
    ASSERT_TRUE(lines.group(0, 2));
    ASSERT_TRUE(lines.group(1, 3));
    EXPECT_TRUE(lines.lines()[2].display.startsWith(QStringLiteral("        Categoria")));
    EXPECT_EQ(lines.FormulaCR_Filtro(),
              QStringLiteral(" (  (  ({CLIENTI.CATEG}='0' )  AND  ({CLIENTI.CATEG}='1' ) "
                             " )  ) "));
}

// The rejected ranges are a single line, no selection, and an end one past the last index, which
// is 2 here. A rejected call returns false and adds no parentheses.
TEST(FilterLinesTest, GroupingNeedsTwoLines)
{
    FilterLines lines = linesOf(2);
    EXPECT_FALSE(lines.group(1, 1));
    EXPECT_FALSE(lines.group(-1, -1));
    EXPECT_FALSE(lines.group(0, 3));
    EXPECT_EQ(lines.count(), 3);
}

struct QueryCase {
    const char* id;
    // The values stand in this order: reference, caption, table, field, code table, code field,
    // distinct. When the code table and its field are filled, the query reads and sorts by those
    // in place of the record's own table and field, as in the code_table case.
    clsTagGruppo entry;
    const char* sql;
};

const QueryCase kQueries[] = {
    {"own_table", {"{FORNIT.RAGSOC}", "Ditta", "FORNIT", "RAGSOC", "", "", false},
     "SELECT RAGSOC FROM FORNIT ORDER BY RAGSOC"},
    {"distinct_two_spaces", {"{CLIENTI.INSEGNA}", "Insegna", "CLIENTI", "INSEGNA", "", "", true},
     "SELECT  DISTINCT INSEGNA FROM CLIENTI ORDER BY INSEGNA"},
    {"code_table", {"{CLIENTI.CATEG}", "Cat", "CLIENTI", "CATEG", "CATEG", "CATEGORIA", false},
     "SELECT CATEGORIA FROM CATEG ORDER BY CATEGORIA"},
};

class QueryTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryTest, ValueQuery)
{
    // The text is compared exactly, including the two blanks before DISTINCT.
    EXPECT_EQ(QueryValoriFiltro(GetParam().entry), QString::fromLatin1(GetParam().sql));
}

INSTANTIATE_TEST_SUITE_P(Values, QueryTest, ::testing::ValuesIn(kQueries),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::common
