// Calls as the translator writes them reach the overload that knows a date from a number:
// whole-number and decimal literals, Yes/No columns and typed texts beside a jet_date.
#include "PgSession.h"

#include "platform/db/internal/pg/functions/JetFunctionsScript.h"
#include "support/PgServer.h"

#include <gtest/gtest.h>

namespace ordivo::db::test {
namespace {

struct ResolutionCase {
    const char* id;
    const char* expression;  // over r: d jet_date 15/03/2023 12:00, i integer 7, b smallint -1
    const char* value;
    const char* type;
};

const ResolutionCase kCases[] = {
    {"integer_beside_date", "jet_left(d, 2)", "15", "text"},
    {"bigint_beside_date", "jet_left(d, 2::bigint)", "15", "text"},
    {"smallint_beside_date", "jet_right(d, 2::smallint)", "00", "text"},
    {"decimal_beside_date", "jet_mid(d, 4.0, 2)", "03", "text"},
    {"start_before_date", "jet_instr(1, d, '03'::text)", "4", "integer"},
    {"interval_and_week_start", "jet_datepart('w'::text, d, 2::smallint)", "3", "integer"},
    {"date_round_keeps_date", "jet_round(d, 1)", "45000.5", "jet_date"},
    {"date_plus_whole", "jet_add(d, 1)", "45001.5", "jet_date"},
    {"date_plus_decimal", "jet_add(d, 0.25)", "45000.75", "jet_date"},
    {"iif_decimal_condition_dates", "jet_iif(1.5, d, NULL::jet_date)", "45000.5", "jet_date"},
    {"iif_yes_no_condition", "jet_iif(b, 'Sì'::text, 'No'::text)", "Sì", "text"},
    {"iif_whole_and_double", "jet_iif(b, i, 2.5)", "7", "double precision"},
    {"nz_keeps_whole", "jet_nz(i, 0)", "7", "integer"},
    {"concat_text_and_date", "jet_concat('del '::text, d)", "del 15/03/2023 12:00:00", "text"},
    {"format_date_typed_pattern", "jet_format(d, ''::text)", "15/03/2023 12:00:00", "text"},
    {"vartype_yes_no", "jet_vartype(b)", "3", "integer"},
    {"int_keeps_whole", "jet_int(i)", "7", "integer"},
    {"cvar_keeps_date", "jet_cvar(d)", "45000.5", "jet_date"},
    {"null_literal_is_text", "jet_isnull(NULL)", "-1", "integer"},
};

TEST(JetFunctionsResolution, CallsReachTheOverloadOfTheirArgumentTypes)
{
    PgSession session(installedFunctionsDatabase());
    // the row lives in this session only, so parallel tests never meet
    session.run(QStringLiteral("CREATE TEMPORARY TABLE r (d jet_date, i integer, b smallint);"
                               "INSERT INTO r VALUES (45000.5, 7, -1)"));
    for (const ResolutionCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const PgAnswer answer = session.evaluate(
            QStringLiteral("(SELECT %1 FROM r)").arg(QString::fromUtf8(c.expression)));
        ASSERT_TRUE(answer.value.has_value()) << answer.message.toStdString();
        EXPECT_EQ(answer.value->text, QString::fromUtf8(c.value));
        EXPECT_EQ(answer.value->type, QString::fromUtf8(c.type));
    }
}

}  // namespace
}  // namespace ordivo::db::test
