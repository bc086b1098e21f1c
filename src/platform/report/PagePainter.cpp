// QPainter drawing of report pages, shared by the preview, printing and PDF export.
#include "PagePainter.h"

#include "ReportError.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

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

void drawText(QPainter& painter, const DrawItem& item, double k)
{
    painter.setFont(fontOf(item.fontFamily, item.fontSize, item.bold, item.italic, item.underline));
    painter.setPen(Qt::black);
    int flags = Qt::AlignTop | Qt::TextWordWrap;
    flags |= item.align == Align::Right    ? Qt::AlignRight
             : item.align == Align::Center ? Qt::AlignHCenter
                                           : Qt::AlignLeft;
    painter.drawText(toDevice(item.rect, k), flags, item.text);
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
