// The RTF reader: formatting, characters, paragraphs, structure, and input that is broken.
#include "RtfTestSupport.h"

#include "platform/rtf/RtfWriter.h"
#include "platform/vb/Error.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <random>

namespace ordivo::rtf {
namespace {

using test::blockWith;
using test::formatAt;
using test::read;

// Fonts 0 and 1 and colours 1 red, 2 green, 3 yellow for the cases below.
QByteArray withTables(const char* body)
{
    // The colour table opens with an empty entry before its first semicolon, which takes index 0
    // and makes red number 1. \deff0 gives Arial to text that names no font.
    return QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}"
                      "{\\f1\\froman\\fcharset0 Times New Roman;}}"
                      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;"
                      "\\red255\\green255\\blue0;}")
           + body + "}";
}

struct CharCase {
    const char* id;
    const char* body;  // the text "X" is what is looked at
    bool bold, italic, underline, strike;
    double points;
    // The first family of the run, or "" when the run must carry none.
    const char* family;
    const char* color;       // "" for the automatic colour
    const char* background;  // "" for none
};

const CharCase kChars[] = {
    {"plain_defaults", "X", false, false, false, false, 12, "Arial", "", ""},
    {"bold", "\\b X", true, false, false, false, 12, "Arial", "", ""},
    {"bold_off_by_zero", "\\b\\b0 X", false, false, false, false, 12, "Arial", "", ""},
    {"italic_underline_strike", "\\i\\ul\\strike X", false, true, true, true, 12, "Arial", "", ""},
    {"ulnone_ends_underline", "\\ul a\\ulnone X", false, false, false, false, 12, "Arial", "", ""},
    {"ulc_is_not_underline", "\\ulc1 X", false, false, false, false, 12, "Arial", "", ""},
    {"group_restores", "{\\b\\i a}X", false, false, false, false, 12, "Arial", "", ""},
    {"plain_resets", "\\b\\fs40\\cf1 a\\plain X", false, false, false, false, 12, "Arial", "", ""},
    {"size_in_half_points", "\\fs21 X", false, false, false, false, 10.5, "Arial", "", ""},
    {"font_from_table", "\\f1 X", false, false, false, false, 12, "Times New Roman", "", ""},
    {"unknown_font_keeps_none", "\\f9 X", false, false, false, false, 12, "", "", ""},
    {"colour", "\\cf2 X", false, false, false, false, 12, "Arial", "#008000", ""},
    {"colour_zero_is_auto", "\\cf1\\cf0 X", false, false, false, false, 12, "Arial", "", ""},
    {"colour_out_of_table", "\\cf77 X", false, false, false, false, 12, "Arial", "", ""},
    {"highlight", "\\highlight3 X", false, false, false, false, 12, "Arial", "", "#ffff00"},
    {"shading_as_highlight", "\\chcbpat1 X", false, false, false, false, 12, "Arial", "", "#ff0000"},
    {"huge_size_clamped", "\\fs99999999999 X", false, false, false, false, 1638, "Arial", "", ""},
};

class CharFormatTest : public ::testing::TestWithParam<CharCase> {};

TEST_P(CharFormatTest, ReadsRunFormatting)
{
    const CharCase& c = GetParam();
    const auto document = read(withTables(c.body));
    // Text placed before the run in the bodies is a lower-case "a", so "X" can only match the run
    // under test.
    const QTextCharFormat f = formatAt(*document, "X");
    EXPECT_EQ(f.fontWeight() >= QFont::Bold, c.bold);
    EXPECT_EQ(f.fontItalic(), c.italic);
    EXPECT_EQ(f.fontUnderline(), c.underline);
    EXPECT_EQ(f.fontStrikeOut(), c.strike);
    EXPECT_DOUBLE_EQ(f.fontPointSize(), c.points);
    // An unknown font leaves the family list empty, and first() must not be called on an empty
    // list.
    const QStringList families = f.fontFamilies().toStringList();
    EXPECT_EQ(families.isEmpty() ? QString() : families.first(), QString(c.family));
    // Automatic colour is expected as no brush at all. A reader that set black explicitly would
    // fail here, since name() would give "#000000" and not "".
    const bool hasColor = f.foreground().style() != Qt::NoBrush;
    EXPECT_EQ(hasColor ? f.foreground().color().name() : QString(), QString(c.color));
    const bool hasBackground = f.background().style() != Qt::NoBrush;
    EXPECT_EQ(hasBackground ? f.background().color().name() : QString(), QString(c.background));
}

INSTANTIATE_TEST_SUITE_P(Reader, CharFormatTest, ::testing::ValuesIn(kChars),
                         [](const auto& info) { return std::string(info.param.id); });

struct TextCase {
    const char* id;
    const char* rtf;
    const char16_t* text;
};

const TextCase kTexts[] = {
    {"hex_cp1252", "{\\rtf1\\ansi\\ansicpg1252 citt\\'e0 \\'80}", u"città €"},
    {"unicode_skips_fallback", "{\\rtf1\\ansi\\uc1 a\\u8364?b}", u"a€b"},
    {"unicode_fallback_hex_skipped", "{\\rtf1\\ansi a\\u8364\\'80b}", u"a€b"},
    {"uc2_skips_two", "{\\rtf1\\ansi\\uc2 a\\u937??b}", u"aΩb"},
    {"uc0_skips_nothing", "{\\rtf1\\ansi\\uc0 a\\u937 b}", u"aΩb"},
    {"negative_unicode", "{\\rtf1\\ansi\\uc1 \\u-3913?}", u"\xF0B7"},
    {"surrogate_pair", "{\\rtf1\\ansi\\uc1 \\u-10188?\\u-8930?}", u"\U0001D11E"},
    {"fallback_skip_ends_with_group", "{\\rtf1\\ansi\\uc3 {\\u937 a}bc}", u"Ωbc"},
    {"cp1250_font", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 Arial CE;}}\\f0 \\'b9\\'9a}", u"ąš"},
    {"cp1251_font", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Arial Cyr;}}\\f0 \\'c6}", u"Ж"},
    {"ansicpg1250_document", "{\\rtf1\\ansi\\ansicpg1250 \\'b9}", u"ą"},
    {"escaped_specials", "{\\rtf1 a\\\\b\\{c\\}}", u"a\\b{c}"},
    {"symbols", "{\\rtf1 a\\~b\\-c\\_d}", u"a\u00A0b\u00ADc\u2011d"},
    {"named_characters", "{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}",
     u"—–‘’“”•"},
    {"tab_and_line", "{\\rtf1 a\\tab b\\line c}", u"a\tb\u2028c"},
    {"space_after_word_eaten", "{\\rtf1 \\b a  b}", u"a  b"},
    {"source_line_breaks_ignored", "{\\rtf1 a\r\nb\nc}", u"abc"},
    {"hidden_text_dropped", "{\\rtf1 a{\\v secret}b}", u"ab"},
    {"field_shows_result", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt sito}}}", u"sito"},
    {"unknown_starred_group_skipped", "{\\rtf1 a{\\*\\foo b{c}d}e}", u"ae"},
    {"unknown_word_skipped", "{\\rtf1 a\\foo123 b}", u"ab"},
    {"known_groups_skipped",
     "{\\rtf1 {\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\header H}{\\footnote F}a}", u"a"},
    {"font_name_not_text", "{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1 Courier;}x}", u"x"},
};

class TextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTest, DecodesCharacters)
{
    const TextCase& c = GetParam();
    // Raw text is compared because toPlainText() turns non-breaking spaces into plain ones and
    // line separators into newlines, which would hide the difference.
    EXPECT_EQ(read(c.rtf)->toRawText(), QString::fromUtf16(c.text));
}

INSTANTIATE_TEST_SUITE_P(Reader, TextTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.id); });

struct ParaCase {
    const char* id;
    const char* words;
    Qt::Alignment alignment;
    double left, right, first, before, after;  // document units (twips / 15)
    // An int because QTextBlockFormat::lineHeightType() returns one.
    int lineType;
    double lineHeight;
};

// Twips are divided by 15: \li1440 gives 96 and \fi-360 gives -24. With \slmult1 the \sl value is
// a multiple of 240, so 360 means 150 percent. With \slmult0 it is a distance, and its sign picks
// the kind: 300 is at least 20 units, -300 is exactly 20.
const ParaCase kParas[] = {
    {"defaults", "", Qt::AlignLeft, 0, 0, 0, 0, 0, QTextBlockFormat::SingleHeight, 0},
    {"centre", "\\qc", Qt::AlignHCenter, 0, 0, 0, 0, 0, QTextBlockFormat::SingleHeight, 0},
    {"right", "\\qr", Qt::AlignRight, 0, 0, 0, 0, 0, QTextBlockFormat::SingleHeight, 0},
    {"justify", "\\qj", Qt::AlignJustify, 0, 0, 0, 0, 0, QTextBlockFormat::SingleHeight, 0},
    {"indents", "\\li1440\\ri720\\fi-360", Qt::AlignLeft, 96, 48, -24, 0, 0,
     QTextBlockFormat::SingleHeight, 0},
    {"spacing", "\\sb240\\sa120", Qt::AlignLeft, 0, 0, 0, 16, 8, QTextBlockFormat::SingleHeight, 0},
    {"line_multiple", "\\sl360\\slmult1", Qt::AlignLeft, 0, 0, 0, 0, 0,
     QTextBlockFormat::ProportionalHeight, 150},
    {"line_at_least", "\\sl300\\slmult0", Qt::AlignLeft, 0, 0, 0, 0, 0,
     QTextBlockFormat::MinimumHeight, 20},
    {"line_exact", "\\sl-300\\slmult0", Qt::AlignLeft, 0, 0, 0, 0, 0,
     QTextBlockFormat::FixedHeight, 20},
    {"pard_resets", "\\qc\\li720\\pard", Qt::AlignLeft, 0, 0, 0, 0, 0,
     QTextBlockFormat::SingleHeight, 0},
};

class ParagraphTest : public ::testing::TestWithParam<ParaCase> {};

TEST_P(ParagraphTest, ReadsParagraphFormatting)
{
    const ParaCase& c = GetParam();
    // The space before X ends the last control word and is consumed with it, so the paragraph text
    // is just "X".
    const auto document = read(QByteArray("{\\rtf1 \\pard") + c.words + " X\\par}");
    const QTextBlockFormat f = blockWith(*document, "X").blockFormat();
    // The alignment may carry vertical flags as well, so only the horizontal part is compared.
    EXPECT_EQ(f.alignment() & Qt::AlignHorizontal_Mask, c.alignment);
    EXPECT_DOUBLE_EQ(f.leftMargin(), c.left);
    EXPECT_DOUBLE_EQ(f.rightMargin(), c.right);
    EXPECT_DOUBLE_EQ(f.textIndent(), c.first);
    EXPECT_DOUBLE_EQ(f.topMargin(), c.before);
    EXPECT_DOUBLE_EQ(f.bottomMargin(), c.after);
    EXPECT_EQ(f.lineHeightType(), c.lineType);
    EXPECT_DOUBLE_EQ(f.lineHeight(), c.lineHeight);
}

INSTANTIATE_TEST_SUITE_P(Reader, ParagraphTest, ::testing::ValuesIn(kParas),
                         [](const auto& info) { return std::string(info.param.id); });

// Lists the text of each block in document order. Empty blocks are kept as empty strings, which
// lets the structure tests notice a paragraph too many or too few.
QStringList blockTexts(const QTextDocument& document)
{
    QStringList texts;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        texts << b.text();
    return texts;
}

// A mark ends a paragraph and does not open one. After "uno\par\par" the second mark ends an empty
// paragraph, which counts, but nothing is added after it. Text after the last mark still forms its
// own paragraph.
TEST(ReaderStructure, FinalParagraphMarkAddsNoEmptyParagraph)
{
    EXPECT_EQ(blockTexts(*read("{\\rtf1 uno\\par due\\par }")), QStringList({"uno", "due"}));
    EXPECT_EQ(blockTexts(*read("{\\rtf1 uno\\par\\par }")), QStringList({"uno", ""}));
    EXPECT_EQ(blockTexts(*read("{\\rtf1 uno\\par due}")), QStringList({"uno", "due"}));
}

TEST(ReaderStructure, ParagraphFormatIsTheOneAtItsMark)
{
    // The properties in force at \par belong to the paragraph it ends, as word processors do.
    const auto document = read("{\\rtf1 \\pard uno\\qc\\par\\pard due\\par}");
    // The \qc stands after the text "uno" and still centres it, because it is in force when \par
    // is reached. The \pard that follows keeps it from reaching "due".
    EXPECT_EQ(blockWith(*document, "uno").blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(blockWith(*document, "due").blockFormat().alignment(), Qt::AlignLeft);
}

// \tqr and \tqc set the kind of the \tx that follows them, and a \tx without such a word is a left
// tab. Positions convert like indents: 4320 / 15 = 288.
TEST(ReaderStructure, TabStopsKeepPositionAndKind)
{
    const auto document = read("{\\rtf1 \\pard\\tx1440\\tqr\\tx4320\\tqc\\tx5760 a\\tab b\\par}");
    const QList<QTextOption::Tab> tabs = blockWith(*document, "a").blockFormat().tabPositions();
    // The checks below index the list, so a wrong count has to stop the test here.
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_DOUBLE_EQ(tabs[0].position, 96);
    EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
    EXPECT_DOUBLE_EQ(tabs[1].position, 288);
    EXPECT_EQ(tabs[2].type, QTextOption::CenterTab);
}

TEST(ReaderStructure, PageBreaksStartTheNextParagraphOnANewPage)
{
    struct Case { const char* id; const char* rtf; };
    // A break can come between paragraphs, in the middle of one, or as a paragraph property. In
    // all three forms it must end up as a flag on the paragraph "due"; the one in the middle also
    // splits the paragraph in two.
    const Case cases[] = {
        {"page_between_paragraphs", "{\\rtf1 uno\\par\\page due\\par}"},
        {"page_inside_paragraph", "{\\rtf1 uno\\page due}"},
        {"page_break_before", "{\\rtf1 uno\\par\\pard\\pagebb due\\par}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto document = read(c.rtf);
        // The break must not leave an empty paragraph behind, as it would if \page were turned
        // into a block of its own.
        EXPECT_EQ(blockTexts(*document), QStringList({"uno", "due"}));
        // The policy is a set of flags, so the bit is tested and not the whole value.
        EXPECT_TRUE(blockWith(*document, "due").blockFormat().pageBreakPolicy()
                    & QTextFormat::PageBreak_AlwaysBefore);
        EXPECT_FALSE(blockWith(*document, "uno").blockFormat().pageBreakPolicy()
                     & QTextFormat::PageBreak_AlwaysBefore);
    }
}

TEST(ReaderStructure, SectionsStartPagesUnlessTheySayNot)
{
    // \sect ends the paragraph even without a \par before it, as after "uno", and adds no empty
    // one when a \par has just ended the text, as after "due". The third section names no break
    // kind and so takes the default, a new page.
    const auto document = read("{\\rtf1 \\sectd\\sbknone uno\\sect\\sectd\\sbknone due\\par"
                               "\\sect\\sectd tre\\sect\\sectd\\sbkpage quattro}");
    EXPECT_EQ(blockTexts(*document), QStringList({"uno", "due", "tre", "quattro"}));
    const auto breaks = [&](const char* text) {
        return bool(blockWith(*document, text).blockFormat().pageBreakPolicy()
                    & QTextFormat::PageBreak_AlwaysBefore);
    };
    EXPECT_FALSE(breaks("uno"));
    EXPECT_FALSE(breaks("due"));
    EXPECT_TRUE(breaks("tre"));
    EXPECT_TRUE(breaks("quattro"));
}

// A paragraph refers to a list through the override table: \ls1 leads to \listid7 and \ls2 to
// \listid8. List 7 has a bullet at its first level and lower-case letters at its second; list 8
// counts in decimal numbers.
const char kListTables[] =
    "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}"
    "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01.;}}\\listid7}"
    "{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid8}}"
    "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid8\\listoverridecount0\\ls2}}";

TEST(ReaderLists, ListTableParagraphsBecomeListsOfTheirKind)
{
    const auto document = read(QByteArray("{\\rtf1 ") + kListTables
                               + "\\pard{\\listtext\\'95\\tab}\\ls1 a\\par"
                                 "{\\listtext\\'95\\tab}\\ls1 b\\par"
                                 "\\pard\\ls1\\ilvl1 sub\\par"
                                 "\\pard\\ls2 uno\\par\\pard\\ls2 due\\par\\pard fine\\par}");
    EXPECT_EQ(document->toPlainText(), "a\nb\nsub\nuno\ndue\nfine");  // marker text not read
    const QTextList* bullets = blockWith(*document, "a").textList();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    // Only "a" and "b" are counted: the nested paragraph belongs to a list of its own.
    EXPECT_EQ(bullets->count(), 2);
    const QTextList* nested = blockWith(*document, "sub").textList();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->format().style(), QTextListFormat::ListLowerAlpha);
    // \ilvl counts from zero while Qt's list indent starts at one, so \ilvl1 becomes 2.
    EXPECT_EQ(nested->format().indent(), 2);
    const QTextList* numbers = blockWith(*document, "due").textList();
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
    // The text "2." shows that "uno" and "due" share one list, although each paragraph begins with
    // \pard and names \ls2 again.
    EXPECT_EQ(numbers->itemText(blockWith(*document, "due")), "2.");
    EXPECT_EQ(blockWith(*document, "fine").textList(), nullptr);
}

TEST(ReaderLists, OldStyleNumberingOfTheEditBox)
{
    // What the legacy rich-text box stored for bullets and numbers.
    const auto document = read(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
        "\\fi-720\\li720 uno\\par{\\pntext\\f1\\'B7\\tab}due\\par"
        "\\pard testo\\par"
        "\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta.}}\\fi-720\\li720 tre\\par"
        "{\\pntext 2.\\tab}quattro\\par}");
    // The markers in \pntext are fallback for readers without list support. If they were read as
    // text, each item would show its marker twice.
    EXPECT_EQ(document->toPlainText(), "uno\ndue\ntesto\ntre\nquattro");
    const QTextList* bullets = blockWith(*document, "uno").textList();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    // Comparing pointers proves it is the same list. "due" has no \pn group of its own and
    // continues the list because no \pard comes between.
    EXPECT_EQ(blockWith(*document, "due").textList(), bullets);
    EXPECT_EQ(blockWith(*document, "testo").textList(), nullptr);
    const QTextList* numbers = blockWith(*document, "quattro").textList();
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
    // Like "due", "quattro" has no \pn group; its number comes from its place in the list and not
    // from the "2." stored in \pntext.
    EXPECT_EQ(numbers->itemText(blockWith(*document, "quattro")), "2.");
}

TEST(ReaderTables, RowsAndCellsWithWidths)
{
    const auto document = read(
        "{\\rtf1 prima\\par"
        "\\trowd\\cellx1500\\cellx4500\\pard\\intbl Codice\\cell\\pard\\intbl Descrizione\\cell\\row"
        "\\trowd\\cellx1500\\cellx4500\\pard\\intbl A1\\cell\\pard\\intbl riga uno\\par riga due\\cell\\row"
        "\\pard dopo\\par}");
    // find() leaves the cursor on the match, so currentTable() gives the table around that text,
    // or null outside a table.
    QTextCursor cursor = document->find("Codice");
    QTextTable* table = cursor.currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    // Selects from the first to the last position of a cell. selectedText() separates paragraphs
    // with U+2029, which is turned into a newline so a cell with two paragraphs is easy to
    // compare.
    auto cellText = [&](int r, int c) {
        QTextCursor s = table->cellAt(r, c).firstCursorPosition();
        s.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return s.selectedText().replace(QChar::ParagraphSeparator, u'\n');
    };
    EXPECT_EQ(cellText(0, 0), "Codice");
    EXPECT_EQ(cellText(0, 1), "Descrizione");
    EXPECT_EQ(cellText(1, 0), "A1");
    EXPECT_EQ(cellText(1, 1), "riga uno\nriga due");
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // \cellx gives the right edge of a cell, not its width. The first column is 1500 / 15 = 100
    // and the second (4500 - 1500) / 15 = 200.
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 100);
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 200);
    EXPECT_EQ(blockWith(*document, "prima").next().text(), "Codice");  // no empty paragraph
    // The \pard after the last row drops \intbl, and that is what brings the text out of the
    // table.
    EXPECT_EQ(document->find("dopo").currentTable(), nullptr);
}

TEST(ReaderTables, RowMarkInsideAGroupAsWordWritesIt)
{
    // Word repeats the row definition in a group that ends the row.
    const auto document = read(
        "{\\rtf1 \\trowd\\cellx4788\\cellx9576\\pard\\plain\\intbl {A\\cell }{B\\cell }"
        "\\pard\\plain\\intbl {\\trowd\\cellx4788\\cellx9576\\row }"
        "\\trowd\\cellx4788\\cellx9576\\pard\\plain\\intbl {C\\cell }{D\\cell }"
        "\\pard\\plain\\intbl {\\trowd\\cellx4788\\cellx9576\\row }\\pard\\plain fine\\par}");
    // The cells are filled before the group that holds \row opens, so the row being built must not
    // be lost or restarted when groups open and close. A repeated \trowd must not start a second
    // table either.
    QTextTable* table = document->find("A").currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    // "D" in the second row and second column shows that the repeated definitions added no cells.
    EXPECT_EQ(table->cellAt(document->find("D")).row(), 1);
    EXPECT_EQ(table->cellAt(document->find("D")).column(), 1);
    EXPECT_EQ(document->find("fine").currentTable(), nullptr);
}

TEST(ReaderTables, EmptyCellsKeepTheirPlace)
{
    const auto document = read(
        "{\\rtf1 \\trowd\\cellx1000\\cellx2000\\cellx3000"
        "\\pard\\intbl\\cell\\pard\\intbl\\cell\\pard\\intbl terza\\cell\\row}");
    QTextTable* table = document->find("terza").currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 3);
    // After find() the cursor stands at the end of the match, five characters past the start of
    // the cell for "terza". Were the empty cells dropped, the text would sit in the first column.
    EXPECT_EQ(document->find("terza").position(),
              table->cellAt(0, 2).firstCursorPosition().position() + 5);
}

// Encodes a small blue picture in the given format and returns it as hex digits, the form in which
// \pict holds its data. The 8 by 4 pixels match \picw8 and \pich4 in the test below.
QByteArray imageHex(const char* format)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray data;
    QBuffer buffer(&data);
    // The buffer has to be open for writing before the image is saved to it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data.toHex();
}

TEST(ReaderPictures, PngAndJpegBecomeImagesOfTheirGoalSize)
{
    struct Case { const char* id; const char* blip; const char* format; };
    const Case cases[] = {{"png", "\\pngblip", "PNG"}, {"jpeg", "\\jpegblip", "JPEG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Only the horizontal scale is given, so the height must stay at its full goal size.
        const auto document = read("{\\rtf1 a{\\pict" + QByteArray(c.blip)
                                   + "\\picw8\\pich4\\picwgoal1500\\pichgoal600\\picscalex50 "
                                   + imageHex(c.format) + "}b}");
        // In the text an image is a single object replacement character, here between "a" and "b".
        EXPECT_EQ(document->toPlainText(), QString("a") + QChar::ObjectReplacementCharacter + "b");
        const QTextCharFormat f = formatAt(*document, "a");
        QTextCursor at(document.get());
        // charFormat() describes the character before the cursor. The image occupies position 1,
        // so the cursor has to stand at 2.
        at.setPosition(2);
        const QTextImageFormat image = at.charFormat().toImageFormat();
        ASSERT_TRUE(image.isValid());
        EXPECT_DOUBLE_EQ(image.width(), 50);  // 1500 twips at 50 %
        // 600 / 15 = 40, with no scale applied.
        EXPECT_DOUBLE_EQ(image.height(), 40);
        // The document stores the picture in its original pixels, and the size on the page is held
        // by the format alone.
        const QImage stored = qvariant_cast<QImage>(
            document->resource(QTextDocument::ImageResource, QUrl(image.name())));
        EXPECT_EQ(stored.size(), QSize(8, 4));
    }
}

TEST(ReaderPictures, PicturesWeCannotShowAreLeftOut)
{
    // In each case the picture disappears and the text on both sides joins up, with no placeholder
    // character. The first is a metafile and the second has data that is not hex.
    EXPECT_EQ(read("{\\rtf1 a{\\pict\\wmetafile8 0100090000}b}")->toPlainText(), "ab");
    EXPECT_EQ(read("{\\rtf1 a{\\pict\\pngblip 00zz11}b}")->toPlainText(), "ab");
    // This PNG is valid and would be shown elsewhere. It is left out because \nonshppict marks a
    // duplicate for older readers, and showing it would repeat a picture.
    EXPECT_EQ(read("{\\rtf1 a{\\nonshppict{\\pict\\pngblip " + imageHex("PNG") + "}}b}")
                  ->toPlainText(), "ab");
}

// Broken input: every case must end, not crash, and leave what can be read.
struct BrokenCase {
    const char* id;
    // A byte array and not a C string, because one case contains a NUL and others are built by
    // repetition.
    QByteArray rtf;
    const char* text;
};

QByteArray nested(int depth)
{
    // The depth counts the braces inside the outer group, so depth 2 gives "{\rtf1 a{{b}}c}".
    return "{\\rtf1 a" + QByteArray(depth, '{') + "b" + QByteArray(depth, '}') + "c}";
}

const BrokenCase kBroken[] = {
    {"missing_closing_braces", "{\\rtf1 uno\\par {\\b due", "uno\ndue"},
    {"extra_closing_braces", "{\\rtf1 a}}}}b", "a"},
    {"closing_brace_first_in_body", "{\\rtf1 }a", ""},
    {"truncated_in_control_word", "{\\rtf1 ab\\b", "ab"},
    {"truncated_after_backslash", "{\\rtf1 ab\\", "ab"},
    {"truncated_hex", "{\\rtf1 a\\'4", "a\x04"},
    {"hex_without_digits", "{\\rtf1 a\\'zz", "azz"},
    {"huge_parameter", "{\\rtf1 \\li999999999999999999999 \\fs-99999999999 a}", "a"},
    {"huge_unicode", "{\\rtf1 \\u99999999 a}", "\xEF\xBF\xBD"},
    {"bin_beyond_end", "{\\rtf1 a{\\pict\\bin999999999 xyz", "a"},
    {"bin_negative", "{\\rtf1 a\\bin-5 b}", "ab"},
    {"very_long_word", "{\\rtf1 \\" + QByteArray(100000, 'x') + " a}", "a"},
    {"very_long_number", "{\\rtf1 \\fs" + QByteArray(100000, '9') + " a}", "a"},
    {"deep_nesting", nested(200000), "abc"},
    {"unbalanced_deep_nesting", "{\\rtf1 a" + QByteArray(300000, '{') + "b", "ab"},
    {"nul_bytes", QByteArray("{\\rtf1 a\0b}", 10), "ab"},
    {"cell_without_table_row", "{\\rtf1 \\cell\\row a\\cell b}", "\na\nb"},
    {"row_without_cells", "{\\rtf1 \\row\\row a}", "a"},
    {"list_override_unknown", "{\\rtf1 \\pard\\ls99\\ilvl999 a\\par}", "a"},
    {"colour_table_without_semicolons", "{\\rtf1{\\colortbl\\red300\\green-5}\\cf1 a}", "a"},
    {"font_table_unterminated", "{\\rtf1{\\fonttbl{\\f0 Arial", ""},
    {"uc_huge", "{\\rtf1 \\uc999999 \\u937 abc}", "\xCE\xA9"},
};

class BrokenInputTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenInputTest, GivesAReadableDocument)
{
    const BrokenCase& c = GetParam();
    QTextDocument document;
    // A throw ends the case here, because the text left in the document would then say nothing.
    ASSERT_NO_THROW(readRtf(c.rtf, document));
    EXPECT_EQ(document.toPlainText(), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Reader, BrokenInputTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ReaderErrors, TextThatIsNotRtfIsRefusedAndLeavesTheDocument)
{
    // The inputs are nothing at all, plain text, a group whose first word is not \rtf, and only
    // white space.
    for (const QByteArray& input : {QByteArray(), QByteArray("testo semplice"),
                                    QByteArray("{\\rtx1 a}"), QByteArray("  \r\n")}) {
        SCOPED_TRACE(input.constData());
        // The document starts with text, so the last check catches a reader that clears it before
        // finding out that the input is not RTF.
        QTextDocument document("prima");
        try {
            readRtf(input, document);
            // Reached only when readRtf() returns normally, which is the failure.
            ADD_FAILURE() << "no error";
        } catch (const ordivo::Error& e) {
            EXPECT_EQ(e.number(), err::InvalidFileFormat);
        }
        EXPECT_EQ(document.toPlainText(), "prima");
    }
    // White space before the opening brace is accepted, though white space alone is refused above.
    EXPECT_TRUE(isRtf("\r\n {\\rtf1 a}"));
}

TEST(ReaderErrors, RtfHeldAsTextKeepsItsCharacters)
{
    QTextDocument document;
    // Characters beyond the 8-bit range, as a text field can hold them, come through whole.
    readRtfText(QString::fromUtf16(u"{\\rtf1\\ansi città Ω \\'80}"), document);
    // The escape \'80 still goes through the code page and becomes the euro sign, next to letters
    // that were never bytes.
    EXPECT_EQ(document.toPlainText(), QString::fromUtf16(u"città Ω €"));
}

}  // namespace
}  // namespace ordivo::rtf

namespace ordivo::rtf {
namespace {

// Returns an empty array when the file cannot be opened. Callers must assert that it is not empty,
// or the truncation loop would run no rounds and pass.
QByteArray letterFixture()
{
    QFile file(QStringLiteral(ORDIVO_RTF_TEST_DATA "/libreoffice-letter.rtf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ReaderFuzz, EveryTruncationOfARealFileReads)
{
    const QByteArray full = letterFixture();
    ASSERT_FALSE(full.isEmpty());
    // Starting at 5 keeps the opening "{\rtf", without which the input would be refused as not RTF
    // and the test would fail. The step of 37 samples the cuts to keep the run short while still
    // landing at varied points inside words and groups.
    for (qsizetype length = 5; length < full.size(); length += 37) {
        QTextDocument document;
        ASSERT_NO_THROW(readRtf(full.left(length), document)) << length;
    }
}

TEST(ReaderFuzz, DamagedBytesNeverBreakTheReader)
{
    // A fixed seed: the same damage on every run and every machine.
    const QByteArray full = letterFixture();
    ASSERT_FALSE(full.isEmpty());
    std::mt19937 random(20261217);
    // Mostly characters that carry meaning in RTF: braces and backslash change the structure,
    // while digits, minus, space and letters change or end control words. NUL and 0xFF add bytes
    // unusual in such a file.
    const char specials[] = {'{', '}', '\\', '\'', '0', '9', '-', ' ', '\0', '\xFF', 'u', 'b'};
    for (int round = 0; round < 300; ++round) {
        // Each round starts from the whole file, so damage does not build up from one round to the
        // next.
        QByteArray damaged = full;
        for (int hit = 0; hit < 8; ++hit) {
            // Offsets begin after the first five bytes, so the signature survives and the reader
            // goes on to the damaged part.
            const auto at = static_cast<qsizetype>(5 + random() % (damaged.size() - 5));
            damaged[at] = specials[random() % sizeof(specials)];
        }
        QTextDocument document;
        ASSERT_NO_THROW(readRtf(damaged, document)) << round;
        writeRtf(document);  // what was read can always be written back
    }
}

TEST(ReaderFuzz, RandomMixesOfControlWordsRead)
{
    // Words that change the reader's state the most, in random order, nesting and balance.
    const char* const pieces[] = {
        "{", "}", "{", "}", "\\par ", "\\cell ", "\\row ", "\\intbl ", "\\trowd ",
        "\\cellx1000 ", "\\cellx-5 ", "{\\pict\\pngblip ", "89504e470d0a", "\\ls1 ",
        "\\ilvl3 ", "{\\*\\pn\\pnlvlblt}", "\\*", "\\u-5?", "\\'e0", "\\bin3 ",
        "\\page ", "\\sect ", "\\sbknone ", "\\pard ", "\\plain ", "{\\fonttbl ",
        "{\\colortbl ", ";", "\\f1 ", "\\cf2 ", "\\highlight1 ", "testo ", "\\tab ",
        "{\\*\\listtable ", "{\\list ", "{\\listlevel ", "\\levelnfc0 ", "\\listid1 ",
        "{\\*\\listoverridetable ", "{\\listoverride ", "\\uc0 ", "\\uc9 ", "\\fs99999 ",
        "\\tx720 ", "\\tqr ", "\\qc ", "\\sl-300 ", "\\line ", "\\v ", "\\\\", "\\{",
        "{\\field{\\*\\fldinst x}{\\fldrslt ", "\\itap0 ", "\\nestcell ", "\\nestrow "};
    std::mt19937 random(17122026);
    for (int round = 0; round < 400; ++round) {
        QByteArray rtf = "{\\rtf1 ";
        // Between 1 and 300 pieces. The outer group is closed only if the mix happens to contain
        // enough closing braces.
        const int count = 1 + static_cast<int>(random() % 300);
        for (int i = 0; i < count; ++i)
            rtf += pieces[random() % std::size(pieces)];
        QTextDocument document;
        ASSERT_NO_THROW(readRtf(rtf, document)) << rtf.constData();
        QTextDocument again;
        // Whatever document the mix produced, writing it must give RTF that the reader accepts.
        ASSERT_NO_THROW(readRtf(writeRtf(document), again)) << rtf.constData();
        // Only the text has to survive the round trip. Formatting is not compared, and the message
        // carries the whole input so a failing mix can be replayed alone.
        EXPECT_EQ(again.toPlainText(), document.toPlainText()) << rtf.constData();
    }
}

}  // namespace
}  // namespace ordivo::rtf

namespace ordivo::rtf {
namespace {

TEST(ReaderLegacy, TextStoredByTheOldEditBox)
{
    // The shape of what the legacy rich-text box wrote into the memo fields.
    const auto document = read(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "\\viewkind4\\uc1\\pard\\f0\\fs20 Gentile \\b cliente\\b0 ,\\par\r\n"
        "\\cf1 l'offerta \\'e8 valida\\cf0\\par\r\n\\pard\\qc\\i Cordiali saluti\\i0\\par\r\n}\r\n");
    // The \r\n after each \par is only a line break in the source and adds nothing, and the last
    // \par leaves no empty paragraph. The apostrophe in "l'offerta" is plain text, unlike the \'e8
    // that becomes "è".
    EXPECT_EQ(document->toPlainText(), QString::fromUtf16(u"Gentile cliente,\nl'offerta è valida\n"
                                                          u"Cordiali saluti"));
    EXPECT_GE(test::formatAt(*document, "cliente").fontWeight(), QFont::Bold);
    // The comma directly follows \b0, so bold must end exactly there and not at the end of the
    // paragraph.
    EXPECT_LT(test::formatAt(*document, ",").fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(test::formatAt(*document, "Gentile").fontPointSize(), 10);
    EXPECT_EQ(test::formatAt(*document, "offerta").foreground().color(), QColor(255, 0, 0));
    // \cf0 returns to the automatic colour, which is an unset brush. The red must not carry over
    // into this paragraph.
    EXPECT_EQ(test::formatAt(*document, "Cordiali").foreground().style(), Qt::NoBrush);
    EXPECT_TRUE(test::formatAt(*document, "Cordiali").fontItalic());
    // \pard clears paragraph properties before \qc, and \i after them is a character property;
    // both must reach the same line.
    EXPECT_EQ(test::blockWith(*document, "Cordiali").blockFormat().alignment(), Qt::AlignHCenter);
}

}  // namespace
}  // namespace ordivo::rtf
