// Opening a report file and the operations callers use on it before it is shown.
#include "ReportDocument.h"

#include "LayoutReader.h"
#include "ReportError.h"
#include "ReportRenderer.h"

#include "platform/db/Error.h"
#include "platform/ui/Twips.h"

#include <QHash>

#include <algorithm>

namespace ordivo::report {

// Turns a layout file into an editable report object and later renders it against a database.
// Opening, editing and rendering work on one Layout held by shared pointer, and a sub-report
// document shares the layout stored in its parent. verifyDatabase refreshes the field lists of the
// tables, and addSummary consults them to refuse text, so the check belongs before summaries are
// added. render comes last: it loads the rows, then hands layout and data to the renderer.
std::shared_ptr<ReportDocument> ReportDocument::open(const QString& path)
{
    // The constructor is private, so make_shared could not call it. If readLayoutFile throws, the
    // half-built document is released and the caller gets only the exception.
    std::shared_ptr<ReportDocument> doc(new ReportDocument);
    doc->m_path = path;
    doc->m_layout = std::make_shared<Layout>(readLayoutFile(path));
    return doc;
}

std::shared_ptr<ReportDocument> ReportDocument::empty()
{
    std::shared_ptr<ReportDocument> doc(new ReportDocument);
    // layout() and the editing methods dereference m_layout without a check, so even an empty
    // report needs a default Layout.
    doc->m_layout = std::make_shared<Layout>();
    return doc;
}

std::shared_ptr<ReportDocument> ReportDocument::openSubreport(const QString& name)
{
    const auto it = m_layout->subreports.find(name);
    if (it == m_layout->subreports.end())
        throw Error(err::NoSuchSubreport, ("Sottoreport non trovato: " + name).toStdString());
    std::shared_ptr<ReportDocument> doc(new ReportDocument);
    doc->m_path = m_path;
    // The layout is shared, not copied: edits made through the sub-report show in the parent's
    // layout. The evaluator and the row data are the new document's own.
    doc->m_layout = it->second;
    doc->m_owner = m_layout;
    return doc;
}

void ReportDocument::verifyDatabase(const QString& mainDatabase)
{
    // Each file opened once for all its tables: an archive's opening reads its catalogue.
    QHash<QString, db::Database> opened;
    for (LayoutTable& t : m_layout->tables) {
        const QString file = t.location.isEmpty() ? mainDatabase : t.location;
        try {
            auto it = opened.find(file);
            if (it == opened.end())
                it = opened.insert(file, db::Database::open(file, {false, true}));
            db::Database& db = *it;
            // Cleared first, so that a repeated check replaces the lists instead of doubling them.
            // textFields later decides what addSummary and TypedSource treat as text.
            t.fields.clear();
            t.textFields.clear();
            for (const db::Field& f : db.tableDef(t.source).fields) {
                t.fields << f.name;
                if (f.type == db::FieldType::Text || f.type == db::FieldType::Memo)
                    t.textFields << f.name;
            }
        } catch (const db::Error& e) {
            // A file that cannot be opened and a table it lacks both end here. Tables handled
            // earlier in the loop keep their new lists.
            throw Error(err::DatabaseError,
                        QString("%1 (%2): %3").arg(t.name, file, e.what()).toStdString());
        }
    }
}

Section& ReportDocument::area(const QString& name)
{
    if (Section* s = m_layout->area(name))
        return *s;
    throw Error(err::NoSuchArea, ("Sezione inesistente: " + name).toStdString());
}

// Nothing is checked here: the source is stored after the sort keys already present and evaluated
// when render loads the data.
void ReportDocument::addSortField(const QString& source, int direction)
{
    m_layout->sorts.push_back({source, direction});
}

namespace {

// Layout rectangles are in millimetres while callers give twips: a box 1440 wide becomes 25.4.
ReportObject nuovoOggetto(ObjectKind kind, const TwipsBox& box, const ObjectFont& font)
{
    ReportObject o;
    o.kind = kind;
    o.rect = QRectF(ui::twipsToMillimetres(box.left), ui::twipsToMillimetres(box.top),
                    ui::twipsToMillimetres(box.width), ui::twipsToMillimetres(box.height));
    o.fontFamily = font.name;
    o.fontSize = font.size;
    o.bold = font.bold;
    o.underline = font.underline;
    o.align = font.alignRight ? Align::Right : Align::Left;
    return o;
}

// The reference points into the section's list, so finish with it before adding another object
// there, which may move the stored ones.
ReportObject& aggiungi(Section& s, const ReportObject& o)
{
    s.objects.push_back(o);
    return s.objects.back();
}

// A text field reads as an empty text, any other as Null: what a formula gives then tells
// whether its value is text.
class TypedSource : public ValueSource {
public:
    explicit TypedSource(const Layout& layout) : m_layout(layout) {}
    vb::Variant field(const QString& table, const QString& name) const override
    {
        const LayoutTable* t = m_layout.table(table);
        if (t && t->textFields.contains(name, Qt::CaseInsensitive))
            return vb::Variant(QString());
        return {};
    }
    vb::Variant formula(const QString&) const override { return {}; }
    vb::Variant parameter(const QString&) const override { return {}; }
    vb::Variant special(const QString&) const override { return {}; }
    vb::Variant summary(SummaryOp, const QString&, const QString&, const QString&) const override
    {
        return {};
    }

private:
    const Layout& m_layout;
};

}  // namespace

void ReportDocument::insertGroup(int position, const QString& field, int condition, int direction)
{
    std::vector<GroupDef>& groups = m_layout->groups;
    if (position < 0 || position > int(groups.size()))
        throw Error(err::InvalidArgument, "group position out of range");
    // Group numbers count from 1 while position counts from 0, so the groups from the new place
    // inwards are those above position. With position 1, group 1 stays and group 2 becomes 3; a
    // summary for group 0, the whole report, is untouched.
    const auto sposta = [position](int& group) {
        if (group > position)
            ++group;
    };
    for (Section& s : m_layout->sections) {
        if (s.kind == SectionKind::GroupHeader || s.kind == SectionKind::GroupFooter)
            sposta(s.group);
        for (ReportObject& o : s.objects)
            if (o.kind == ObjectKind::Summary || o.kind == ObjectKind::CrossTab)
                sposta(o.summaryGroup);
    }
    groups.insert(groups.begin() + position, GroupDef{field, condition, direction});
    // The new bands stand inside the next outer ones: its header after theirs, its footer
    // before theirs.
    const int g = position + 1;
    auto& sections = m_layout->sections;
    // Relies on the numbers having been shifted already. Position 1 in GH1 GH2 D GF2 GF1 gives GH1
    // GH2 GH3 D GF3 GF2 GF1, the new pair being number 2. When the new group is the innermost, the
    // search stops at the details instead.
    auto header = std::find_if(sections.begin(), sections.end(), [g](const Section& s) {
        return (s.kind == SectionKind::GroupHeader && s.group > g) || s.kind == SectionKind::Details
               || s.kind == SectionKind::GroupFooter || s.kind == SectionKind::ReportFooter
               || s.kind == SectionKind::PageFooter;
    });
    Section gh;
    gh.kind = SectionKind::GroupHeader;
    gh.group = g;
    // Inserting invalidates the old iterator, so the returned one is kept; it points at the new
    // header, and the footer search starts just after it.
    header = sections.insert(header, gh);
    auto footer = std::find_if(header + 1, sections.end(), [g](const Section& s) {
        return (s.kind == SectionKind::GroupFooter && s.group < g)
               || s.kind == SectionKind::ReportFooter || s.kind == SectionKind::PageFooter;
    });
    Section gf;
    gf.kind = SectionKind::GroupFooter;
    gf.group = g;
    sections.insert(footer, gf);
}

int ReportDocument::sectionHeight(const QString& name)
{
    return ui::millimetresToTwips(area(name).height);
}

void ReportDocument::setSectionHeight(const QString& name, int twips)
{
    area(name).height = ui::twipsToMillimetres(twips);
}

int ReportDocument::sectionWidth() const
{
    const PageSetup& p = m_layout->page;
    // The subtraction is in millimetres: a 210 mm page with side margins of 10 leaves 190, about
    // 10772 twips.
    return ui::millimetresToTwips(p.width() - p.marginLeft - p.marginRight);
}

ReportObject& ReportDocument::addText(const QString& name, const QString& text,
                                      const TwipsBox& box, const ObjectFont& font)
{
    ReportObject o = nuovoOggetto(ObjectKind::Text, box, font);
    o.text = text;
    return aggiungi(area(name), o);
}

ReportObject& ReportDocument::addField(const QString& name, const QString& source,
                                       const TwipsBox& box, const ObjectFont& font)
{
    ReportObject o = nuovoOggetto(ObjectKind::Field, box, font);
    o.source = source;
    return aggiungi(area(name), o);
}

// The area, kind, group and type checks all come before the object is added, so a refused summary
// leaves the layout unchanged.
ReportObject& ReportDocument::addSummary(const QString& name, const QString& source, int group,
                                         int kindCode, const TwipsBox& box, const ObjectFont& font)
{
    Section& s = area(name);
    const std::optional<SummaryOp> op = summaryOpFromCode(kindCode);
    if (!op)
        throw Error(err::InvalidArgument, QString("summary kind %1").arg(kindCode).toStdString());
    // A group equal to size() is valid because groups count from 1: with two groups, 0, 1 and 2
    // pass.
    if (group < 0 || group > int(m_layout->groups.size()))
        throw Error(err::InvalidArgument, QString("no group %1").arg(group).toStdString());
    // Counting and comparing also work on text, so only the other operations need the type check
    // below.
    const bool conta = *op == SummaryOp::Count || *op == SummaryOp::DistinctCount
                       || *op == SummaryOp::Maximum || *op == SummaryOp::Minimum;
    if (!conta) {
        bool testo = false;
        const FieldRef ref = parseFieldRef(source);
        if (source.trimmed().startsWith(QStringLiteral("{@"))) {
            // Drops the two opening characters and the closing brace: {@Net} becomes Net.
            QString nome = source.trimmed().mid(2);
            nome.chop(1);
            if (const FormulaDef* f = m_layout->formula(nome)) {
                try {
                    // The formula runs without any row: TypedSource supplies only types, and the
                    // type of the result is the answer. If it throws on such values, testo stays
                    // false and the summary is accepted.
                    testo = m_evaluator.evaluate(f->text, TypedSource(*m_layout)).isString();
                } catch (const std::exception&) {
                }
            }
        } else if (ref.valid()) {
            if (const LayoutTable* t = m_layout->table(ref.table))
                testo = t->textFields.contains(ref.field, Qt::CaseInsensitive);
        }
        if (testo)
            throw Error(err::NotSummable,
                        ("Impossibile riepilogare questo campo: " + source).toStdString());
    }
    ReportObject o = nuovoOggetto(ObjectKind::Summary, box, font);
    o.source = source;
    o.op = *op;
    o.summaryGroup = group;
    return aggiungi(s, o);
}

RenderedReport ReportDocument::render(db::Database& db)
{
    // ReportData keeps references to this layout and evaluator, so it must not outlive the
    // document. Replacing it destroys the previous render's data, and pointers from lastData() end
    // with it.
    m_data = std::make_unique<ReportData>(*m_layout, m_evaluator);
    m_data->load(db);
    m_evaluator.resetVariables();  // loading evaluated the selection and sort keys
    return renderReport(*m_layout, *m_data, db);
}

}  // namespace ordivo::report
