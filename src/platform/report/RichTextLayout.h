// Rich text of a report field broken into printed lines at an object's width.
#pragma once

#include "platform/report/RenderedReport.h"

#include <QString>

#include <vector>

namespace ordivo::report {

struct RichLine {
    double top = 0;     // millimetres from the top of the text
    double height = 0;  // millimetres down to the next line
    bool pageBreakBefore = false;  // the paragraph asks for a new page
    // The line's drawing, its rect from the object's top-left corner; no runs for a blank line.
    DrawItem item;
};

// The value's lines at the object's width, in its font where the text names none. A value that
// is not RTF is laid out as plain text.
std::vector<RichLine> layRichText(const QString& value, const ReportObject& object);

// What the value reads as plain text (paragraphs on lines of their own).
QString richPlainText(const QString& value);

}  // namespace ordivo::report
