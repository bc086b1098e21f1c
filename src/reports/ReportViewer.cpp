// Pages are painted to an image at the chosen zoom; the group tree jumps to a group's page.
#include "ReportViewer.h"

#include "platform/report/PagePainter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::reports {

namespace {

// The object name gives each button a fixed key for lookup through Qt, such as findChild, whatever
// its caption.
QPushButton* toolButton(const QString& text, QWidget* parent, const QString& name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    auto* bar = new QHBoxLayout;
    auto* first = toolButton("|<", this, "first");
    auto* prev = toolButton("<", this, "previous");
    m_pageLabel = new QLabel(this);
    auto* next = toolButton(">", this, "next");
    auto* last = toolButton(">|", this, "last");
    m_zoomBox = new QComboBox(this);
    for (int z : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QString("%1%").arg(z), z);
    // Index 2 is the 100 entry, matching the initial m_zoom of 100; reordering the list means
    // changing this index too.
    m_zoomBox->setCurrentIndex(2);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText("Cerca testo");
    auto* find = toolButton("Cerca", this, "find");
    auto* print = toolButton("Stampa", this, "print");
    auto* exportButton = toolButton("Esporta", this, "export");
    for (QWidget* w : std::initializer_list<QWidget*>{first, prev, m_pageLabel, next, last,
                                                      m_zoomBox, m_search, find, print,
                                                      exportButton})
        bar->addWidget(w);
    bar->addStretch();

    m_groups = new QTreeWidget(this);
    m_groups->setHeaderHidden(true);
    m_image = new QLabel(this);
    m_image->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_image);
    // The label grows to fill the viewport when the page is smaller, so its alignment keeps the
    // page at the top centre.
    m_scroll->setWidgetResizable(true);
    auto* split = new QSplitter(this);
    split->addWidget(m_groups);
    split->addWidget(m_scroll);
    split->setStretchFactor(1, 4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(split);

    // The handlers pass unchecked page numbers, since showPage clamps them: "<" on page 0 asks for
    // -1 and stays on 0.
    connect(first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(prev, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(last, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    // activated fires only on a user's choice; the percentage comes from the item's data, not from
    // its "%" caption.
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int i) { setZoom(m_zoomBox->itemData(i).toInt()); });
    connect(find, &QPushButton::clicked, this, [this] { findText(m_search->text()); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { findText(m_search->text()); });
    connect(print, &QPushButton::clicked, this, &ReportViewer::printRequested);
    connect(exportButton, &QPushButton::clicked, this, &ReportViewer::exportRequested);
    connect(m_groups, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showPage(item->data(0, Qt::UserRole).toInt()); });
    refresh();
}

void ReportViewer::setReport(report::RenderedReport report)
{
    m_report = std::move(report);
    // Reset before refresh, because the old page number may lie beyond the end of the new report.
    m_page = 0;
    fillGroupTree();
    refresh();
}

void ReportViewer::clear()
{
    setReport({});
}

void ReportViewer::showPage(int page)
{
    // The inner max keeps the upper bound at 0 when there are no pages; std::clamp with bounds 0
    // and -1 would be undefined.
    m_page = std::clamp(page, 0, std::max(pageCount() - 1, 0));
    refresh();
}

void ReportViewer::setZoom(int percent)
{
    // Callers may go beyond the 50 to 200 offered in the box, but stay within 10 to 400.
    m_zoom = std::clamp(percent, 10, 400);
    refresh();
}

bool ReportViewer::findText(const QString& text)
{
    if (text.isEmpty() || !hasReport())
        return false;
    // The current page comes last: from page 3 of 5 the order is 4, 0, 1, 2, 3. Repeated searches
    // thus move on, and a sole match on the current page still counts. Text split across two lines
    // is not found.
    for (int step = 1; step <= pageCount(); ++step) {
        const int p = (m_page + step) % pageCount();
        for (const QString& line : m_report.pageLines(p))
            if (line.contains(text, Qt::CaseInsensitive)) {
                showPage(p);
                return true;
            }
    }
    return false;
}

void ReportViewer::fillGroupTree()
{
    m_groups->clear();
    std::vector<QTreeWidgetItem*> parents;
    for (const report::GroupMark& g : m_report.groups) {
        // parents holds the open branch, one item per level, with levels counted from 1. For
        // levels 1, 2, 2 the third mark cuts the list back to the first item and becomes its
        // second child. A skipped level pads the list with null, and the item then goes to the
        // top.
        parents.resize(g.level - 1);
        auto* item = parents.empty() || !parents.back() ? new QTreeWidgetItem(m_groups)
                                     : new QTreeWidgetItem(parents.back());
        item->setText(0, g.caption);
        item->setData(0, Qt::UserRole, g.page);
        parents.push_back(item);
    }
    m_groups->setVisible(!m_report.groups.empty());
}

void ReportViewer::refresh()
{
    m_pageLabel->setText(hasReport() ? QString("%1 / %2").arg(m_page + 1).arg(pageCount())
                                     : QString());
    // Without pages there is nothing to paint, so the old picture is removed and pageImage is not
    // called.
    if (!hasReport()) {
        m_image->clear();
        return;
    }
    // The page is painted anew at the zoomed resolution instead of stretching a bitmap: 150
    // percent gives 144 dpi.
    const double dpi = 96.0 * m_zoom / 100.0;
    m_image->setPixmap(QPixmap::fromImage(report::pageImage(m_report, m_page, dpi)));
}

// Lasts only until the next setReport, where fillGroupTree sets the visibility again, so call it
// after loading a report.
void ReportViewer::hideGroupTree() { m_groups->hide(); }

}  // namespace ordivo::reports
