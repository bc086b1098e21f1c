// Pagination: bands are stacked down the page; a band that does not fit starts a new page,
// with page header and footer around it. Page numbers are filled in once the count is known.
#include "ReportRenderer.h"

#include "ReportError.h"
#include "RichTextLayout.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Operators.h"

#include <algorithm>

#include <map>
#include <memory>
#include <unordered_map>

namespace ordivo::report {

// Turns a layout and its loaded rows into pages of positioned draw items. A run puts the report
// header on page one, then walks groups and detail rows band by band; emitSection decides on page
// breaks, place or flow draws, and a sub-report re-enters the same walk at a shifted left edge.
// The vertical position, the top of the body and the pending break are shared by the main report
// and its sub-reports, so their bands follow one another down the same pages. Page headers and
// footers come from the main layout throughout. Page-number fields are drawn blank and filled
// last.
QString formatValue(const vb::Variant& value, const QString& format)
{
    if (value.isNull() || value.isEmpty())
        return {};
    if (!format.isEmpty())
        return vb::Format(value, format);
    if (value.type() == vb::VarType::Date)
        return vb::Format(value, QStringLiteral("dd/mm/yyyy"));
    return vb::CStr(value);
}

namespace {

// Names a drawn item by page and index, not by pointer, since the item lists grow while the run
// goes on. Items must therefore not be removed or reordered before fillPageFields has run.
struct PendingField {
    int page;
    size_t item;
    PageField kind;
};

// The whole source has to match, leaving aside case and outer spaces; anything else, a
// {TABLE.FIELD} included, gives None and is read as data.
PageField pageFieldOf(const QString& source)
{
    const QString s = source.trimmed().toLower();
    if (s == "pagenumber") return PageField::PageNumber;
    if (s == "totalpagecount") return PageField::TotalPages;
    if (s == "pagenofm") return PageField::PageNofM;
    return PageField::None;
}

// Good for one run: run moves the finished report out, and the position, caches and pending fields
// are not reset. Positions are in millimetres from the page's top-left corner.
class Paginator {
public:
    Paginator(const Layout& main, db::Database& db) : m_main(main), m_db(db)
    {
        m_out.setup = main.page;
        // Summed once, before any band is placed, because bodyBottom depends on it. Two footers of
        // 6 and 4 mm on portrait A4 with a 10 mm bottom margin put the body's bottom at 297 - 10 -
        // 10 = 277.
        for (const Section* s : main.sectionsOf(SectionKind::PageFooter))
            if (!s->suppress)
                m_footerHeight += s->height;
    }

    RenderedReport run(const ReportData& data)
    {
        // Set before anything is placed, because page headers and footers read their values from
        // it even while a sub-report is printing.
        m_mainData = &data;
        // The report header opens the first page, above its page header.
        m_out.pages.emplace_back();
        m_y = m_out.setup.marginTop;
        for (const Section* s : m_main.sectionsOf(SectionKind::ReportHeader))
            if (!leftOut(*s, data, 0)) {
                m_y += s->height + place(m_main, data, *s, 0, 0, m_y);
                // Collected over all the header's sections, as they stay together on page one; the
                // break itself happens when the first body section is printed. The page header is
                // still placed on this page, below the report header.
                m_breakPending = m_breakPending || s->newPageAfter;
            }
        placePageHeaders(0);
        walk(m_main, data, 0, true);
        // The last page has no following section to close it, so its footer is placed here. This
        // must come before fillPageFields, which has to see the footer's page fields and the final
        // page count.
        finishPage(lastRow(data));
        fillPageFields();
        return std::move(m_out);
    }

private:
    static int lastRow(const ReportData& d) { return d.rowCount() - 1; }

    void walk(const Layout& layout, const ReportData& data, double x, bool isMain)
    {
        // The main report's header was already placed by run, above the page header; only a
        // sub-report prints its own here, as an ordinary band that may break the page.
        if (!isMain)
            emitAll(layout, data, SectionKind::ReportHeader, 0, 0, x);
        if (layout.groups.empty())
            details(layout, data, data.root(), x);
        else
            groups(layout, data, data.root(), x, isMain);
        emitAll(layout, data, SectionKind::ReportFooter, 0, lastRow(data), x);
    }

    void groups(const Layout& layout, const ReportData& data, const GroupNode& parent, double x,
                bool isMain)
    {
        for (const GroupNode& g : parent.children) {
            emitAll(layout, data, SectionKind::GroupHeader, g.level, g.first, x);
            // Recorded after the group header is out, so the page, counted from 0, takes in a
            // break the header itself caused. Groups of sub-reports are not listed.
            if (isMain)
                m_out.groups.push_back({g.level, formatValue(g.key, {}), currentPage()});
            // Levels count from 1, so the level equal to the number of groups is the innermost and
            // the only one that prints detail rows. With two groups, level 1 recurses and level 2
            // prints its rows.
            if (g.level == int(layout.groups.size()))
                details(layout, data, g, x);
            else
                groups(layout, data, g, x, isMain);
            // The footer is evaluated at the group's last row, the header at its first, so a plain
            // field in each can show different records.
            emitAll(layout, data, SectionKind::GroupFooter, g.level, g.last, x);
        }
    }

    void details(const Layout& layout, const ReportData& data, const GroupNode& g, double x)
    {
        for (int r = g.first; r <= g.last; ++r)
            emitAll(layout, data, SectionKind::Details, 0, r, x);
    }

    void emitAll(const Layout& layout, const ReportData& data, SectionKind kind, int group,
                 int row, double x)
    {
        for (const Section* s : layout.sectionsOf(kind, group))
            emitSection(layout, data, *s, row, x);
    }

    // Switched off in the layout, or its formula says so at this row. The page footer keeps
    // its room either way, so the body's bottom does not move from page to page.
    static bool leftOut(const Section& s, const ReportData& data, int row)
    {
        if (s.suppress)
            return true;
        if (s.suppressIf.trimmed().isEmpty())
            return false;
        // Null and Empty are ruled out before the truth test, so a formula without a result prints
        // the section.
        const vb::Variant v = data.value(row, s.suppressIf);
        return !v.isNull() && !v.isEmpty() && vb::isTrue(v);
    }

    int currentPage() const { return int(m_out.pages.size()) - 1; }
    double bodyBottom() const
    {
        return m_out.setup.height() - m_out.setup.marginBottom - m_footerHeight;
    }

    void emitSection(const Layout& layout, const ReportData& data, const Section& s, int row, double x)
    {
        // Returns before the pending break is touched, so a break asked for by an earlier section
        // waits for the next one that prints, and none is made when nothing follows.
        if (leftOut(s, data, row))
            return;
        // With the bottom at 277, a 7 mm section at 270 still fits and an 8 mm one moves on; the
        // 0.001 absorbs floating-point rounding. At the top of the body neither newPageBefore nor
        // lack of room breaks, so a section taller than the page does not leave a blank page
        // before it. A pending break applies there too.
        if (m_breakPending || (s.newPageBefore && m_y > m_bodyTop + 0.001) ||
            (m_y + s.height > bodyBottom() + 0.001 && m_y > m_bodyTop + 0.001))
            newPage(row);
        m_breakPending = false;
        if (std::any_of(s.objects.begin(), s.objects.end(), isRichText))
            m_y = flow(layout, data, s, row, x);
        else
            m_y += s.height + place(layout, data, s, row, x, m_y);
        // Sub-reports start below the whole section, whatever their own vertical position in it,
        // and several in one section follow one another downwards. They come after the section's
        // other objects because they can turn the page.
        for (const ReportObject& o : s.objects)
            if (o.kind == ObjectKind::SubReport)
                subreport(layout, data, o, row, x);
        // Set only after the sub-reports, so the break falls behind them and not between them and
        // their section.
        m_breakPending = s.newPageAfter;
    }

    void newPage(int row)
    {
        // The footer goes first, because place draws on the last page of the list and startPage is
        // about to add another.
        finishPage(row);
        startPage(row);
    }

    void startPage(int row)
    {
        m_out.pages.emplace_back();
        m_y = m_out.setup.marginTop;
        placePageHeaders(row);
    }

    void placePageHeaders(int row)
    {
        for (const Section* s : m_main.sectionsOf(SectionKind::PageHeader))
            if (!leftOut(*s, *m_mainData, row)) {
                place(m_main, *m_mainData, *s, row, 0, m_y);
                m_y += s->height;
            }
        // The body starts where the headers ended. The break tests compare with this to tell an
        // untouched body from one already in use, so it must be renewed on each page.
        m_bodyTop = m_y;
    }

    void finishPage(int row)
    {
        double y = m_out.setup.height() - m_out.setup.marginBottom - m_footerHeight;
        // A footer left out by its formula does not move y, so the footers after it close up and
        // the unused room stays at the foot of the page.
        for (const Section* s : m_main.sectionsOf(SectionKind::PageFooter))
            if (!leftOut(*s, *m_mainData, row)) {
                place(m_main, *m_mainData, *s, row, 0, y);
                y += s->height;
            }
    }

    static bool isRichText(const ReportObject& o) { return o.kind == ObjectKind::RichText; }

    // A section holding rich text: its other objects where the section starts, then the text's
    // lines down the page, a line that does not fit going to the next page below its header.
    // The section ends below the last line, keeping the room the layout leaves under the text.
    // Returns where the next section starts.
    double flow(const Layout& layout, const ReportData& data, const Section& s, int row, double x)
    {
        place(layout, data, s, row, x, m_y, false);
        struct Flowing {
            double at;  // from the section's top
            double roomBelow;
            RichLine line;
        };
        // Lines of all rich texts in the section go into one list, so that texts standing side by
        // side cross to the next page together instead of one after the other.
        std::vector<Flowing> lines;
        for (const ReportObject& o : s.objects) {
            if (!isRichText(o) || o.hidden)
                continue;
            // Room the layout keeps under the object: in a 20 mm section, an object ending at 17
            // leaves 3 mm below its last line.
            const double roomBelow = std::max(0.0, s.height - o.rect.bottom());
            for (RichLine& l : layRichText(richValue(data, o, row), o)) {
                l.item.rect.translate(o.rect.x(), 0);
                const double at = o.rect.y() + l.top;
                lines.push_back({at, roomBelow, std::move(l)});
            }
        }
        // Sorted by position, so the page only ever moves forward; lines at the same height keep
        // the order of their objects.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const Flowing& a, const Flowing& b) { return a.at < b.at; });
        double shift = m_y;  // the page position of the section's top
        double end = m_y + s.height;
        for (Flowing& f : lines) {
            double y = shift + f.at;
            if ((f.line.pageBreakBefore || y + f.line.height > bodyBottom() + 0.001)
                && y > m_bodyTop + 0.001) {
                newPage(row);
                // Puts this line at the top of the new body and keeps the distances of those after
                // it. With the body at 30 and a line at 40, shift becomes -10, and a line at 45
                // lands at 35.
                shift = m_y - f.at;
                y = m_y;
                // The old end was a position on the page just closed, so it is dropped; the
                // section's remaining height is not carried over.
                end = m_y;
            }
            end = std::max(end, y + f.line.height + f.roomBelow);
            // A line without runs is blank: it has already taken its height, and may have turned
            // the page, but there is nothing to draw.
            if (f.line.item.runs.empty())
                continue;
            DrawItem item = std::move(f.line.item);
            item.rect.moveTop(y);
            item.rect.translate(m_out.setup.marginLeft + x, 0);
            m_out.pages.back().items.push_back(std::move(item));
        }
        return end;
    }

    QString richValue(const ReportData& data, const ReportObject& o, int row)
    {
        const vb::Variant v = valueOf(data, o, row);
        return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
    }

    // Rich text where the section cannot break (headers and footers): every line where it
    // falls; the height it adds below the section.
    double richText(const ReportData& data, const Section& s, const ReportObject& o, int row,
                    const QPointF& origin, Page& page)
    {
        double bottom = 0;
        for (RichLine& l : layRichText(richValue(data, o, row), o)) {
            // The last line's bottom counts as the text's bottom, which relies on lines coming
            // from top to bottom. Text starting at 2 mm with 16 mm of lines in a 12 mm section
            // adds 6 mm. A line's pageBreakBefore has no effect here.
            bottom = l.top + l.height;
            if (l.item.runs.empty())
                continue;
            l.item.rect.translate(origin + o.rect.topLeft());
            page.items.push_back(std::move(l.item));
        }
        return std::max(0.0, o.rect.y() + bottom - s.height);
    }

    // The section's objects; the height a cross-tab or rich text adds below the section.
    // Rich text is left to the caller when withRichText is off.
    double place(const Layout& layout, const ReportData& data, const Section& s, int row, double x,
                 double y, bool withRichText = true)
    {
        // The reference stays good because nothing in this method adds a page; sub-reports, which
        // can, are skipped and left to emitSection.
        Page& page = m_out.pages.back();
        const QPointF origin(m_out.setup.marginLeft + x, y);
        double crescita = 0;
        for (const ReportObject& o : s.objects) {
            if (o.kind == ObjectKind::SubReport)
                continue;
            if (o.kind == ObjectKind::CrossTab) {
                crescita = std::max(crescita, crossTab(layout, data, s, o, row, origin, page));
                continue;
            }
            if (isRichText(o)) {
                if (withRichText && !o.hidden)
                    crescita = std::max(crescita, richText(data, s, o, row, origin, page));
                continue;
            }
            DrawItem item;
            item.rect = o.rect.translated(origin);
            item.fontFamily = o.fontFamily;
            item.fontSize = o.fontSize;
            item.bold = o.bold;
            item.italic = o.italic;
            item.underline = o.underline;
            item.align = o.align;
            item.lineWidth = o.lineWidth;
            switch (o.kind) {
            case ObjectKind::Line: item.kind = DrawKind::Line; break;
            case ObjectKind::Box: item.kind = DrawKind::Box; break;
            case ObjectKind::Picture:
                // A picture with a source shows the file that field names on this record.
                item.kind = DrawKind::Picture;
                item.text = o.source.isEmpty() ? o.text : valueOf(data, o, row).text();
                break;
            default: item.text = objectText(layout, data, s, o, row); break;
            }
            // Tested only after the switch, because a hidden object's formula must still be
            // evaluated for its effect on later ones.
            if (o.hidden)
                continue;
            // The item's index is the list's size before it is added, so this has to stay ahead of
            // the push_back.
            if (o.kind == ObjectKind::Field && plan(o).page != PageField::None)
                m_pending.push_back({currentPage(), page.items.size(), plan(o).page});
            page.items.push_back(std::move(item));
        }
        return crescita;
    }

    // One line of column labels, one line per row value with its sums and row total, then the
    // column totals; values sorted as the run time orders them.
    double crossTab(const Layout& layout, const ReportData& data, const Section& s,
                    const ReportObject& o, int row, const QPointF& origin, Page& page)
    {
        int first = 0, last = data.rowCount() - 1;
        if (o.summaryGroup > 0) {
            const GroupNode* g = data.groupAt(o.summaryGroup, row);
            if (!g)
                return 0;
            first = g->first, last = g->last;
        }
        struct Chiave {
            vb::Variant valore;
            QString etichetta;
        };
        // Finds the key's index or appends it. Null matches only Null, and values that cannot be
        // compared count as different. Keys equal as text share one line, labelled by the first
        // record that had them.
        const auto posto = [](std::vector<Chiave>& chiavi, const vb::Variant& v, const QString& e) {
            auto it = std::find_if(chiavi.begin(), chiavi.end(), [&](const Chiave& c) {
                if (c.valore.isNull() || v.isNull()) return c.valore.isNull() == v.isNull();
                return vb::order(c.valore, v, vb::CompareMethod::Text).value_or(1) == 0;
            });
            if (it == chiavi.end()) {
                chiavi.push_back({v, e});
                return int(chiavi.size()) - 1;
            }
            return int(it - chiavi.begin());
        };
        std::vector<Chiave> righe, colonne;
        std::map<std::pair<int, int>, double> celle;
        for (int r = first; r <= last && r >= 0; ++r) {
            const int i = posto(righe, data.value(r, o.crossRow),
                                formatValue(data.value(r, o.crossRowLabel), {}));
            const int j = posto(colonne, data.value(r, o.crossColumn),
                                formatValue(data.value(r, o.crossColumnLabel), {}));
            const vb::Variant v = data.value(r, o.source);
            // A record without a value still creates its row and column, but no cell, so the
            // crossing stays blank instead of showing zero.
            if (!v.isNull() && !v.isEmpty())
                celle[{i, j}] += vb::CDbl(v);
        }
        // Returns the display order as indices and leaves the keys where they are, since the cells
        // refer to them by index. Keys met as C, A, B give 1, 2, 0. Null comes first, and values
        // that cannot be compared count as equal.
        const auto ordine = [](std::vector<Chiave>& chiavi) {
            std::vector<int> indici(chiavi.size());
            for (size_t k = 0; k < indici.size(); ++k) indici[k] = int(k);
            std::stable_sort(indici.begin(), indici.end(), [&](int a, int b) {
                const vb::Variant& x = chiavi[a].valore;
                const vb::Variant& y = chiavi[b].valore;
                if (x.isNull() || y.isNull()) return x.isNull() && !y.isNull();
                return vb::order(x, y, vb::CompareMethod::Text).value_or(0) < 0;
            });
            return indici;
        };
        const std::vector<int> ordRighe = ordine(righe), ordColonne = ordine(colonne);
        const double h = o.rect.height();
        const int n = int(colonne.size()) + 1;
        // The total takes a column too: 190 mm with 40 for labels and four column values gives 150
        // / 5 = 30 mm each. The 1 mm minimum keeps widths positive, so very many columns run past
        // the object's right edge.
        const double larghezza = std::max(1.0, (o.rect.width() - o.labelWidth) / n);
        // Row 0 holds the column labels, column -1 the row labels, and column n - 1 the row
        // totals.
        const auto cella = [&](int riga, int colonna, const QString& testo, bool grassetto) {
            if (testo.isEmpty()) return;
            DrawItem item;
            const double x0 = colonna < 0 ? 0 : o.labelWidth + colonna * larghezza;
            item.rect = QRectF(o.rect.x() + x0, o.rect.y() + riga * h,
                               colonna < 0 ? o.labelWidth : larghezza, h)
                            .translated(origin);
            item.text = testo;
            item.fontFamily = o.fontFamily;
            item.fontSize = o.fontSize;
            item.bold = o.bold || grassetto;
            item.italic = o.italic;
            item.align = colonna < 0 ? Align::Left : Align::Right;
            page.items.push_back(item);
        };
        const auto numero = [&](double v) { return formatValue(vb::Variant(v), o.format); };
        std::vector<double> totaliColonna(colonne.size(), 0);
        for (int c = 0; c < int(ordColonne.size()); ++c)
            cella(0, c, colonne[ordColonne[c]].etichetta, true);
        cella(0, n - 1, QStringLiteral("Totale"), true);
        double generale = 0;
        for (int r = 0; r < int(ordRighe.size()); ++r) {
            cella(r + 1, -1, righe[ordRighe[r]].etichetta, false);
            double totale = 0;
            for (int c = 0; c < int(ordColonne.size()); ++c) {
                const auto it = celle.find({ordRighe[r], ordColonne[c]});
                if (it == celle.end()) continue;
                cella(r + 1, c, numero(it->second), false);
                totale += it->second;
                totaliColonna[ordColonne[c]] += it->second;
            }
            cella(r + 1, n - 1, numero(totale), true);
            generale += totale;
        }
        const int fondo = int(ordRighe.size()) + 1;
        cella(fondo, -1, QStringLiteral("Totale"), true);
        for (int c = 0; c < int(ordColonne.size()); ++c)
            cella(fondo, c, numero(totaliColonna[ordColonne[c]]), true);
        cella(fondo, n - 1, numero(generale), true);
        (void)layout;
        // The lines below the object's own height push what follows down.
        return std::max(0.0, o.rect.y() + (fondo + 1) * h - s.height);
    }

    QString objectText(const Layout& layout, const ReportData& data, const Section& s,
                       const ReportObject& o, int row)
    {
        if (o.kind == ObjectKind::Text)
            return o.text;
        if (o.kind == ObjectKind::Field)
            return plan(o).page != PageField::None
                       ? QString() : formatValue(valueOf(data, o, row), o.format);
        int first = 0, last = data.rowCount() - 1;
        // Checked before groupAt, so a summary naming a group the layout lacks stops the report
        // with an error, while a row that merely has no such group prints nothing.
        if (o.summaryGroup > int(layout.groups.size()))
            throw Error(err::InvalidReport, QString("a summary in %1 names group %2")
                                                .arg(s.areaName()).arg(o.summaryGroup)
                                                .toStdString());
        if (o.summaryGroup > 0) {
            const GroupNode* g = data.groupAt(o.summaryGroup, row);
            if (!g)
                return {};
            first = g->first, last = g->last;
        }
        return formatValue(data.summary(o.op, o.source, first, last), o.format);
    }

    void subreport(const Layout& layout, const ReportData& data, const ReportObject& o, int row,
                   double x)
    {
        const auto it = layout.subreports.find(o.subreport);
        if (it == layout.subreports.end())
            throw Error(err::NoSuchSubreport, ("no sub-report named " + o.subreport).toStdString());
        const Layout& sub = *it->second;
        // The database is read once per sub-report layout, with the link fields named so that they
        // can be filtered on later. A sub-report in a section printed 500 times is loaded once and
        // filtered 500 times.
        auto cached = m_subData.find(&sub);
        if (cached == m_subData.end()) {
            ReportData loaded(sub, data.evaluator());
            QStringList linkFields;
            for (const LinkDef& l : o.links)
                linkFields << l.subField;
            loaded.load(m_db, linkFields);
            cached = m_subData.emplace(&sub, std::move(loaded)).first;
        }
        // Works on a copy, because restrict narrows the rows and the cached set must stay whole
        // for the next occurrence.
        ReportData linked = cached->second;
        std::vector<RowFilter> filters;
        for (const LinkDef& l : o.links)
            filters.push_back({l.subField, data.value(row, l.mainField)});
        linked.restrict(filters);
        // The left offset adds up through nested sub-reports, and the sub-report's bands move the
        // shared position, so the caller's next section continues below them.
        walk(sub, linked, x + o.rect.x(), false);
    }

    // What the run works out once per object: its page-number kind and its prepared source.
    struct ObjectPlan {
        PageField page = PageField::None;
        std::shared_ptr<const ReportData::Prepared> value;  // on first read
    };

    ObjectPlan& plan(const ReportObject& o)
    {
        const auto [it, fresh] = m_plans.try_emplace(&o);
        if (fresh)
            it->second.page = pageFieldOf(o.source);
        return it->second;
    }

    vb::Variant valueOf(const ReportData& data, const ReportObject& o, int row)
    {
        ObjectPlan& p = plan(o);
        // Prepared with whichever data reaches the object first and reused for every later row,
        // including other filtered copies of a sub-report's data, so a prepared source must not
        // depend on the rows it was made from.
        if (!p.value)
            p.value = data.prepare(o.source);
        return data.value(row, *p.value);
    }

    void fillPageFields()
    {
        const int total = int(m_out.pages.size());
        for (const PendingField& f : m_pending) {
            // Pages are stored from 0 and printed from 1: the second of five pages reads "Pagina 2
            // di 5".
            const QString n = QString::number(f.page + 1);
            QString& text = m_out.pages[f.page].items[f.item].text;
            switch (f.kind) {
            case PageField::PageNumber: text = n; break;
            case PageField::TotalPages: text = QString::number(total); break;
            case PageField::PageNofM: text = QString("Pagina %1 di %2").arg(n).arg(total); break;
            case PageField::None: break;
            }
        }
    }

    const Layout& m_main;
    db::Database& m_db;
    const ReportData* m_mainData = nullptr;
    RenderedReport m_out;
    std::vector<PendingField> m_pending;
    std::map<const Layout*, ReportData> m_subData;
    // The layout stands still through a run, so its objects' addresses are keys for it.
    std::unordered_map<const ReportObject*, ObjectPlan> m_plans;
    double m_footerHeight = 0;
    double m_y = 0;
    double m_bodyTop = 0;
    bool m_breakPending = false;
};

}  // namespace

// The main report's rows must already be in data; db is used only to load sub-reports when they
// are first met.
RenderedReport renderReport(const Layout& layout, const ReportData& data, db::Database& db)
{
    return Paginator(layout, db).run(data);
}

QStringList RenderedReport::pageLines(int page) const
{
    std::map<int, std::vector<const DrawItem*>> lines;  // by top, in tenths of a millimetre
    for (const DrawItem& item : pages.at(page).items)
        if ((item.kind == DrawKind::Text || item.kind == DrawKind::RichText)
            && !item.text.isEmpty())
            lines[qRound(item.rect.top() * 10)].push_back(&item);
    QStringList out;
    for (auto& [top, items] : lines) {
        std::stable_sort(items.begin(), items.end(), [](const DrawItem* a, const DrawItem* b) {
            return a->rect.left() < b->rect.left();
        });
        QStringList texts;
        for (const DrawItem* i : items)
            texts << i->text;
        out << texts.join("\t");
    }
    return out;
}

}  // namespace ordivo::report
