// Field values put into RTF texts: escaped so they cannot change the text around them.
#include "platform/rtf/RtfEscape.h"

#include "RtfTestSupport.h"

#include <gtest/gtest.h>

namespace ordivo::rtf {
namespace {

// Checks the escaping of field values in two ways: against the exact RTF bytes, and by reading the
// escaped value back from a small document. Both tests run over the same table, so a new row must
// satisfy both.
struct EscapeCase {
    const char* id;
    const char16_t* value;
    const char* rtf;
};

const EscapeCase kEscapes[] = {
    {"plain", u"Rossi S.p.A.", "Rossi S.p.A."},
    {"empty", u"", ""},
    {"backslash_and_braces", u"a\\b{c}d", "a\\\\b\\{c\\}d"},
    {"control_word_lookalike", u"\\par}{\\rtf1", "\\\\par\\}\\{\\\\rtf1"},
    {"cp1252_letters", u"Città €", "Citt\\'e0 \\'80"},
    {"beyond_cp1252", u"ΩЖ", "\\u937?\\u1046?"},
    {"high_code_is_signed", u"\xF0B7", "\\u-3913?"},
    {"line_breaks", u"via Roma 1\r\n47100 Forlì\nIT\rfine", "via Roma 1\\line 47100 Forl\\'ec\\line IT\\line fine"},
    {"tab_then_letter", u"a\tb", "a\\tab b"},
    {"other_control_characters_dropped", u"a\x01\x1F" "b", "ab"},
    {"non_breaking", u"a\u00A0b", "a\\~b"},
};

class EscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, EscapesValue)
{
    const EscapeCase& c = GetParam();
    EXPECT_EQ(escapeRtf(QString::fromUtf16(c.value)), QByteArray(c.rtf));
}

TEST_P(EscapeTest, ValueReadsBackAsItself)
{
    const EscapeCase& c = GetParam();
    QString expected = QString::fromUtf16(c.value);
    // The pair \r\n goes first, or it would count as two breaks.
    expected.replace("\r\n", "\n").replace('\r', '\n').remove(QChar(1)).remove(QChar(0x1F));
    // The brackets reveal anything lost or added at either end of the value.
    const auto document = test::read("{\\rtf1\\ansi\\ansicpg1252 [" + escapeRtf(QString::fromUtf16(c.value)) + "]}");
    QString text = document->toRawText();
    text.replace(QChar(0x2028), u'\n');
    EXPECT_EQ(text, "[" + expected + "]");
}

INSTANTIATE_TEST_SUITE_P(Escape, EscapeTest, ::testing::ValuesIn(kEscapes),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::rtf
