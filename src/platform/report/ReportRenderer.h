// Lays a report's data out on pages: report, page and group bands, details, summaries,
// sub-reports and page numbers ("Pagina N di M").
#pragma once

#include "platform/report/RenderedReport.h"
#include "platform/report/ReportData.h"

#include "platform/db/Database.h"

namespace ordivo::report {

// data is the loaded data of layout; sub-reports are read from db with the same evaluator.
RenderedReport renderReport(const Layout& layout, const ReportData& data, db::Database& db);

// The text an object shows at a row; empty for lines, boxes and pictures.
QString formatValue(const vb::Variant& value, const QString& format);

}  // namespace ordivo::report
