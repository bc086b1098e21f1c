// Values quoted into run-time criteria find exactly their own row and never change the
// statement around them.
#include "DatabaseTest.h"

#include "platform/db/JetLiteral.h"

namespace ordivo::db::test {
namespace {

// Checks literal quoting at two levels. Table cases compare the text made from a value with the
// expected notation, and pattern cases run escaped text through the matcher. The last suite then
// puts quoted names into search criteria on both backends, where a quoting slip shows up as the
// wrong row.
struct LiteralCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* id;
    QVariant value;
    const char* literal;
};

// Dates go month first, so 2 January 2025 is 01/02/2025, and a time of exactly midnight is
// dropped.
const LiteralCase kLiterals[] = {
    {"apostrophe", QString("L'Aquila"), "'L''Aquila'"},
    {"injection_stays_text", QString("x' OR '1'='1"), "'x'' OR ''1''=''1'"},
    {"double_quote", QString("a\"b"), "'a\"b'"},
    {"date", QDate(2024, 12, 31), "#12/31/2024#"},
    {"date_time", QDateTime(QDate(2025, 1, 2), QTime(13, 5, 9), Qt::UTC), "#01/02/2025 13:05:09#"},
    {"midnight_is_date", QDateTime(QDate(2025, 1, 2), QTime(0, 0), Qt::UTC), "#01/02/2025#"},
    {"decimal_point", 12.5, "12.5"},
    {"whole", 42, "42"},
    {"null", QVariant(), "Null"},
    {"bool", true, "True"},
};

class JetLiteralTest : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(JetLiteralTest, Notation) {
    EXPECT_EQ(jetLiteral(GetParam().value), GetParam().literal);
}

INSTANTIATE_TEST_SUITE_P(Values, JetLiteralTest, ::testing::ValuesIn(kLiterals),
                         [](const auto& info) { return std::string(info.param.id); });

// A pattern made of typed text matches that text and nothing its wildcards would.
TEST(JetLikeLiteral, TypedTextMatchesOnlyItself) {
    for (const char* typed : {"50%", "[A]", "a*b", "n?1", "#3", "[", "plain"}) {
        const QString text = QString::fromLatin1(typed);
        EXPECT_TRUE(jetLikeMatches(text, jetLikeLiteral(text))) << typed;
        // The star is added after escaping, so it stays a wildcard and takes up "coda".
        EXPECT_TRUE(jetLikeMatches(text + "coda", jetLikeLiteral(text) + '*')) << typed;
    }
    // With live wildcards each of these would match: the star takes "xx", the question mark "2",
    // the brackets "A".
    EXPECT_FALSE(jetLikeMatches("axxb", jetLikeLiteral("a*b")));
    EXPECT_FALSE(jetLikeMatches("n21", jetLikeLiteral("n?1")));
    EXPECT_FALSE(jetLikeMatches("A", jetLikeLiteral("[A]")));
}

class JetLiteralFindTest : public DatabaseTest {};

// The same cases on a server archive.
class JetLiteralFindBackendTest : public OnBackends<JetLiteralFindTest> {};

TEST_P(JetLiteralFindBackendTest, QuotedTextFindsOnlyItsRow) {
    makeClients();
    const QStringList names = {"L'Aquila", "x' OR '1'='1", "50% *sconto* #1", "Dell''Acqua"};
    for (int i = 0; i < names.size(); ++i) addClient(QString("C%1").arg(i), names[i]);
    Recordset rs = m_db.openRecordset("CLIENTI");
    for (int i = names.size() - 1; i >= 0; --i) {
        SCOPED_TRACE(names[i].toStdString());
        // Left undoubled, the apostrophes in names[1] would make the criterion true for every row,
        // and the search would stop at C0 instead of C1.
        ASSERT_TRUE(rs.findFirst("RAGSOC = " + jetText(names[i])));
        EXPECT_EQ(rs.value("CODICE").toString(), QString("C%1").arg(i));
    }
    EXPECT_FALSE(rs.findFirst("RAGSOC = " + jetText("x")));
}

INSTANTIATE_TEST_SUITE_P(Backends, JetLiteralFindBackendTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

}  // namespace
}  // namespace ordivo::db::test
