// Splitting user script files into description and code, and reading their text.
#include "platform/script/ScriptError.h"
#include "platform/script/ScriptFile.h"

#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::script {
namespace {

// Checks splitScriptFile on text in memory and readScriptFile on real files, through tables of
// cases that GoogleTest runs one by one. The split cases fix an uneven layout: a description line
// is kept with \r\n in front of it, a code line with a lone \r, and the first marker line goes to
// neither part. The read cases write raw bytes to a temporary file, so the choice of encoding
// rests with readScriptFile. The last test expects a ScriptError for a path that does not exist.
struct SplitCase {
    const char* id;
    const char* file;
    const char* description;
    const char* code;
    bool hasMarker;
};

// GoogleTest finds this overload through the argument's namespace; without it a failing case would
// be shown as raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.id; }

class ScriptFileSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ScriptFileSplit, GivesDescriptionAndCode)
{
    const SplitCase& c = GetParam();
    const ScriptFileParts parts = splitScriptFile(QString::fromUtf8(c.file));
    EXPECT_EQ(parts.description.toStdString(), c.description);
    EXPECT_EQ(parts.code.toStdString(), c.code);
    EXPECT_EQ(parts.hasMarker, c.hasMarker);
}

// Breaks go before a line, not after it, so the file's last break adds nothing. Empty lines still
// count: a break, the marker, a break, an empty line and x give \r\n as description and \r\rx as
// code. A marker must fill its line exactly, in spaces and case.
const SplitCase kSplit[] = {
    {"marker_on_first_line", "[INIZIO CODICE]\r\nSub Main()\r\nEnd Sub\r\n", "",
     "\rSub Main()\rEnd Sub", true},
    {"two_description_lines", "A\r\nB\r\n[INIZIO CODICE]\r\nx = 1\r\n", "\r\nA\r\nB", "\rx = 1",
     true},
    {"no_marker_all_description", "A\r\nx = 1\r\n", "\r\nA\r\nx = 1", "", false},
    {"marker_with_trailing_spaces_is_not_one", "A\r\n[INIZIO CODICE]  \r\nx = 1",
     "\r\nA\r\n[INIZIO CODICE]  \r\nx = 1", "", false},
    {"marker_with_leading_space_is_not_one", " [INIZIO CODICE]\r\nx", "\r\n [INIZIO CODICE]\r\nx",
     "", false},
    {"marker_in_other_case_is_not_one", "[inizio codice]\r\nx", "\r\n[inizio codice]\r\nx", "",
     false},
    {"later_marker_is_code", "[INIZIO CODICE]\r\nx = 1\r\n[INIZIO CODICE]\r\n", "",
     "\rx = 1\r[INIZIO CODICE]", true},
    {"empty_lines_kept_on_both_sides", "\r\n[INIZIO CODICE]\r\n\r\nx", "\r\n", "\r\rx", true},
    {"last_line_without_break", "D\r\n[INIZIO CODICE]\r\nx = 1", "\r\nD", "\rx = 1", true},
    {"linux_line_breaks", "D\n[INIZIO CODICE]\nx = 1\n", "\r\nD", "\rx = 1", true},
    {"empty_file", "", "", "", false},
};
INSTANTIATE_TEST_SUITE_P(Layout, ScriptFileSplit, ::testing::ValuesIn(kSplit),
                         [](const auto& info) { return std::string(info.param.id); });

struct ReadCase {
    const char* id;
    QByteArray bytes;
    const char* text;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.id; }

class ScriptFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ScriptFileRead, DecodesTheFile)
{
    ordivo::test::TempFolder dir;
    QFile f(dir.file(QStringLiteral("s.vbs")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().bytes);
    f.close();
    EXPECT_EQ(readScriptFile(f.fileName()).toStdString(), GetParam().text);
}

// Byte E0 followed by a space is not valid UTF-8, so the first case can only be read with the
// legacy code page.
const ReadCase kRead[] = {
    {"legacy_code_page", QByteArray("Citt\xE0 \x80", 7), "Città €"},
    {"utf8", QByteArray("Citt\xC3\xA0 \xE2\x82\xAC"), "Città €"},
    {"utf8_mark_dropped", QByteArray("\xEF\xBB\xBFx = 1"), "x = 1"},
};
INSTANTIATE_TEST_SUITE_P(Encoding, ScriptFileRead, ::testing::ValuesIn(kRead),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ScriptFileReadMissing, IsFileNotFound)
{
    ordivo::test::TempFolder dir;
    try {
        readScriptFile(dir.file(QStringLiteral("none.vbs")));
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
    }
}

}  // namespace
}  // namespace ordivo::script
