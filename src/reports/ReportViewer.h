// The report viewer of the report window: pages at a zoom, the group tree, text search and
// the print and export commands.
#pragma once

#include "platform/report/RenderedReport.h"
#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::reports {

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);

    void setReport(report::RenderedReport report);
    void clear();
    bool hasReport() const { return !m_report.pages.empty(); }
    const report::RenderedReport& report() const { return m_report; }

    int page() const { return m_page; }  // from 0
    int pageCount() const { return int(m_report.pages.size()); }
    void showPage(int page);
    int zoom() const { return m_zoom; }  // percent
    void setZoom(int percent);
    // The next page (from the one after the current, wrapping) holding text; false when none.
    bool findText(const QString& text);
    // The display option callers switch off: the group tree beside the pages.
    void hideGroupTree();

signals:
    void printRequested();
    void exportRequested();

private:
    void refresh();
    void fillGroupTree();

    report::RenderedReport m_report;
    int m_page = 0;
    int m_zoom = 100;
    QTreeWidget* m_groups;
    QScrollArea* m_scroll;
    QLabel* m_image;
    QLabel* m_pageLabel;
    QComboBox* m_zoomBox;
    QLineEdit* m_search;
};

}  // namespace ordivo::reports
