// Runs are written as groups carrying their whole character format, so nothing leaks between
// runs; paragraphs start with \pard\plain for the same reason.
#include "platform/rtf/internal/DocumentWriter.h"

#include "platform/rtf/RtfEscape.h"
#include "platform/rtf/internal/Units.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace ordivo::rtf::internal {

namespace {

// Width of a table whose columns ask for no fixed width: A4 less two 2 cm margins.
constexpr int kDefaultTableWidth = 9638;

// RTF parameters are whole numbers, so measures are rounded, not cut: 239.6 gives 240.
QByteArray num(double value) { return QByteArray::number(static_cast<qint64>(std::llround(value))); }

int numberFormat(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal: return 0;
    case QTextListFormat::ListUpperRoman: return 1;
    case QTextListFormat::ListLowerRoman: return 2;
    case QTextListFormat::ListUpperAlpha: return 3;
    case QTextListFormat::ListLowerAlpha: return 4;
    // Disc, circle and square all end here, and writeListTable writes the same bullet for each of
    // them.
    default: return 23;
    }
}

QString familyOf(const QTextCharFormat& format)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

// A list item without text does not count as empty, as its number or bullet still shows.
bool isEmptyBlock(const QTextBlock& block) { return block.length() <= 1 && !block.textList(); }

}  // namespace

DocumentWriter::DocumentWriter(const QTextDocument& document) : m_document(document) {}

// collect must come first: the header writes its font, colour and list tables, and the body refers
// to their entries by position. The closing brace matches the one writeHeader opens. Output is
// appended to m_out, which is not reset, so a writer serves one call.
QByteArray DocumentWriter::write()
{
    collect();
    writeHeader();
    writeFrame(m_document.rootFrame(), false);
    m_out += "}\n";
    return m_out;
}

void DocumentWriter::collect()
{
    // Entry 0 of both lists is reserved: the default font, used by runs that name no family, and
    // an invalid colour that stands for the automatic one.
    m_fonts = {m_document.defaultFont().family()};
    m_colors = {QColor()};
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        if (const QTextList* list = block.textList(); list && !m_lists.contains(list))
            m_lists.append(list);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (const QString family = familyOf(f); !family.isEmpty() && !m_fonts.contains(family))
                m_fonts.append(family);
            for (const QBrush& brush : {f.foreground(), f.background()}) {
                // The same brush test as in charProperties, so a colour a run refers to has been
                // collected.
                if (brush.style() != Qt::NoBrush && !m_colors.contains(brush.color()))
                    m_colors.append(brush.color());
            }
        }
    }
}

void DocumentWriter::writeHeader()
{
    m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i)
        m_out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + escapeRtf(m_fonts[i]) + ";}";
    // The lone semicolon is the empty entry 0, the automatic colour, which is why the loop below
    // starts at 1.
    m_out += "}\n{\\colortbl;";
    for (int i = 1; i < m_colors.size(); ++i) {
        const QColor& c = m_colors[i];
        m_out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green())
                 + "\\blue" + QByteArray::number(c.blue()) + ";";
    }
    m_out += "}\n";
    writeListTable();
    m_out += "\\viewkind4\\uc1\n";
}

void DocumentWriter::writeListTable()
{
    if (m_lists.isEmpty())
        return;
    m_out += "{\\*\\listtable";
    for (int i = 0; i < m_lists.size(); ++i) {
        // A QTextList has one style, so all nine levels of its RTF list get the same number
        // format; the paragraph picks its level through \ilvl.
        const int nfc = numberFormat(m_lists[i]->format().style());
        m_out += "\n{\\list\\listtemplateid" + QByteArray::number(i + 1) + "\\listsimple0";
        for (int level = 0; level < 9; ++level) {
            const QByteArray n = QByteArray::number(nfc);
            m_out += "{\\listlevel\\levelnfc" + n + "\\levelnfcn" + n
                     + "\\leveljc0\\levelfollow0\\levelstartat1";
            // The first \'hh is the length of the text that follows: 1 for the bullet, 2 for a
            // number and its dot. The number is a placeholder holding the level, so level 2 gives
            // \'02\'02. and \levelnumbers says it stands at position 1.
            m_out += nfc == 23 ? QByteArray("{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}")
                               : "{\\leveltext\\'02\\'0" + QByteArray::number(level)
                                     + ".;}{\\levelnumbers\\'01;}";
            // The same indents as writeParagraphFormat gives list paragraphs: 720 twips for level
            // 0, 2160 for level 2.
            m_out += "\\fi-360\\li" + QByteArray::number(720 * (level + 1)) + "}";
        }
        m_out += "\\listid" + QByteArray::number(i + 1) + "}";
    }
    m_out += "}\n{\\*\\listoverridetable";
    for (int i = 0; i < m_lists.size(); ++i) {
        // The list id and the \ls number are both the position plus one, and writeParagraphFormat
        // refers to a list by that number.
        const QByteArray id = QByteArray::number(i + 1);
        m_out += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}";
    }
    m_out += "}\n";
}

void DocumentWriter::writeFrame(const QTextFrame* frame, bool inTable)
{
    struct Item { const QTextFrame* frame; QTextBlock block; };
    // Gathered first, since deciding whether to drop a block needs a look at the items before and
    // after it.
    QList<Item> items;
    for (auto it = frame->begin(); !it.atEnd(); ++it)
        items.append({it.currentFrame(), it.currentBlock()});
    for (int i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.frame) {
            if (const auto* table = qobject_cast<const QTextTable*>(item.frame); table && !inTable)
                writeTable(table);
            else
                writeFrame(item.frame, inTable);  // nested tables are written as their text
            continue;
        }
        // The paragraph the editor keeps on either side of a table at the ends of a document.
        const bool besideTable = (i == 0 && items.size() > 1 && items[1].frame)
                                 || (i == items.size() - 1 && i > 0 && items[i - 1].frame);
        // Inserting a table gives a document such paragraphs again, so leaving them out loses
        // nothing. An empty paragraph between two tables is neither first nor last and is kept.
        if (frame == m_document.rootFrame() && besideTable && isEmptyBlock(item.block))
            continue;
        writeBlock(item.block, inTable, "\\par\n");
    }
}

// Each row is written in two passes, first the cell definitions up to \cellx, then the contents up
// to \cell. Both step by the column span, so that the number of definitions and of cell marks
// agrees; readers match them by order.
void DocumentWriter::writeTable(const QTextTable* table)
{
    const QList<int> edges = columnEdges(table);
    const bool borders = table->format().border() > 0;
    for (int row = 0; row < table->rows(); ++row) {
        m_out += "\\trowd\\trgaph70\\trleft0";
        for (int column = 0; column < table->columns();) {
            const QTextTableCell cell = table->cellAt(row, column);
            const int span = std::max(1, cell.columnSpan());
            // cellAt gives the same cell for each row it covers, with row() as its top row. A cell
            // over rows 1 and 2 gets \clvmgf in row 1 and \clvmrg in row 2.
            if (cell.rowSpan() > 1 || cell.row() != row)
                m_out += cell.row() == row ? "\\clvmgf" : "\\clvmrg";
            if (borders)
                m_out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                         "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
            column += span;
            // \cellx takes the right edge of the last column covered: a cell at column 1 with span
            // 2 moves column to 3 and uses edges[2].
            m_out += "\\cellx" + QByteArray::number(edges[std::min<int>(column, edges.size()) - 1]);
        }
        m_out += "\n";
        for (int column = 0; column < table->columns();) {
            const QTextTableCell cell = table->cellAt(row, column);
            column += std::max(1, cell.columnSpan());
            // The text of a vertically merged cell was written in its top row; the rows below
            // still need an empty cell to keep the count.
            if (cell.row() != row) {
                m_out += "\\pard\\plain\\intbl\\cell\n";
                continue;
            }
            QList<QTextBlock> blocks;
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (it.currentBlock().isValid())
                    blocks.append(it.currentBlock());
            }
            if (blocks.isEmpty())
                m_out += "\\pard\\plain\\intbl\\cell\n";
            // The cell mark also ends the cell's last paragraph. A \par before it would come back
            // as an extra empty paragraph.
            for (int i = 0; i < blocks.size(); ++i)
                writeBlock(blocks[i], true, i + 1 == blocks.size() ? "\\cell\n" : "\\par\n");
        }
        m_out += "\\row\n";
    }
}

void DocumentWriter::writeBlock(const QTextBlock& block, bool inTable, const char* ending)
{
    m_out += "\\pard\\plain";
    if (inTable)
        m_out += "\\intbl";
    writeParagraphFormat(block);
    m_out += ' ';
    if (const QTextList* list = block.textList()) {
        // The number as plain text, for readers that do not know list tables; those that do ignore
        // this group and number the paragraph themselves.
        m_out += "{\\listtext " + escapeRtf(list->itemText(block)) + "\\tab }";
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            // Qt joins neighbouring pictures of the same format into one fragment with one
            // character for each, so the length is the number of pictures.
            for (int i = 0; i < fragment.length(); ++i)
                writeImage(format.toImageFormat());
        } else {
            writeRun(fragment.text(), format);
        }
    }
    m_out += ending;
}

void DocumentWriter::writeParagraphFormat(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    // Left alignment writes nothing, because \pard has already set it.
    if (a & Qt::AlignHCenter)
        m_out += "\\qc";
    else if (a & (Qt::AlignRight | Qt::AlignTrailing))
        m_out += "\\qr";
    else if (a & Qt::AlignJustify)
        m_out += "\\qj";
    if (const QTextList* list = block.textList()) {
        // Qt counts list indents from 1, RTF levels from 0 to 8: indent 3 gives level 2 and
        // \li2160, indent 12 stays at level 8. A list paragraph's own left margin and first-line
        // indent are not written.
        const int level = std::clamp(list->format().indent() - 1, 0, 8);
        m_out += "\\ls" + QByteArray::number(m_lists.indexOf(list) + 1) + "\\ilvl"
                 + QByteArray::number(level) + "\\fi-360\\li" + QByteArray::number(720 * (level + 1));
    } else {
        // RTF has a single left indent, so the margin and the indent steps are added into it.
        const double left = f.leftMargin() + f.indent() * m_document.indentWidth();
        if (left != 0)
            m_out += "\\li" + num(left * kTwipsPerUnit);
        if (f.textIndent() != 0)
            m_out += "\\fi" + num(f.textIndent() * kTwipsPerUnit);
    }
    if (f.rightMargin() != 0)
        m_out += "\\ri" + num(f.rightMargin() * kTwipsPerUnit);
    if (f.topMargin() != 0)
        m_out += "\\sb" + num(f.topMargin() * kTwipsPerUnit);
    if (f.bottomMargin() != 0)
        m_out += "\\sa" + num(f.bottomMargin() * kTwipsPerUnit);
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // With \slmult1 the value is a multiple of single spacing, which is 240: 150 percent gives
        // \sl360.
        m_out += "\\sl" + num(f.lineHeight() * 240.0 / 100.0) + "\\slmult1";
        break;
    case QTextBlockFormat::MinimumHeight:
        m_out += "\\sl" + num(f.lineHeight() * kTwipsPerUnit) + "\\slmult0";
        break;
    case QTextBlockFormat::FixedHeight:
        // The minus sign makes the height exact; the positive value in the case above means at
        // least that height.
        m_out += "\\sl-" + num(f.lineHeight() * kTwipsPerUnit) + "\\slmult0";
        break;
    default:
        break;
    }
    // The kind of a tab has to stand before its \tx. A left tab has no word of its own, being the
    // default.
    for (const QTextOption::Tab& tab : f.tabPositions()) {
        if (tab.type == QTextOption::RightTab)
            m_out += "\\tqr";
        else if (tab.type == QTextOption::CenterTab)
            m_out += "\\tqc";
        else if (tab.type == QTextOption::DelimiterTab)
            m_out += "\\tqdec";
        m_out += "\\tx" + num(tab.position * kTwipsPerUnit);
    }
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        m_out += "\\pagebb";
}

void DocumentWriter::writeRun(const QString& text, const QTextCharFormat& format)
{
    m_out += "{" + charProperties(format) + " " + escapeRtf(text) + "}";
}

// Size and font are written even when they are the defaults, since a run starts from the \plain of
// its paragraph and takes nothing from the run before. Weights from DemiBold up all become \b, as
// RTF has no finer steps.
QByteArray DocumentWriter::charProperties(const QTextCharFormat& format)
{
    QByteArray p;
    if (format.fontWeight() >= QFont::DemiBold)
        p += "\\b";
    if (format.fontItalic())
        p += "\\i";
    if (format.fontUnderline())
        p += "\\ul";
    if (format.fontStrikeOut())
        p += "\\strike";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        p += "\\sub";
    p += "\\f" + QByteArray::number(fontIndex(format));
    // A run without a size of its own gives 0 here, and a default font set in pixels gives -1
    // points; then 24 half-points, or 12 points, are used. 10.5 points give \fs21.
    const double points = format.fontPointSize() > 0 ? format.fontPointSize()
                                                     : m_document.defaultFont().pointSizeF();
    p += "\\fs" + num(points > 0 ? points * 2 : 24);
    if (format.foreground().style() != Qt::NoBrush)
        p += "\\cf" + QByteArray::number(colorIndex(format.foreground().color()));
    if (format.background().style() != Qt::NoBrush) {
        // Shading for LibreOffice, highlight for Word: each shows the one it knows.
        const QByteArray color = QByteArray::number(colorIndex(format.background().color()));
        p += "\\chcbpat" + color + "\\highlight" + color;
    }
    return p;
}

void DocumentWriter::writeImage(const QTextImageFormat& format)
{
    const QVariant resource = m_document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image = qvariant_cast<QImage>(resource);
    // The stored bytes are kept beside the decoded image, because a JPEG is written from them
    // without being encoded again.
    QByteArray data = resource.typeId() == QMetaType::QByteArray ? resource.toByteArray() : QByteArray();
    if (image.isNull() && resource.typeId() == QMetaType::QPixmap)
        image = qvariant_cast<QPixmap>(resource).toImage();
    if (image.isNull() && !data.isEmpty())
        image.loadFromData(data);
    if (image.isNull())
        return;  // a picture the document cannot show is not written either
    // FF D8 opens a JPEG stream. Pictures held as QImage or QPixmap have no bytes here, so they
    // take the PNG way, as do bytes of other formats.
    const bool jpeg = data.startsWith("\xFF\xD8");
    if (!jpeg) {
        QBuffer buffer(&data);
        data.clear();
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    // A picture without a set size is shown at its pixel size. \picw and \pich give the pixels,
    // the goal values the size on the page in twips.
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    m_out += QByteArray("{\\pict") + (jpeg ? "\\jpegblip" : "\\pngblip") + "\\picw"
             + QByteArray::number(image.width()) + "\\pich" + QByteArray::number(image.height())
             + "\\picwgoal" + num(width * kTwipsPerUnit) + "\\pichgoal"
             + num(height * kTwipsPerUnit) + "\n";
    const QByteArray hex = data.toHex();
    // 128 digits are 64 bytes to a line; readers skip line breaks within picture data.
    for (qsizetype i = 0; i < hex.size(); i += 128)
        m_out += hex.mid(i, 128) + "\n";
    m_out += "}";
}

int DocumentWriter::fontIndex(const QTextCharFormat& format) const
{
    const QString family = familyOf(format);
    // collect has listed each family a fragment names, so the search finds it.
    return family.isEmpty() ? 0 : static_cast<int>(m_fonts.indexOf(family));
}

int DocumentWriter::colorIndex(const QColor& color) const
{
    const qsizetype i = m_colors.indexOf(color);
    // Both a colour not in the table (-1) and the reserved first entry give 0, the automatic
    // colour.
    return i > 0 ? static_cast<int>(i) : 0;
}

// Turns column widths into right edges counted from the table's left side. Columns without a width
// share what the others leave: with one column at 50 percent (4819) and two open ones, each of
// these gets 2409.5, and the edges are 4819, 7229 and 9638.
QList<int> DocumentWriter::columnEdges(const QTextTable* table) const
{
    const QList<QTextLength> constraints = table->format().columnWidthConstraints();
    const int columns = table->columns();
    QList<double> widths(columns, 0.0);
    double fixed = 0;
    int variable = 0;
    for (int c = 0; c < columns; ++c) {
        // A table may hold fewer constraints than columns; the missing ones count as open.
        const QTextLength length = c < constraints.size() ? constraints[c] : QTextLength();
        if (length.type() == QTextLength::FixedLength)
            widths[c] = length.rawValue() * kTwipsPerUnit;
        else if (length.type() == QTextLength::PercentageLength)
            widths[c] = length.rawValue() * kDefaultTableWidth / 100.0;
        else
            ++variable;
        fixed += widths[c];
    }
    // At least 720 twips each, so that wide fixed columns do not squeeze the open ones to nothing;
    // the table may then run past the default width.
    const double share = variable > 0 ? std::max(720.0, (kDefaultTableWidth - fixed) / variable) : 0;
    QList<int> edges;
    double edge = 0;
    for (int c = 0; c < columns; ++c) {
        edge += widths[c] > 0 ? widths[c] : share;
        // The running sum is rounded, not each width, so rounding errors do not add up across the
        // columns.
        edges.append(static_cast<int>(std::lround(edge)));
    }
    return edges;
}

}  // namespace ordivo::rtf::internal
