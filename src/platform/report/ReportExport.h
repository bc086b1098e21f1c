// Report output to files: PDF, RTF, paginated text, CSV and xlsx, plus the PDF padding and the
// zip packing the export panel applies.
#pragma once

#include "platform/report/RenderedReport.h"
#include "platform/report/ReportData.h"

#include <QString>

#include <vector>

namespace ordivo::report {

// A column of the detail data: the field and rich-text objects of the details section, left to
// right, each headed by the page-header text above it (else the field's own name).
struct DetailColumn {
    QString heading;
    QString source;
    QString format;
    bool richText = false;  // printed as its plain text
};
std::vector<DetailColumn> detailColumns(const Layout& layout);
// A detail row's value in the column as the exports write it.
QString cellText(const ReportData& data, int row, const DetailColumn& column);

// Each writer throws report::Error ExportFailed when the file cannot be written.
void writeRtfFile(const RenderedReport& report, const QString& path);
// Pages as fixed-pitch text (10 characters per inch, 6 lines per inch), pages parted by a
// form feed.
void writePaginatedText(const RenderedReport& report, const QString& path);
// Heading line then one line per detail row; ";" between values, as shown in the report.
void writeCsv(const ReportData& data, const QString& path);
// One worksheet: headings, then the detail rows with numbers, dates and their formats.
void writeXlsx(const ReportData& data, const QString& path);

// Grows a PDF to at least minimumKb kilobytes with a comment line placed before its last
// "startxref", so the cross-reference table stays right. The file grows to minimum + 3 bytes.
// Returns false (file untouched) when it is big enough, unreadable or has no "startxref".
bool padPdf(const QString& path, int minimumKb);

// Packs one file (stored under its own name) into archive, replacing an existing archive.
bool zipOneFile(const QString& archive, const QString& file);

}  // namespace ordivo::report
