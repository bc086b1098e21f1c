// Draws laid-out pages with QPainter on any device: preview image, printer or PDF.
#pragma once

#include "platform/report/RenderedReport.h"

class QPainter;
class QImage;

namespace ordivo::report {

// Paints one page; the device's resolution decides the scale (fonts are in points).
void paintPage(QPainter& painter, const Page& page);
// A page as an image at dpi dots per inch, white background.
QImage pageImage(const RenderedReport& report, int page, double dpi);
// Writes every page to a PDF file; throws report::Error ExportFailed when it cannot.
void writePdf(const RenderedReport& report, const QString& path, const QString& title = {});

}  // namespace ordivo::report
