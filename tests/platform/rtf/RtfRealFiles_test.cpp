// Files written by a real word processor. libreoffice-letter.rtf was made by LibreOffice Writer
// from libreoffice-letter.html (converted to .odt, then to .rtf); tests never run it.
#include "RtfTestSupport.h"

#include <QFile>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

namespace ordivo::rtf {
namespace {

using test::blockWith;
using test::formatAt;

// Reads a letter saved by LibreOffice and checks that text, formats, lists, table and picture
// arrive in the document. The fixture reads the file into a fresh document for each test, so no
// test sees another's state. The tests find a place by a word, through formatAt, blockWith or
// find, and these take the first match, so a search word must not occur earlier in the letter.
class LibreOfficeLetter : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile file(QStringLiteral(ORDIVO_RTF_TEST_DATA "/libreoffice-letter.rtf"));
        // If the file can't be opened, this fatal assertion ends SetUp and GoogleTest skips the
        // test body.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        readRtf(file.readAll(), m_document);
    }
    QTextDocument m_document;
};

TEST_F(LibreOfficeLetter, TextAndCharactersOfEveryCodePage)
{
    const QString text = m_document.toPlainText();
    EXPECT_TRUE(text.startsWith("Spett.le Ditta Rossi\nTesto grassetto, corsivo, sottolineato, "
                                "barrato, blu e evidenziato.\n"));
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"Città: Forlì – prezzo 12,50 € – Ωμέγα Жук")));
    EXPECT_FALSE(text.contains("Normal"));     // the style sheet is not text
    EXPECT_FALSE(text.contains("LibreOffice"));  // nor the generator
    // This works only while the letter itself has no question mark; a real one would look like a
    // leftover fallback.
    EXPECT_FALSE(text.contains('?'));           // nor the \u fallbacks
}

TEST_F(LibreOfficeLetter, RunFormatting)
{
    EXPECT_GE(formatAt(m_document, "grassetto").fontWeight(), QFont::Bold);
    // formatAt gives an empty format for a word it can't find, and that would pass here too; the
    // family and size checks on the same word below would then fail.
    EXPECT_LT(formatAt(m_document, "Testo").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(m_document, "corsivo").fontItalic());
    EXPECT_TRUE(formatAt(m_document, "sottolineato").fontUnderline());
    EXPECT_TRUE(formatAt(m_document, "barrato").fontStrikeOut());
    EXPECT_EQ(formatAt(m_document, "blu").foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(formatAt(m_document, "evidenziato").background().color(), QColor(255, 255, 0));
    EXPECT_EQ(formatAt(m_document, "Testo").fontFamilies().toStringList(),
              QStringList({"DejaVu Serif"}));
    EXPECT_DOUBLE_EQ(formatAt(m_document, "Testo").fontPointSize(), 12);
}

TEST_F(LibreOfficeLetter, ParagraphFormatting)
{
    EXPECT_EQ(blockWith(m_document, "Spett.le").blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(blockWith(m_document, "Forl").blockFormat().alignment(), Qt::AlignRight);
    // RTF lengths are twips, 1440 to the inch, and Qt's are taken as 96 to the inch, so 15 twips
    // make one unit: 1134 / 15 = 75.6.
    EXPECT_DOUBLE_EQ(blockWith(m_document, "Rientro").blockFormat().leftMargin(), 1134 / 15.0);
    EXPECT_DOUBLE_EQ(blockWith(m_document, "Testo").blockFormat().bottomMargin(), 283 / 15.0);
}

TEST_F(LibreOfficeLetter, Lists)
{
    const QTextList* bullets = blockWith(m_document, "Primo punto").textList();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    // Comparing pointers shows that both points belong to one list, not to two lists of one item.
    EXPECT_EQ(blockWith(m_document, "Secondo punto").textList(), bullets);
    const QTextList* numbers = blockWith(m_document, "Due").textList();
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(numbers->itemText(blockWith(m_document, "Due")), "2.");
    EXPECT_EQ(blockWith(m_document, "Seconda pagina").textList(), nullptr);
}

TEST_F(LibreOfficeLetter, TableAndPageBreak)
{
    QTextTable* table = m_document.find("Codice").currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(m_document.find("Articolo uno").currentTable(), table);
    EXPECT_EQ(table->cellAt(m_document.find("Articolo uno")).row(), 1);
    EXPECT_EQ(table->cellAt(m_document.find("Articolo uno")).column(), 1);
    const QTextBlock second = blockWith(m_document, "Seconda pagina");
    EXPECT_EQ(m_document.find("Seconda pagina").currentTable(), nullptr);
    EXPECT_TRUE(second.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

TEST_F(LibreOfficeLetter, PngPictureOnceNotItsMetafileCopy)
{
    const QTextBlock block = blockWith(m_document, "immagine");
    // An inline picture takes one placeholder character, so a second copy of it would make this
    // text longer.
    EXPECT_EQ(block.text(), QString(QChar::ObjectReplacementCharacter) + " immagine");
    QTextCursor at(block);
    // charFormat describes the character before the cursor, so the cursor must stand just after
    // the picture.
    at.setPosition(block.position() + 1);
    const QTextImageFormat image = at.charFormat().toImageFormat();
    ASSERT_TRUE(image.isValid());
    EXPECT_DOUBLE_EQ(image.width(), 40);  // \picwgoal600
    EXPECT_DOUBLE_EQ(image.height(), 20);
    const QImage stored = qvariant_cast<QImage>(
        m_document.resource(QTextDocument::ImageResource, QUrl(image.name())));
    EXPECT_EQ(stored.pixelColor(0, 0), QColor(255, 0, 0));
}

}  // namespace
}  // namespace ordivo::rtf
