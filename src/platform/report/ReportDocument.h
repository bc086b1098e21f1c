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

// A report object's place in twips from its section's top-left corner (1440 to the inch).
struct TwipsBox {
    int left = 0, top = 0, width = 0, height = 0;
};
struct ObjectFont {
    QString name = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool underline = false;
    bool alignRight = false;  // the engine's alignment code 3
};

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

    // Edits of an open report, sizes in twips. A new group at position (0 = outermost) on
    // field: every group section, per-group summary and group number from there moves down one.
    void insertGroup(int position, const QString& field, int condition, int direction);
    // The first section of an area ("GH1", "GF2", "D", "RF"); throws NoSuchArea.
    int sectionHeight(const QString& area);
    void setSectionHeight(const QString& area, int twips);
    // The printable width, which every section shares.
    int sectionWidth() const;
    ReportObject& addText(const QString& area, const QString& text, const TwipsBox& box,
                          const ObjectFont& font);
    ReportObject& addField(const QString& area, const QString& source, const TwipsBox& box,
                           const ObjectFont& font);
    // A summary of source for group (0 = the whole report) by the engine's kind code; throws
    // NotSummable for a text field or a formula whose value is text, InvalidArgument for a code
    // the engine does not offer.
    ReportObject& addSummary(const QString& area, const QString& source, int group, int kindCode,
                             const TwipsBox& box, const ObjectFont& font);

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
