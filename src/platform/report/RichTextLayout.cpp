// The text is read by the rtf layer into a QTextDocument and laid out there, on a fine-grained
// device with design metrics, so the lines break the same on screen, printer and PDF.
#include "RichTextLayout.h"

#include "platform/rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>

#include <algorithm>

namespace ordivo::report {

namespace {

// Reads a field's value into a text document, lets Qt break it at the object's width, then turns
// the result into RichLine records in millimetres. layRichText builds a RichDocument, calls layOut
// and walks paragraphs, lines and formatted fragments, handing each visible piece to runOf.
// Positions read from Qt are dots of the 1200 dpi device and are divided by kPerMm on the way out.
// richPlainText uses the same document without laying it out.
constexpr double kDpi = 1200;
// About 47.24 dots to the millimetre: an object 100 mm wide gives a text width of about 4724 dots.
constexpr double kPerMm = kDpi / 25.4;

// Keeps the document together with the device it is measured on; layOut must run before line
// positions are read.
class RichDocument {
public:
    RichDocument(const QString& value, const ReportObject& object) : m_device(1, 1, QImage::Format_RGB32)
    {
        m_device.setDotsPerMeterX(qRound(kDpi / 0.0254));
        m_device.setDotsPerMeterY(qRound(kDpi / 0.0254));
        m_doc.documentLayout()->setPaintDevice(&m_device);
        m_doc.setUseDesignMetrics(true);
        // Qt's default margin would shift the lines away from the object's corner.
        m_doc.setDocumentMargin(0);
        QFont font(object.fontFamily);
        font.setPointSizeF(object.fontSize);
        font.setBold(object.bold);
        font.setItalic(object.italic);
        m_doc.setDefaultFont(font);
        QTextOption option = m_doc.defaultTextOption();
        option.setAlignment(object.align == Align::Right    ? Qt::AlignRight
                            : object.align == Align::Center ? Qt::AlignHCenter
                                                            : Qt::AlignLeft);
        m_doc.setDefaultTextOption(option);
        // A memo written by hand holds plain text: it prints as it stands.
        if (rtf::isRtf(value.trimmed().left(8).toLatin1()))
            rtf::readRtfText(value, m_doc);
        else
            m_doc.setPlainText(value);
    }

    // The document lays a long text out in steps; asking its size finishes the layout.
    void layOut(double widthMm)
    {
        // At least 1 mm, because Qt takes a negative width as no limit and the text would not
        // wrap.
        m_doc.setTextWidth(std::max(1.0, widthMm) * kPerMm);
        (void)m_doc.documentLayout()->documentSize();
    }

    QTextDocument& document() { return m_doc; }

private:
    // Declared before m_doc so that it is destroyed after it: the document's layout holds a
    // pointer to this image.
    QImage m_device;
    QTextDocument m_doc;
};

TextRun runOf(const QTextCharFormat& format, const QFont& fallback, const QString& text, double x)
{
    const QFont font = format.font().resolve(fallback);
    TextRun run;
    run.text = text;
    run.x = x;
    run.fontFamily = font.family();
    // A font sized in pixels reports a point size of -1. Its pixels are dots of the 1200 dpi
    // device, so 200 of them give 200 * 72 / 1200 = 12 points.
    run.fontSize = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / kDpi;
    run.bold = font.bold();
    run.italic = font.italic();
    run.underline = font.underline();
    return run;
}

// Line and paragraph separators and embedded objects print as nothing.
QString printable(QString text)
{
    text.remove(QChar::LineSeparator).remove(QChar::ParagraphSeparator)
        .remove(QChar::ObjectReplacementCharacter);
    return text;
}

bool isGap(QChar c, bool justified) { return c == u'\t' || (justified && c == u' '); }

}  // namespace

std::vector<RichLine> layRichText(const QString& value, const ReportObject& object)
{
    std::vector<RichLine> lines;
    if (value.isEmpty())
        return lines;
    RichDocument rich(value, object);
    rich.layOut(object.rect.width());
    QTextDocument& doc = rich.document();
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    // Carries a paragraph's break-after to the next paragraph that has lines; one skipped for
    // having none leaves it pending.
    bool breakAfterPrevious = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextLayout* text = block.layout();
        if (!text || text->lineCount() == 0)
            continue;
        // Line coordinates count from the paragraph's layout; this moves them to the document's. A
        // paragraph at 472.4 dots with a line at y 47.2 gives a top of 11 mm.
        const QPointF offset = layout->blockBoundingRect(block).topLeft()
                               - text->boundingRect().topLeft();
        const QString blockText = block.text();
        const auto policy = block.blockFormat().pageBreakPolicy();
        // Justified lines are stretched at their blanks, so each word is placed on its own;
        // tabs always start a piece of their own.
        const bool justified = block.blockFormat().alignment() & Qt::AlignJustify;
        for (int n = 0; n < text->lineCount(); ++n) {
            const QTextLine line = text->lineAt(n);
            const int from = line.textStart(), to = from + line.textLength();
            RichLine out;
            out.top = (offset.y() + line.y()) / kPerMm;
            out.height = line.height() / kPerMm;
            out.pageBreakBefore =
                n == 0 && (breakAfterPrevious || (policy & QTextFormat::PageBreak_AlwaysBefore));
            // The x of the line's first character, so alignment and indent are already in it; the
            // runs below are measured from here.
            const double left = (offset.x() + line.cursorToX(from)) / kPerMm;
            out.item.kind = DrawKind::RichText;
            out.item.rect = QRectF(left, out.top, line.naturalTextWidth() / kPerMm, out.height);
            out.item.baseline = line.ascent() / kPerMm;
            out.item.text = printable(blockText.mid(from, to - from));
            while (!out.item.text.isEmpty() && out.item.text.back().isSpace())
                out.item.text.chop(1);
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid())
                    continue;
                // Fragment positions count through the document, line positions through the
                // paragraph. A fragment over several lines is clipped to this one: characters 5 to
                // 15 on a line holding 10 to 20 leave 10 to 15.
                const int start = std::max(from, fragment.position() - block.position());
                const int end = std::min(to, fragment.position() - block.position() + fragment.length());
                // Each pass skips gaps, then takes the text up to the next gap. "uno due" gives
                // two runs when justified and one otherwise; a fragment ending in gaps leaves an
                // empty piece, which is dropped.
                for (int p = start; p < end;) {
                    while (p < end && isGap(blockText[p], justified)) ++p;
                    int q = p;
                    while (q < end && !isGap(blockText[q], justified)) ++q;
                    const QString piece = printable(blockText.mid(p, q - p));
                    if (!piece.trimmed().isEmpty()) {
                        const double x = (offset.x() + line.cursorToX(p)) / kPerMm - left;
                        out.item.runs.push_back(
                            runOf(fragment.charFormat(), doc.defaultFont(), piece, x));
                    }
                    p = q;
                }
            }
            lines.push_back(std::move(out));
        }
        breakAfterPrevious = policy & QTextFormat::PageBreak_AlwaysAfter;
    }
    return lines;
}

QString richPlainText(const QString& value)
{
    if (value.isEmpty())
        return {};
    ReportObject plain;
    return RichDocument(value, plain).document().toPlainText();
}

}  // namespace ordivo::report
