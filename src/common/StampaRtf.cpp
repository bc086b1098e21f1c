// The text is laid out on the printer itself, so what prints breaks its lines and pages as
// the printer's fonts require; the painter's origin is the paper's corner, so the margins are
// measured from the edge whatever strip the printer cannot reach.
#include "common/StampaRtf.h"

#include "platform/ui/Twips.h"
#include "platform/vb/Error.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>
#include <memory>

namespace ordivo::common {

namespace {

constexpr int kPrinterError = 482;

int roundEdge(double twips) { return static_cast<int>(std::lround(twips)); }

}  // namespace

QSize paperTwips(const QPrinter& printer)
{
    // Millimetres, not points: the page sizes keep their exact size there (A4 is 11,906 twips).
    const QRectF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    constexpr double kTwipsPerMm = ui::kTwipsPerInch / 25.4;
    return {roundEdge(mm.width() * kTwipsPerMm), roundEdge(mm.height() * kTwipsPerMm)};
}

int printRtfDocument(const QTextDocument& document, QPrinter& printer, const QRect& areaTwips)
{
    if (areaTwips.width() <= 0 || areaTwips.height() <= 0)
        throw ordivo::Error(vb::err::InvalidProcedureCall,
                            "I margini non lasciano spazio per il testo da stampare");
    printer.setFullPage(true);
    const double dpiX = printer.resolution();
    const double dpiY = printer.resolution();
    const QRectF area(areaTwips.left() * dpiX / ui::kTwipsPerInch,
                      areaTwips.top() * dpiY / ui::kTwipsPerInch,
                      areaTwips.width() * dpiX / ui::kTwipsPerInch,
                      areaTwips.height() * dpiY / ui::kTwipsPerInch);

    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->documentLayout()->setPaintDevice(&printer);
    copy->setDocumentMargin(0);
    copy->setPageSize(area.size());
    const int pages = std::max(1, copy->pageCount());

    QPainter painter;
    if (!painter.begin(&printer))
        throw ordivo::Error(kPrinterError, "Errore della stampante");
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !printer.newPage())
            throw ordivo::Error(kPrinterError, "Errore della stampante");
        // One device pixel short, so a line that starts the next page is not drawn here too.
        const QRectF clip(0, page * area.height(), area.width(), area.height() - 1);
        painter.save();
        painter.translate(area.left(), area.top() - clip.top());
        painter.setClipRect(clip);
        context.clip = clip;
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.end();
    return pages;
}

void StampaRtfConMargini(const QTextDocument& box, QPrinter& printer, int left, double top,
                         double right, double bottom)
{
    const QSize paper = paperTwips(printer);
    const int topEdge = roundEdge(top);
    const int rightEdge = roundEdge(paper.width() - right);
    const int bottomEdge = roundEdge(paper.height() - bottom);
    printRtfDocument(box, printer, QRect(left, topEdge, rightEdge - left, bottomEdge - topEdge));
}

void StampaRtfConMargini(QTextEdit& box, QPrinter& printer, int left, double top, double right,
                         double bottom)
{
    StampaRtfConMargini(*box.document(), printer, left, top, right, bottom);
}

int larghezzaRigaStampa(const QPrinter& printer, int left, double right)
{
    return roundEdge(paperTwips(printer).width() - right - left);
}

int ImpostaRtfPerStampante(QTextEdit& box, const QPrinter& printer, int left, double right)
{
    const int width = larghezzaRigaStampa(printer, left, right);
    box.setLineWrapMode(QTextEdit::FixedPixelWidth);
    box.setLineWrapColumnOrWidth(std::max(1, ui::twipsToPixels(width, ui::Axis::X)));
    return width;
}

}  // namespace ordivo::common
