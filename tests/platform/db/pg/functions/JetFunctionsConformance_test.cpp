// Every row of the conformance table gives on the server what the run time gives: the same
// value of the same kind, Null for Null, the same error number.
#include "FunctionOutcome.h"
#include "FunctionTable.h"
#include "PgSession.h"

#include "platform/db/internal/pg/functions/JetFunctionsScript.h"
#include "platform/vb/Builtins.h"
#include "support/PgServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace ordivo::db::test {
namespace {

// One test per group of rows, each row checked under its id: a test process per row would
// spend more on starting than on checking.
class JetFunctionsConformance : public ::testing::TestWithParam<FunctionGroup> {
protected:
    static void SetUpTestSuite()
    {
        s_session = std::make_unique<PgSession>(installedFunctionsDatabase());
    }
    static void TearDownTestSuite() { s_session.reset(); }
    static inline std::unique_ptr<PgSession> s_session;
};

TEST_P(JetFunctionsConformance, AgreesWithTheRunTime)
{
    for (const FunctionRow& row : GetParam().rows) {
        const QString call = serverCall(row);
        EXPECT_EQ(serverOutcome(s_session->evaluate(call)), runTimeOutcome(row))
            << row.id << ": " << call.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, JetFunctionsConformance, ::testing::ValuesIn(conformanceGroups()),
                         [](const auto& info) { return std::string(info.param.name); });

// Date, Now, Time and Timer read the server's clock: dates of the right kind, Now on Date's day.
TEST(JetFunctionsClock, GivesTheServerDayAndTime)
{
    PgSession session(installedFunctionsDatabase());
    EXPECT_EQ(session.scalar(QStringLiteral(
                  "SELECT pg_typeof(jet_date())::text || pg_typeof(jet_now())::text"
                  " || pg_typeof(jet_time())::text || pg_typeof(jet_timer())::text")),
              QStringLiteral("jet_datejet_datejet_datedouble precision"));
    EXPECT_EQ(session.scalar(QStringLiteral(
                  "SELECT jet_date() = (localtimestamp::date - date '1899-12-30')"
                  " AND jet_now() >= jet_date() AND jet_now() < jet_date() + 1"
                  " AND jet_time() >= 0 AND jet_time() < 1"
                  " AND jet_timer() BETWEEN 0 AND 86400")),
              QStringLiteral("t"));
}

// Every run-time function the embedded archive registers has its server form, so the table
// cannot silently miss one.
TEST(JetFunctionsCoverage, EveryRegisteredFunctionIsTabledAndInstalled)
{
    PgSession session(installedFunctionsDatabase());
    const QStringList volatileOnes = {QStringLiteral("Date"), QStringLiteral("Now"),
                                      QStringLiteral("Time"), QStringLiteral("Timer")};
    for (const vb::Builtin& b : vb::builtins()) {
        const QString name = QString::fromLatin1(b.name);
        const QString sql = QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = '%1'")
                                .arg(QStringLiteral("jet_") + name.toLower());
        EXPECT_NE(session.scalar(sql), QStringLiteral("0")) << b.name;
        if (volatileOnes.contains(name))
            continue;
        const bool tabled = std::any_of(conformanceRows().begin(), conformanceRows().end(),
                                        [&](const FunctionRow& r) { return name == r.function; });
        EXPECT_TRUE(tabled) << b.name << " has no row in the table";
    }
}

}  // namespace
}  // namespace ordivo::db::test
