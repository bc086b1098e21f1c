// Paragraph marks are applied lazily: a paragraph opens only when content arrives, so a final
// \par leaves no empty paragraph behind and table cells receive content in the right place.
#include "platform/rtf/internal/DocumentBuilder.h"

#include "platform/rtf/internal/Units.h"

#include <QImage>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace ordivo::rtf::internal {

namespace {

QTextListFormat::Style listStyle(ListKind kind)
{
    switch (kind) {
    case ListKind::Decimal: return QTextListFormat::ListDecimal;
    case ListKind::LowerAlpha: return QTextListFormat::ListLowerAlpha;
    case ListKind::UpperAlpha: return QTextListFormat::ListUpperAlpha;
    case ListKind::LowerRoman: return QTextListFormat::ListLowerRoman;
    case ListKind::UpperRoman: return QTextListFormat::ListUpperRoman;
    default: return QTextListFormat::ListDisc;
    }
}

}  // namespace

DocumentBuilder::DocumentBuilder(QTextDocument& document)
    : m_document(document), m_cursor(&document)
{
    m_cursor.movePosition(QTextCursor::End);
}

// A block's length counts its separator, so an empty block has length 1. With a break pending, the
// cursor still stands in the finished paragraph, whose length says nothing about the next one.
bool DocumentBuilder::atParagraphStart() const
{
    return m_pendingBreak || m_cursor.block().length() <= 1;
}

void DocumentBuilder::addText(const QString& text, const QTextCharFormat& format, bool inTable)
{
    if (text.isEmpty())
        return;
    enter(inTable);
    m_cursor.insertText(text, format);
}

void DocumentBuilder::addImage(const QImage& image, double width, double height, bool inTable)
{
    enter(inTable);
    // The counter gives each picture its own resource name; a repeated name would make earlier
    // pictures show the later one.
    const QString name = QStringLiteral("rtf-image-%1").arg(++m_imageCount);
    m_document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(width);
    format.setHeight(height);
    m_cursor.insertImage(format);
}

// Entering first, even without text, is what keeps empty paragraphs: a second mark in a row finds
// the break of the first pending and opens a block of its own before formatting it.
void DocumentBuilder::endParagraph(const QTextBlockFormat& format, const ListRef& list,
                                   bool inTable)
{
    enter(inTable);
    applyParagraph(format, list);
    m_pendingBreak = true;
}

// No break is left pending here. Only the target column moves on; the cursor stays in the finished
// cell until enter sees that the two differ. A \par just before the cell mark leaves an empty last
// paragraph in the cell, because enter opens a block for it.
void DocumentBuilder::endCell(const QTextBlockFormat& format, const ListRef& list)
{
    enter(true);
    applyParagraph(format, list);
    ++m_column;
}

void DocumentBuilder::endRow()
{
    if (!m_table)
        return;  // a row mark with no cell before it holds nothing
    // The table does not grow yet: enter appends the row when content for it arrives, so the last
    // row mark adds no empty row.
    ++m_row;
    m_column = 0;
}

void DocumentBuilder::pageBreak()
{
    if (m_pendingBreak)
        m_pendingPageBreak = true;
    else
        m_blockBreaksPage = true;
}

void DocumentBuilder::finish(const QTextBlockFormat& format, const ListRef& list)
{
    // After a cell mark the target cell is no longer the cursor's cell, and formatting now would
    // overwrite the finished cell's paragraph.
    const bool cursorInTarget = !m_table || (m_row == m_cursorRow && m_column == m_cursorColumn);
    if (!m_pendingBreak && cursorInTarget)
        applyParagraph(format, list);
}

// Moves the cursor to where the next content belongs and settles the pending breaks; content and
// paragraph marks must pass through here before they touch the document. A new block is inserted
// only when staying in the same cell or in the body text, since a new cell, or the place after a
// table, already has an empty block.
void DocumentBuilder::enter(bool inTable)
{
    if (inTable && !m_table) {
        startTable();
    } else if (inTable) {
        if (m_row != m_cursorRow || m_column != m_cursorColumn) {
            // After a row of two cells the target is row 1, column 0 while the cursor is in row 0,
            // column 1, so a row is appended here. Rows with more cells than the first one widen
            // the table.
            while (m_row >= m_table->rows())
                m_table->appendRows(1);
            while (m_column >= m_table->columns())
                m_table->appendColumns(1);
            m_cursor = m_table->cellAt(m_row, m_column).lastCursorPosition();
            m_cursorRow = m_row;
            m_cursorColumn = m_column;
        } else if (m_pendingBreak) {
            m_cursor.insertBlock();
        }
    } else if (m_table) {
        leaveTable();
    } else if (m_pendingBreak) {
        m_cursor.insertBlock();
    }
    m_pendingBreak = false;
    // The page break now belongs to the paragraph just opened; applyParagraph uses it when that
    // paragraph ends.
    if (m_pendingPageBreak) {
        m_blockBreaksPage = true;
        m_pendingPageBreak = false;
    }
}

void DocumentBuilder::startTable()
{
    // The table goes after the cursor's paragraph, which so ends without a new empty one.
    const int columns = std::max<int>(1, static_cast<int>(m_cellEdges.size()));
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    QList<QTextLength> widths;
    int left = 0;
    // Edges are measured from the row's start, so each width is the distance from the edge before:
    // 2000 and 5000 give 2000 and 3000 twips. An edge that runs backwards counts as width 0.
    for (int edge : std::as_const(m_cellEdges)) {
        widths.append(QTextLength(QTextLength::FixedLength, unitsFromTwips(std::max(0, edge - left))));
        left = edge;
    }
    if (!widths.isEmpty())
        format.setColumnWidthConstraints(widths);
    m_table = m_cursor.insertTable(1, columns, format);
    m_row = m_column = m_cursorRow = m_cursorColumn = 0;
    m_cursor = m_table->cellAt(0, 0).firstCursorPosition();
}

void DocumentBuilder::leaveTable()
{
    // Qt keeps a block after each table, so the step past the last cell lands in a paragraph that
    // is ready for content.
    m_cursor = m_table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_table = nullptr;
    m_row = m_column = m_cursorRow = m_cursorColumn = 0;
}

void DocumentBuilder::applyParagraph(const QTextBlockFormat& format, const ListRef& list)
{
    QTextBlockFormat block = format;
    if (m_blockBreaksPage)
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_blockBreaksPage = false;
    // The list is joined after this call, because Qt stores list membership in the block format
    // and setting the format replaces it.
    m_cursor.setBlockFormat(block);
    if (list.kind == ListKind::None)
        return;
    // Paragraphs with the same key and level share one QTextList, so numbering goes on across text
    // between them. The first paragraph decides the style.
    const auto key = qMakePair(list.key, list.level);
    if (QTextList* existing = m_lists.value(key)) {
        existing->add(m_cursor.block());
        return;
    }
    QTextListFormat listFormat;
    listFormat.setStyle(listStyle(list.kind));
    listFormat.setIndent(list.level + 1);
    m_lists.insert(key, m_cursor.createList(listFormat));
}

}  // namespace ordivo::rtf::internal
