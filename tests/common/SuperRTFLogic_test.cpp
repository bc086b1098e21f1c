// The editor control's logic: states, selection attributes, loading and saving files.
#include "common/SuperRTFLogic.h"

#include "SuperRTFTestFiles.h"
#include "support/TempFolder.h"

#include "platform/rtf/RtfReader.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

// The flags are, in order, the confirm key, the edit key, the other keys, whether the text can be
// changed, and the context menu.
struct VistaCase { const char* id; int stato; bool ok, edit, keys, editable, menu; };

// Just 0 and 1 have a meaning of their own. Other numbers, negative ones included, behave like 2:
// the text can be edited and neither state key is shown.
const VistaCase kViste[] = {
    {"editing", 0, true, false, true, true, true},
    {"viewing", 1, false, true, false, false, false},
    {"free_editing", 2, false, false, true, true, true},
    {"other_value", 7, false, false, true, true, true},
    {"negative", -1, false, false, true, true, true},
};

TEST(SuperRtfLogic, EachStateShowsItsKeys)
{
    for (const VistaCase& c : kViste) {
        SCOPED_TRACE(c.id);
        const SuperRtfVista v = vistaPerStato(c.stato);
        EXPECT_EQ(v.confermaVisibile, c.ok);
        EXPECT_EQ(v.modificaVisibile, c.edit);
        EXPECT_EQ(v.altriTastiAttivi, c.keys);
        EXPECT_EQ(v.modificabile, c.editable);
        EXPECT_EQ(v.menuContestuale, c.menu);
    }
}

struct SelectionCase {
    const char* id;
    const char* html;
    int start, end;  // end == start: the caret alone
    // An empty optional stands for a mixed selection, which is different from false, where no part
    // has the attribute. For the alignment it also covers a value outside left, centre and right.
    std::optional<bool> bold, italic, underline;
    std::optional<int> alignment;
};

// Positions count characters, and a paragraph end takes one. In the last case "uno", the break and
// "due" make 3 + 1 + 3 = 7, so 0 to 7 covers both paragraphs. In "mixed_alignment" position 5 lies
// one character into "due", so two alignments are touched.
const SelectionCase kSelections[] = {
    {"wholly_bold", "<b>grassetto</b> normale", 0, 9, true, false, false, kAllineaSinistra},
    {"mixed_bold", "<b>grassetto</b> normale", 5, 12, std::nullopt, false, false, kAllineaSinistra},
    {"caret_in_bold", "<b>grassetto</b> normale", 3, 3, true, false, false, kAllineaSinistra},
    {"italic_underline", "<i><u>tutto</u></i>", 0, 5, false, true, true, kAllineaSinistra},
    {"mixed_underline", "<u>a</u>b", 0, 2, false, false, std::nullopt, kAllineaSinistra},
    {"centre", "<p align=center>uno</p>", 0, 3, false, false, false, kAllineaCentro},
    {"right", "<p align=right>uno</p>", 1, 1, false, false, false, kAllineaDestra},
    {"mixed_alignment", "<p align=center>uno</p><p align=right>due</p>", 1, 5, false, false,
     false, std::nullopt},
    {"justified_is_none", "<p align=justify>uno</p>", 0, 3, false, false, false, std::nullopt},
    {"across_paragraphs_same", "<p><b>uno</b></p><p><b>due</b></p>", 0, 7, true, false, false,
     kAllineaSinistra},
};

TEST(SuperRtfLogic, SelectionAttributes)
{
    for (const SelectionCase& c : kSelections) {
        SCOPED_TRACE(c.id);
        QTextDocument document;
        document.setHtml(c.html);
        QTextCursor cursor(&document);
        // The first call moves caret and anchor together, and the second moves the caret alone.
        // With equal positions nothing is selected and the caret's own format is reported.
        cursor.setPosition(c.start);
        cursor.setPosition(c.end, QTextCursor::KeepAnchor);
        const StatoSelezione s = statoSelezione(cursor);
        EXPECT_EQ(s.grassetto, c.bold);
        EXPECT_EQ(s.corsivo, c.italic);
        EXPECT_EQ(s.sottolineato, c.underline);
        EXPECT_EQ(s.allineamento, c.alignment);
    }
}

TEST(SuperRtfLogic, OverwriteQuestionText)
{
    // The path stands between << and >> with a space on either side; the whole question is
    // compared to the character.
    EXPECT_EQ(domandaSovrascrivi("/tmp/a.rtf"), "Il file << /tmp/a.rtf >> gia' esiste.Sovrascriverlo ?");
}

class SuperRtfFiles : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        return writeTestFile(m_dir, name, bytes);
    }
    test::TempFolder m_dir;
};

TEST_F(SuperRtfFiles, LoadsRtfWithFormattingAndOtherFilesAsLegacyText)
{
    QTextDocument document;
    // The bold group has to end up as formatting and not as text, so both the plain text and the
    // weight of the first fragment are checked.
    caricaFileRtf(write("a.rtf", "{\\rtf1 {\\b Caro} cliente}"), document);
    EXPECT_EQ(document.toPlainText(), "Caro cliente");
    EXPECT_GE(QTextCursor(document.findBlockByNumber(0)).block().begin().fragment().charFormat()
                  .fontWeight(), QFont::Bold);
    // This file is taken byte by byte in the Windows code page: E0 is à and 80 is €. The braces
    // and \b stay visible as text, and CR LF becomes one line break.
    caricaFileRtf(write("a.txt", "citt\xE0 \x80 {\\b no}\r\nriga"), document);
    EXPECT_EQ(document.toPlainText(), QString::fromUtf16(u"città € {\\b no}\nriga"));
}

TEST_F(SuperRtfFiles, MissingFileIsAnErrorAndLeavesTheText)
{
    QTextDocument document("prima");
    try {
        caricaFileRtf(m_dir.file("manca.rtf"), document);
        ADD_FAILURE() << "loaded";
    } catch (const ordivo::Error& e) {
        // 53 is file not found. The old text must survive, so the document may not be emptied
        // before the file has been opened.
        EXPECT_EQ(e.number(), 53);
    }
    EXPECT_EQ(document.toPlainText(), "prima");
}

TEST_F(SuperRtfFiles, SavedFileIsRtfThatReadsBack)
{
    QTextDocument document;
    document.setHtml("<p align=center><b>Offerta</b> n. 12</p><p>città</p>");
    // The file already has content, so an append or a partial overwrite would show up when it is
    // read back.
    const QString path = write("old.rtf", "vecchio contenuto");
    salvaFileRtf(path, document);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument back;
    // Reading back with the RTF reader checks the meaning of the file, not its exact bytes, which
    // may vary.
    rtf::readRtf(file.readAll(), back);
    EXPECT_EQ(back.toPlainText(), QString::fromUtf16(u"Offerta n. 12\ncittà"));
    EXPECT_EQ(back.begin().blockFormat().alignment(), Qt::AlignHCenter);
}

TEST_F(SuperRtfFiles, SaveIntoAMissingFolderFails)
{
    QTextDocument document("x");
    try {
        salvaFileRtf(m_dir.file("manca/a.rtf"), document);
        ADD_FAILURE() << "saved";
    } catch (const ordivo::Error& e) {
        // A folder that does not exist is reported on saving as 75, a path or file access error,
        // and not as the 53 of loading.
        EXPECT_EQ(e.number(), 75);
    }
}

}  // namespace
}  // namespace ordivo::common
