// The engine's report object: a layout opened from its file, with tables that can be pointed
// at database files, formulas, parameters, areas and sort fields set by callers, and its output.
#pragma once

#include "platform/report/LanguageEvaluator.h"
#include "platform/report/RenderedReport.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"

#include "platform/db/Database.h"

#include <memory>

namespace ordivo::report {

class ReportDocument {
public:
    // Throws report::Error FileNotFound or InvalidReport (the description says why).
    static std::shared_ptr<ReportDocument> open(const QString& path);
    // A report with nothing in it, as the engine makes when asked for one.
    static std::shared_ptr<ReportDocument> empty();

    const QString& path() const { return m_path; }
    Layout& layout() { return *m_layout; }
    const Layout& layout() const { return *m_layout; }

    // Throws NoSuchSubreport. The sub-report shares this report's layout.
    std::shared_ptr<ReportDocument> openSubreport(const QString& name);

    // Tables in the report's order, then the database-wide check: each table's fields are read
    // from its location (mainDatabase when empty). Throws DatabaseError for a table its file
    // lacks.
    std::vector<LayoutTable>& tables() { return m_layout->tables; }
    void verifyDatabase(const QString& mainDatabase);

    // Throws NoSuchArea.
    Section& area(const QString& name);
    void addSortField(const QString& source, int direction);
    // Empty when the formula text parses.
    QString checkFormula(const QString& text) const { return m_evaluator.check(text); }

    // Reads the data from db (the main archive; tables located elsewhere are read from their
    // files) and lays the report out.
    RenderedReport render(db::Database& db);
    // The data of the last render, for the exports of detail rows.
    const ReportData* lastData() const { return m_data.get(); }

    QString printerName;

private:
    ReportDocument() = default;

    QString m_path;
    std::shared_ptr<Layout> m_layout;
    std::shared_ptr<void> m_owner;  // keeps a parent's layout alive for a sub-report
    LanguageEvaluator m_evaluator;
    std::unique_ptr<ReportData> m_data;
};

// The engine application: what opens report files.
class ReportApplication {
public:
    std::shared_ptr<ReportDocument> openReport(const QString& path) const
    {
        return ReportDocument::open(path);
    }
};

}  // namespace ordivo::report
