// Installing the functions: only when the archive's are older, twice without change, beside a
// domain and collation made before, and errors that carry the run time's number.
#include "PgSession.h"

#include "platform/db/internal/pg/functions/JetFunctionsScript.h"
#include "support/PgServer.h"

#include <gtest/gtest.h>

namespace ordivo::db::test {
namespace {

using internal::pg::installJetFunctions;
using internal::pg::jetFunctionsScript;
using internal::pg::jetFunctionsVersionQuery;
using internal::pg::kJetFunctionsVersion;

// Every function, aggregate, domain and collation the script owns, with identities, so a
// re-creation shows as a change.
QString catalogueSnapshot(PgSession& s)
{
    // Each object contributes its oid and its name, and each function also its body. A drop and
    // re-create gives a new oid even when the text is the same, and a replaced body shows through
    // prosrc. ORDER BY inside string_agg keeps the digest independent of the order in which the
    // server returns the rows.
    return s.scalar(QStringLiteral(
        "SELECT md5(string_agg(x, E'\\n' ORDER BY x)) FROM ("
        " SELECT p.oid::text || ' ' || p.oid::regprocedure::text || ' ' || p.prosrc AS x"
        " FROM pg_proc p WHERE p.proname LIKE 'jet%'"
        " UNION ALL SELECT oid::text || ' ' || typname FROM pg_type WHERE typname = 'jet_date'"
        " UNION ALL SELECT oid::text || ' ' || collname FROM pg_collation"
        " WHERE collname = 'ordivo_nocase') AS c"));
}

// gtest builds a new fixture object for each test, so what one test creates or installs is not
// carried into the next through these members.
class JetFunctionsInstall : public ::testing::Test {
protected:
    ordivo::test::PgDatabase m_database;
    // Declared after m_database because it needs that database's location, and because members are
    // destroyed in reverse order: the connection closes before the database object goes.
    PgSession m_session{m_database.location()};

    // scalar throws when no row comes back, so the version query has to answer even where nothing
    // is installed; the first test expects it to give 0 there.
    int storedVersion() { return m_session.scalar(jetFunctionsVersionQuery()).toInt(); }
    bool install()
    {
        // The stored version is read before each call, so a second install() sees what the first
        // one wrote. A failing script throws out of the callback through PgSession::run, and the
        // test fails there.
        return installJetFunctions(storedVersion(), [this](const QString& sql) { m_session.run(sql); });
    }
};

TEST_F(JetFunctionsInstall, RunsOnlyOnAnOlderArchiveAndTwiceChangesNothing)
{
    // The new database reports 0, which is older than kJetFunctionsVersion, so the next install()
    // has to run the script and return true.
    EXPECT_EQ(storedVersion(), 0);
    EXPECT_TRUE(install());
    EXPECT_EQ(storedVersion(), kJetFunctionsVersion);
    const QString first = catalogueSnapshot(m_session);

    EXPECT_FALSE(install());  // up to date: the script is not run
    // Runs the script directly, past the version check, so the script itself is shown to be
    // repeatable. An equal snapshot afterwards means that no oid and no function body changed.
    m_session.run(jetFunctionsScript());
    EXPECT_EQ(catalogueSnapshot(m_session), first);
    EXPECT_EQ(m_session.scalar(QStringLiteral("SELECT jet_left('abc'::text, 2)")), "ab");
}

TEST_F(JetFunctionsInstall, KeepsTheDomainAndCollationTheArchiveAlreadyHas)
{
    // The domain and the collation are already used by a table with a row in it, so the script
    // must work around them: dropping either would fail or take the columns with it. 45000 is the
    // day number of 15 March 2023.
    m_session.run(QStringLiteral(
        "CREATE DOMAIN jet_date AS double precision;"
        "CREATE COLLATION ordivo_nocase (provider = icu, locale = 'und-u-ks-level2',"
        " deterministic = false);"
        "CREATE TABLE righe (data jet_date, nome text COLLATE ordivo_nocase);"
        "INSERT INTO righe VALUES (45000, 'Rossi')"));
    EXPECT_TRUE(install());
    // Reads the old row through both types at once: jet_format has to take the jet_date column as
    // a date, giving 15/03/2023, and jet_ucase has to take the nome column with its collation,
    // giving ROSSI.
    EXPECT_EQ(m_session.scalar(QStringLiteral("SELECT jet_format(data, 'dd/mm/yyyy'::text) || "
                                              "jet_ucase(nome) FROM righe")),
              "15/03/2023ROSSI");
}

// Text of the case-blind collation reaches functions that search, match and fold text, which
// the server refuses on such text unless they take their own collation.
TEST_F(JetFunctionsInstall, FunctionsTakeCaseBlindText)
{
    install();
    m_session.run(QStringLiteral(
        "CREATE TABLE t (s text COLLATE ordivo_nocase);"
        "INSERT INTO t VALUES ('Città di Forlì, 12,5')"));
    struct Case {
        const char* expression;
        const char* expected;
    };
    // Positions count characters, not bytes: in 'Città di Forlì, 12,5' the F is character 10 and
    // the last comma is character 19. The first two rows differ in the compare argument: without
    // it 'forl' is not found although the column's collation ignores case, and with 1 it is found
    // at 10. In the last row the four rightmost characters are '12,5', which read with a decimal
    // comma give 12.5.
    const Case cases[] = {
        {"jet_instr(s, 'forl'::text)", "0"},
        {"jet_instr(1, s, 'forl'::text, 1)", "10"},
        {"jet_instrrev(s, ','::text)", "19"},
        {"jet_replace(s, 'ì'::text, 'i'::text)", "Città di Forli, 12,5"},
        {"jet_like(s, '*FORL?, ##*'::text)::text", "true"},
        {"jet_strcomp(s, 'città di forlì, 12,5'::text, 1)", "0"},
        {"jet_ucase(s)", "CITTÀ DI FORLÌ, 12,5"},
        {"jet_format(s, '>'::text)", "CITTÀ DI FORLÌ, 12,5"},
        {"jet_mid(s, 7, 2)", "di"},
        {"jet_isnumeric(s)", "0"},
        {"jet_isdate(s)", "0"},
        {"jet_val(s)", "0"},
        {"jet_asc(s)", "67"},
        {"jet_concat(s, 1.5::double precision)", "Città di Forlì, 12,51,5"},
        {"jet_cdbl(jet_right(s, 4))", "12.5"},
    };
    // A failed EXPECT_EQ lets the loop go on, so one run shows each expression that differs. A
    // server error is different: scalar throws and ends the test.
    for (const Case& c : cases)
        EXPECT_EQ(m_session.scalar(QStringLiteral("SELECT %1 FROM t").arg(
                      QString::fromUtf8(c.expression))),
                  QString::fromUtf8(c.expected))
            << c.expression;
}

TEST_F(JetFunctionsInstall, ErrorsCarryTheRunTimeNumber)
{
    install();
    struct Case {
        const char* expression;
        int number;
    };
    // Each expression must fail on the server with the number Visual Basic gives: 13 for text that
    // is no number, 6 for 40000, which is past the Integer limit of 32767, 94 for a Null where a
    // value is needed, 5 for a start position of 0 and 11 for a division by zero.
    const Case cases[] = {
        {"jet_cint('abc'::text)", 13},
        {"jet_cint(40000)", 6},
        {"jet_left(NULL::text, NULL::integer) IS NULL AND jet_left('a'::text, NULL::text) = ''", 94},
        {"jet_mid('abc'::text, 0)", 5},
        {"jet_intdiv(1, 0)", 11},
    };
    for (const Case& c : cases) {
        const PgAnswer answer = m_session.evaluate(QString::fromUtf8(c.expression));
        // evaluate fills sqlState and message only when there is no value, so the checks below
        // mean something only after this one. ASSERT leaves the test at the first expression that
        // wrongly succeeds.
        ASSERT_FALSE(answer.value.has_value()) << c.expression;
        EXPECT_EQ(internal::pg::runTimeErrorNumber(answer.sqlState), c.number) << c.expression;
        // The number travels twice, in the SQLSTATE and at the head of the message: for 13 the
        // message has to begin with "vb:13:".
        EXPECT_TRUE(answer.message.startsWith(QStringLiteral("vb:%1:").arg(c.number)))
            << answer.message.toStdString();
    }
    // 23505 is the server's own state for a unique violation, so it must give no run-time number.
    // JT450 shows the form that does: JT followed by the number in three digits.
    EXPECT_EQ(internal::pg::runTimeErrorNumber(QStringLiteral("23505")), std::nullopt);
    EXPECT_EQ(internal::pg::runTimeErrorNumber(QStringLiteral("JT450")), 450);
}

}  // namespace
}  // namespace ordivo::db::test
