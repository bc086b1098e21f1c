// QPainter drawing of report pages, shared by the preview, printing and PDF export.
#include "PagePainter.h"

#include "ReportError.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ordivo::report {

namespace {

QRectF toDevice(const QRectF& mm, double k)
{
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
}

QFont fontOf(const QString& family, double size, bool bold, bool italic, bool underline = false)
{
    QFont font(family);
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

// How far below the box's top the lines drawn whole reach: each line whose baseline lies in
// the box (the first one always), with its descenders and underline. Lines are placed as
// QPainter places them in a box: one after the other, each on a whole pixel.
double wholeLinesHeight(const QPainter& painter, const QRectF& box, const QString& text)
{
    QString lines = text;
    lines.replace(QLatin1Char('\r'), QLatin1Char(' '));
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFontMetricsF metrics(painter.font(), painter.device());
    QTextLayout layout(lines, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    // The underline sits a whole pixel past its offset and may fall below the descent; one
    // more pixel keeps the antialiased edge.
    const double underline = std::ceil(metrics.underlinePos()) + metrics.lineWidth();
    double height = 0;
    double y = -metrics.leading();
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(0.0, box.width()));
        y = std::ceil(y + metrics.leading());
        const double baseline = y + line.ascent();
        if (line.lineNumber() > 0 && baseline > box.height())
            break;
        height = baseline + std::max(double(line.descent()), underline) + 1;
        y += line.height();
    }
    layout.endLayout();
    return height;
}

// A text in its box, wrapped at the box's width and clipped to its sides. A line whose baseline
// lies in the box is drawn whole, even where the font's line is taller than the box (a font
// with other metrics than the layout was made with), so neither its descenders nor its
// underline are lost; what lies further down is clipped at the box's bottom. A box with no
// height shows nothing.
void drawText(QPainter& painter, const DrawItem& item, double k)
{
    painter.setFont(fontOf(item.fontFamily, item.fontSize, item.bold, item.italic, item.underline));
    painter.setPen(Qt::black);
    int flags = Qt::AlignTop | Qt::TextWordWrap;
    flags |= item.align == Align::Right    ? Qt::AlignRight
             : item.align == Align::Center ? Qt::AlignHCenter
                                           : Qt::AlignLeft;
    const QRectF box = toDevice(item.rect, k);
    if (box.height() <= 0 || box.contains(painter.boundingRect(box, flags, item.text))) {
        painter.drawText(box, flags, item.text);
        return;
    }
    painter.save();
    const double height = std::max(box.height(), wholeLinesHeight(painter, box, item.text));
    painter.setClipRect(QRectF(box.left(), box.top(), box.width(), height), Qt::IntersectClip);
    painter.drawText(box, flags | Qt::TextDontClip, item.text);
    painter.restore();
}

// Each run at its place on the line's common baseline, so sizes can mix on one line.
void drawRichText(QPainter& painter, const DrawItem& item, double k)
{
    painter.setPen(Qt::black);
    const double baseline = (item.rect.top() + item.baseline) * k;
    for (const TextRun& run : item.runs) {
        painter.setFont(fontOf(run.fontFamily, run.fontSize, run.bold, run.italic, run.underline));
        painter.drawText(QPointF((item.rect.left() + run.x) * k, baseline), run.text);
    }
}

}  // namespace

void paintPage(QPainter& painter, const Page& page)
{
    const double k = painter.device()->logicalDpiX() / 25.4;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const DrawItem& item : page.items) {
        QPen pen(Qt::black);
        pen.setWidthF(std::max(item.lineWidth * k, 1.0));
        switch (item.kind) {
        case DrawKind::Text: drawText(painter, item, k); break;
        case DrawKind::RichText: drawRichText(painter, item, k); break;
        case DrawKind::Line:
            painter.setPen(pen);
            painter.drawLine(QLineF(item.rect.topLeft() * k, item.rect.bottomRight() * k));
            break;
        case DrawKind::Box:
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(toDevice(item.rect, k));
            break;
        case DrawKind::Picture: {
            const QImage image(item.text);
            if (!image.isNull())
                painter.drawImage(toDevice(item.rect, k), image);
            break;
        }
        }
    }
    painter.restore();
}

QImage pageImage(const RenderedReport& report, int page, double dpi)
{
    const double k = dpi / 25.4;
    QImage image(qRound(report.setup.width() * k), qRound(report.setup.height() * k),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, report.pages.at(page));
    return image;
}

void writePdf(const RenderedReport& report, const QString& path, const QString& title)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator("Ordivo");
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     report.setup.landscape ? QPageLayout::Landscape
                                                            : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(err::ExportFailed, ("cannot write " + path).toStdString());
    for (size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        paintPage(painter, report.pages[i]);
    }
    if (!painter.end() || !QFileInfo(path).isFile())
        throw Error(err::ExportFailed, ("cannot write " + path).toStdString());
}

}  // namespace ordivo::report
