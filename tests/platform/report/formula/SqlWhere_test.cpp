// Selections translated to SQL pick the same rows of a real database as the evaluator does;
// what SQL would read differently is not translated.
#include "platform/report/formula/Formula.h"

#include "FormulaTestRecord.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace ordivo::report::formula;
namespace db = ordivo::db;
namespace vb = ordivo::vb;
using ordivo::test::TempFolder;

namespace {

// Checks that a selection formula translated to SQL picks the same rows as evaluating the formula
// row by row. One small table is written to a temporary database before the first case, and the
// cases then only read it. Each case runs its selection both ways and compares the results with a
// list of codes written by hand. A second table holds selections for which the translation must
// give no value, and one further test pins the exact SQL text for quoting and ranges.
struct SameRowsCase {
    const char* id;
    const char* selection;
    // Compared as one string, so the codes must be in CODICE order and joined by commas without
    // spaces.
    const char* rows;  // the codes both must select
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failure would not show the id as the parameter.
void PrintTo(const SameRowsCase& c, std::ostream* os) { *os << c.id; }

// Many expectations turn on a boundary or a null. "10 to_ 100" takes C5 at exactly 10 but leaves
// out C2 at 100. Adding 30 days to C1's 15 January gives 14 February, short of 1 March. C3 has a
// null PROV, so comparing it gives null and putting "not" before that still does not select it.
const SameRowsCase kSameRows[] = {
    {"text_equal_any_case", "{CLIENTI.PROV} = 'mi'", "C1,C2"},
    {"not_equal_skips_null", "{CLIENTI.PROV} <> 'MI'", "C4,C5"},
    {"not_of_null_comparison", "not ({CLIENTI.PROV} = 'MI')", "C4,C5"},
    {"isnull_or_empty", "ISNULL({CLIENTI.PROV}) OR {CLIENTI.PROV}=''", "C3,C4"},
    {"not_isnull_and", "NOT ISNULL({CLIENTI.PROV})  AND {CLIENTI.IMPORTO} > 10", "C1,C2"},
    {"date_range",
     "{CLIENTI.DATA_ULT} >= Date(2024,1,1) and {CLIENTI.DATA_ULT} <= Date (2024,3,31)", "C1,C2"},
    {"date_plus_days", "{CLIENTI.DATA_ULT} + 30 >= Date(2024,3,1)", "C2,C3"},
    {"in_list", "{CLIENTI.PROV} in ['MI', 'to']", "C1,C2,C5"},
    {"in_range_open_top", "{CLIENTI.IMPORTO} in 10 to_ 100", "C1,C5"},
    {"arithmetic", "{CLIENTI.IMPORTO} * 2 - 5 > 30", "C2"},
    {"upper_case_function", "ucase({CLIENTI.PROV})='MI'", "C1,C2"},
    {"abs_and_minus", "Abs(-{CLIENTI.IMPORTO}) < 50", "C1,C3,C5"},
    {"yes_no_field", "{CLIENTI.ATTIVO} = True", "C1,C3,C5"},
    {"apostrophe_in_text", "{CLIENTI.RAGSOC} = 'l''ape'", "C2"},
    {"current_date", "{CLIENTI.DATA_ULT} < CurrentDate", "C1,C5"},
};

class SqlWhereRows : public ::testing::TestWithParam<SameRowsCase> {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new TempFolder;
        // This handle is local to the setup; each case opens the file again under the same name.
        db::Database d = db::Database::create(s_folder->file(QStringLiteral("sel.db")));
        d.execute(QStringLiteral("CREATE TABLE CLIENTI (CODICE TEXT(10), RAGSOC TEXT(40), "
                                 "PROV TEXT(2), DATA_ULT DATETIME, IMPORTO DOUBLE, "
                                 "ATTIVO YESNO)"));
        const char* rows[] = {
            "'C1', 'Rossi', 'MI', #01/15/2024#, 12.5, True",
            "'C2', 'l''ape', 'mi', #03/31/2024#, 100, False",
            "'C3', 'Verdi', Null, #04/01/2024#, 8, True",
            "'C4', 'Bianchi', '', Null, Null, False",
            "'C5', 'Neri', 'TO', #12/31/2023#, 10, True",
        };
        // The INSERT names no columns, so the values must follow the column order of the CREATE
        // TABLE.
        for (const char* values : rows)
            d.execute(QStringLiteral("INSERT INTO CLIENTI VALUES (%1)").arg(QLatin1String(values)));
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }
    static inline TempFolder* s_folder = nullptr;
};

TEST_P(SqlWhereRows, SqlSelectsWhatTheEvaluatorSelects)
{
    // The pinned day is C2's own date, so "< CurrentDate" must leave C2 out. With the real date,
    // C2 and C3 would count as past as well.
    const vb::PinnedClock clock(QDateTime(QDate(2024, 3, 31), QTime(12, 0)));
    const Formula f = Formula::parse(QString::fromUtf8(GetParam().selection));
    const auto where = f.toSqlWhere();
    ASSERT_TRUE(where.has_value()) << GetParam().selection;

    db::Database d = db::Database::open(s_folder->file(QStringLiteral("sel.db")));
    QStringList bySql, byEvaluator;
    // The evaluator's side reads the whole table without a condition, so the database does none of
    // its filtering.
    db::Recordset all = d.openRecordset(QStringLiteral("SELECT * FROM CLIENTI ORDER BY CODICE"));
    for (; !all.eof(); all.moveNext()) {
        // A new record for each row keeps values of the previous row out; the keys must match the
        // names between braces in the selections.
        test::TestRecord record;
        for (const char* name : {"CODICE", "RAGSOC", "PROV", "DATA_ULT", "IMPORTO", "ATTIVO"})
            record.fields[QStringLiteral("CLIENTI.") + QLatin1String(name)] =
                vb::Variant::fromQVariant(all.value(QLatin1String(name)));
        if (f.selects(record)) byEvaluator << all.value(QStringLiteral("CODICE")).toString();
    }
    db::Recordset chosen = d.openRecordset(
        QStringLiteral("SELECT CODICE FROM CLIENTI WHERE %1 ORDER BY CODICE").arg(*where));
    for (; !chosen.eof(); chosen.moveNext()) bySql << chosen.value(0).toString();
    // The evaluator is held to the handwritten codes first, then SQL to the evaluator, so an error
    // shared by both still fails.
    EXPECT_EQ(byEvaluator.join(u','), QLatin1String(GetParam().rows));
    EXPECT_EQ(bySql, byEvaluator) << where->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formula, SqlWhereRows, ::testing::ValuesIn(kSameRows),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(SqlWhereText, FieldsAndLiteralsAreWrittenSafely)
{
    // The quote inside the text must come out doubled again, which keeps "; DROP TABLE X" within
    // the literal. The range "1 to 2" becomes two comparisons that include both ends.
    const auto where = Formula::parse(QStringLiteral(
                           "{CLIENTI.RAGSOC} = 'a''; DROP TABLE X' and {A.B} in 1 to 2"))
                           .toSqlWhere();
    ASSERT_TRUE(where.has_value());
    EXPECT_EQ(*where, QStringLiteral("(([CLIENTI].[RAGSOC] = 'a''; DROP TABLE X') AND "
                                     "([A].[B] >= 1 AND [A].[B] <= 2))"));
}

struct NoSqlCase {
    const char* id;
    const char* selection;
};

void PrintTo(const NoSqlCase& c, std::ostream* os) { *os << c.id; }

// Each selection must be left to the evaluator because of the construct its id names. A blank
// selection also gives no value, not an empty condition.
const NoSqlCase kNoSql[] = {
    {"formula_reference", "{@Diff_provv} <> 0"},
    {"ampersand_reads_null_as_empty", "{CLIENTI.PROV} & 'x' = 'x'"},
    {"round_halves_differ", "Round({CLIENTI.IMPORTO}, 1) = 12.5"},
    {"variables", "stringVar array M := ['A']; {CLIENTI.PROV} in M"},
    {"if_expression", "if {CLIENTI.IMPORTO} > 0 then true else false"},
    {"substring_in_text", "'M' in {CLIENTI.PROV}"},
    {"text_index", "{CLIENTI.PROV}[1] = 'M'"},
    {"parameter", "{CLIENTI.PROV} = {?Prov}"},
    {"blank", " "},
};

class SqlWhereNone : public ::testing::TestWithParam<NoSqlCase> {};

TEST_P(SqlWhereNone, StaysWithTheEvaluator)
{
    EXPECT_FALSE(Formula::parse(QString::fromUtf8(GetParam().selection)).toSqlWhere().has_value());
}

INSTANTIATE_TEST_SUITE_P(Formula, SqlWhereNone, ::testing::ValuesIn(kNoSql),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
