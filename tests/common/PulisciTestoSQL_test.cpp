// Text cleaning before SQL, emptying a scratch table, free disk space.
#include "common/PulisciTestoSQL.h"

#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

struct CleanCase {
    const char* id;
    QString input;
    QString expected;
};

// An apostrophe, a CR LF pair or a double quote causes the text to be rebuilt. Rebuilding turns
// apostrophes into blanks and drops double quotes, line ends and NULs. Without such a trigger the
// text comes back untouched, so a lone line feed or NUL stays.
const CleanCase kClean[] = {
    {"apostrophe_becomes_blank", "l'ordine", "l ordine"},
    {"line_feed_alone_kept", "a\nb", "a\nb"},
    {"crlf_dropped", "a\r\nb", "ab"},
    {"double_quote_dropped", "15\" monitor", "15 monitor"},
    // Once rebuilt, line feeds and NULs go too.
    {"nul_and_lf_dropped_when_rebuilt", QString("a'b\nc") + QChar(0) + "d", "a bcd"},
    {"nul_kept_without_trigger", QString("a") + QChar(0) + "b", QString("a") + QChar(0) + "b"},
    {"plain_text_unchanged", "Rossi & figli", "Rossi & figli"},
    {"empty", "", ""},
};

class PulisciTestoSQLTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(PulisciTestoSQLTest, CleansText) {
    EXPECT_EQ(PulisciTestoSQL(vb::Variant(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PulisciTestoSQLTest, ::testing::ValuesIn(kClean),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(PulisciTestoSQL, NullAndNumbers) {
    EXPECT_EQ(PulisciTestoSQL(vb::Variant::null()), QString());
    // Numbers are turned into text with the Italian decimal comma, so 12.5 gives "12,5".
    EXPECT_EQ(PulisciTestoSQL(vb::Variant(12.5)), QStringLiteral("12,5"));
}

TEST(SvuotaTabella, EmptiesTheTableOfAnExistingFile) {
    test::TempFolder dir;
    const QString path = dir.file("stampe.db");
    {
        // The inner block closes this connection before SvuotaTabella opens the same file by its
        // path.
        db::Database database = db::Database::create(path);
        database.execute("CREATE TABLE TMP_STAMPA (CODICE TEXT(10))");
        database.execute("INSERT INTO TMP_STAMPA (CODICE) VALUES ('A')");
        database.execute("INSERT INTO TMP_STAMPA (CODICE) VALUES ('B')");
    }
    SvuotaTabella(path, "TMP_STAMPA");
    // A fresh connection reads what is really in the file after the call.
    db::Database database = db::Database::open(path);
    db::Recordset rs = database.openRecordset("SELECT Count(*) AS N FROM TMP_STAMPA");
    EXPECT_EQ(rs.value("N").toInt(), 0);
}

TEST(SvuotaTabella, MissingFileOrTableIsQuiet) {
    test::TempFolder dir;
    EXPECT_NO_THROW(SvuotaTabella(dir.file("nessuno.db"), "TMP_STAMPA"));
    const QString path = dir.file("vuoto.db");
    // Leaves a valid database without tables, so the second call meets a missing table and not a
    // missing file.
    db::Database::create(path).close();
    EXPECT_NO_THROW(SvuotaTabella(path, "TMP_STAMPA"));
}

TEST(SvuotaTabella, FileHeldExclusivelyIsQuiet) {
    test::TempFolder dir;
    const QString path = dir.file("stampe.db");
    {
        db::Database database = db::Database::create(path);
        database.execute("CREATE TABLE TMP_STAMPA (CODICE TEXT(10))");
        database.execute("INSERT INTO TMP_STAMPA (CODICE) VALUES ('A')");
    }
    // The exclusive hold keeps SvuotaTabella out of the file. The call swallows that failure, so a
    // caller that needs an empty table must check it: the row is still there.
    db::Database holder = db::Database::open(path, {.exclusive = true});
    EXPECT_NO_THROW(SvuotaTabella(path, "TMP_STAMPA"));
    // Counted through the holder, because its exclusive lock shuts out other connections.
    db::Recordset rs = holder.openRecordset("SELECT Count(*) AS N FROM TMP_STAMPA");
    EXPECT_EQ(rs.value("N").toInt(), 1);
}

TEST(RicavaSpazioDisco, ExistingFolderHasSpaceMissingOneNone) {
    test::TempFolder dir;
    EXPECT_GT(RicavaSpazioDisco(dir.path()), 0.0);
    // A missing folder gives 0 and raises no error, so 0 can mean either a full disk or a wrong
    // path.
    EXPECT_EQ(RicavaSpazioDisco(dir.file("manca/niente")), 0.0);
}

// Callers must add their own separator before a file name. An unknown folder number, here -1,
// gives an empty text.
TEST(RicavaCartellaSpeciale, LocalDataFolderHasNoTrailingSeparator) {
    const QString folder = RicavaCartellaSpeciale(kCartellaDatiLocali);
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_FALSE(folder.endsWith('/'));
    EXPECT_EQ(RicavaCartellaSpeciale(-1), QString());
}

}  // namespace
}  // namespace ordivo::common
