// Printing rich text with exact margins from the paper's edge, and laying it out as it will print.
#pragma once

#include "platform/ui/Forward.h"

#include <QRect>

namespace ordivo::common {

// Prints the whole document inside area (twips from the paper's top-left corner), page after
// page, and ends the job. Returns the pages printed. Throws ordivo::Error: 5 when the area
// leaves no room for text, 482 when the printer cannot start the job.
int printRtfDocument(const QTextDocument& document, QPrinter& printer, const QRect& areaTwips);

// The paper's size in twips, as the printer reports it for its page size and orientation.
QSize paperTwips(const QPrinter& printer);

// Margins in twips from the paper's edges; each edge is rounded to a whole twip.
void StampaRtfConMargini(const QTextDocument& box, QPrinter& printer, int left, double top,
                         double right, double bottom);
void StampaRtfConMargini(QTextEdit& box, QPrinter& printer, int left, double top, double right,
                         double bottom);

// The printable line width in twips between the margins; the box wraps its lines at it.
int ImpostaRtfPerStampante(QTextEdit& box, const QPrinter& printer, int left, double right);
// The line width alone: paper width less both margins.
int larghezzaRigaStampa(const QPrinter& printer, int left, double right);

}  // namespace ordivo::common
