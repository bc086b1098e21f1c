// The XML layout reader: one element per table, formula, group, section and object.
#include "LayoutReader.h"

#include "GroupCondition.h"
#include "ReportError.h"

#include "platform/vb/ExpressionLimits.h"

#include <QFile>
#include <QXmlStreamReader>

#include <map>

namespace ordivo::report {

namespace {

// A report nests a handful of sub-reports; a file nesting them deeper is refused before reading
// it could exhaust the stack.
constexpr int kMaxSubreportNesting = 32;

// One forward pass over the XML, so a Reader serves for one read. Each read method starts with the
// stream on its element's start tag and must leave it on the matching end tag. The loops on
// readNextStartElement rely on that: they stop at the first end tag they meet, and one left over
// from a child would pass for the parent's.
class Reader {
public:
    explicit Reader(const QByteArray& xml) : m_xml(xml) {}

    Layout read()
    {
        if (!m_xml.readNextStartElement() || m_xml.name() != u"report")
            fail("the file is not a report layout");
        Layout layout = readReport();
        // Broken XML makes readNextStartElement return false just as an end tag does, so the loops
        // finish quietly with a partial layout. Only this check turns that into a failure.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return layout;
    }

private:
    [[noreturn]] void fail(const QString& why)
    {
        // The line is where the stream stands at the call, so a fault should be raised before
        // moving on to another element.
        throw Error(err::InvalidReport, QString("line %1: %2")
                                            .arg(m_xml.lineNumber())
                                            .arg(why)
                                            .toStdString());
    }

    QString attr(const char* name) const
    {
        // A missing attribute and an empty one look the same to callers. Attributes belong to the
        // current start tag and are gone once the stream moves, so they are read before any text,
        // child or skip.
        return m_xml.attributes().value(QLatin1String(name)).toString();
    }

    double number(const char* name, double fallback)
    {
        const QString text = attr(name);
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok)
            fail(QString("%1=\"%2\" is not a number").arg(name, text));
        return value;
    }

    bool flag(const char* name)
    {
        const QString text = attr(name).toLower();
        // Absent means false; a word such as "yes" is refused instead of being taken as either.
        if (text.isEmpty() || text == "false" || text == "0")
            return false;
        if (text == "true" || text == "1")
            return true;
        fail(QString("%1=\"%2\" is neither true nor false").arg(name, text));
    }

    // Serves the root and each nested sub-report alike, as both have the same attributes and
    // children. It ends on the element's own end tag.
    Layout readReport()
    {
        Layout layout;
        layout.name = attr("name");
        layout.page.landscape = attr("orientation").compare("landscape", Qt::CaseInsensitive) == 0;
        layout.page.marginLeft = number("marginLeft", 10);
        layout.page.marginTop = number("marginTop", 10);
        layout.page.marginRight = number("marginRight", 10);
        layout.page.marginBottom = number("marginBottom", 10);
        while (m_xml.readNextStartElement())
            readReportChild(layout);
        return layout;
    }

    void readReportChild(Layout& layout)
    {
        const auto name = m_xml.name();
        if (name == u"table") {
            LayoutTable t{attr("name"), attr("source"), attr("location"), {}, {}};
            if (t.name.isEmpty())
                fail("a table without a name");
            // The source may be left out when it equals the name.
            if (t.source.isEmpty())
                t.source = t.name;
            layout.tables.push_back(t);
            // Moves to the table's end tag. Without it the loop in readReport would meet that tag,
            // take it for the report's end and drop whatever follows.
            m_xml.skipCurrentElement();
        } else if (name == u"join") {
            layout.joins.push_back(readJoin());
        } else if (name == u"parameter") {
            layout.parameters.push_back({attr("name"), int(number("type", 12)), {}, {}});
            m_xml.skipCurrentElement();
        } else if (name == u"formula") {
            // Taken before readElementText, which leaves the start tag and with it the attributes.
            // That call also reaches the end tag, so no skip follows, and a child element inside
            // the text becomes a stream error that read() reports.
            const QString fname = attr("name");
            layout.formulas.push_back({fname, m_xml.readElementText()});
        } else if (name == u"selection") {
            layout.selectionFormula = m_xml.readElementText();
        } else if (name == u"selectionSql") {
            layout.selectionSql = m_xml.readElementText();
        } else if (name == u"group") {
            layout.groups.push_back(
                {attr("field"), groupCondition(), int(number("direction", 0))});
            m_xml.skipCurrentElement();
        } else if (name == u"sort") {
            layout.sorts.push_back({attr("field"), int(number("direction", 0))});
            m_xml.skipCurrentElement();
        } else if (name == u"section") {
            layout.sections.push_back(readSection());
        } else if (name == u"subreport") {
            const QString sname = attr("name");
            if (sname.isEmpty())
                fail("a sub-report without a name");
            // Has to stand before readReport, which comes back to this branch for a sub-report
            // inside this one; the guard's scope covers that whole recursion.
            const vb::NestingGuard nested(m_subreports, [this] {
                fail(QString("sub-reports nested more than %1 deep").arg(kMaxSubreportNesting));
            }, kMaxSubreportNesting);
            auto sub = std::make_shared<Layout>(readReport());
            sub->name = sname;
            // Kept under its name in the layout that encloses it. A second sub-report of the same
            // name in that layout replaces the first.
            layout.subreports[sname] = sub;
        } else {
            // Unknown elements are refused, not skipped, so a misspelt tag cannot silently lose
            // part of a report.
            fail(QString("unknown element <%1>").arg(name));
        }
    }

    TableJoin readJoin()
    {
        TableJoin j;
        j.leftOuter = attr("type").compare("left", Qt::CaseInsensitive) == 0;
        const FieldRef l = parseFieldRef(attr("left"));
        const FieldRef r = parseFieldRef(attr("right"));
        if (!l.valid() || !r.valid())
            fail("a join needs left and right as TABLE.FIELD");
        j.leftTable = l.table, j.leftField = l.field;
        j.rightTable = r.table, j.rightField = r.field;
        // A link on two fields: left2/right2 name the second pair of the same two tables.
        if (!attr("left2").isEmpty()) {
            // The sides may not be swapped: with left="A.ID" and right="B.ID", a left2 of "B.YEAR"
            // fails. Only the field names are stored, as the tables are those of the first pair.
            const FieldRef l2 = parseFieldRef(attr("left2"));
            const FieldRef r2 = parseFieldRef(attr("right2"));
            if (l2.table.compare(j.leftTable, Qt::CaseInsensitive) != 0
                || r2.table.compare(j.rightTable, Qt::CaseInsensitive) != 0)
                fail("left2 and right2 must name fields of the join's own tables");
            j.leftField2 = l2.field, j.rightField2 = r2.field;
        }
        m_xml.skipCurrentElement();
        return j;
    }

    Section readSection()
    {
        Section s;
        const QString area = attr("area").toUpper();
        if (area == "RH") s.kind = SectionKind::ReportHeader;
        else if (area == "PH") s.kind = SectionKind::PageHeader;
        else if (area == "D") s.kind = SectionKind::Details;
        else if (area == "PF") s.kind = SectionKind::PageFooter;
        else if (area == "RF") s.kind = SectionKind::ReportFooter;
        else if ((area.startsWith("GH") || area.startsWith("GF")) && area.mid(2).toInt() > 0) {
            // Group numbers start at 1: "GH2" is the header of group 2, while "GH" or "GHX" gives
            // 0 from toInt and ends in the failure below.
            s.kind = area.startsWith("GH") ? SectionKind::GroupHeader : SectionKind::GroupFooter;
            s.group = area.mid(2).toInt();
        } else
            fail(QString("unknown section area \"%1\"").arg(area));
        s.height = number("height", 5);
        s.suppress = flag("suppress");
        s.suppressIf = attr("suppressIf");
        s.newPageBefore = flag("newPageBefore");
        s.newPageAfter = flag("newPageAfter");
        while (m_xml.readNextStartElement())
            s.objects.push_back(readObject());
        return s;
    }

    ReportObject readObject()
    {
        ReportObject o;
        // A view into the reader's own data, so it is used up before the stream moves.
        const auto name = m_xml.name();
        if (name == u"text") o.kind = ObjectKind::Text;
        else if (name == u"field") o.kind = ObjectKind::Field;
        else if (name == u"summary") o.kind = ObjectKind::Summary;
        else if (name == u"line") o.kind = ObjectKind::Line;
        else if (name == u"box") o.kind = ObjectKind::Box;
        else if (name == u"picture") o.kind = ObjectKind::Picture;
        else if (name == u"subreport") o.kind = ObjectKind::SubReport;
        else if (name == u"crosstab") o.kind = ObjectKind::CrossTab;
        else if (name == u"richtext") o.kind = ObjectKind::RichText;
        else fail(QString("unknown object <%1>").arg(name));
        o.name = attr("name");
        // Needs o.kind already set, since a line has other attributes than the rest.
        readGeometry(o);
        readFont(o);
        o.source = attr("source");
        o.format = attr("format");
        // This is the thickness of the stroke; the object's own width is "w", read with the
        // geometry.
        o.lineWidth = number("width", 0.2);
        if (o.kind == ObjectKind::Summary)
            readSummary(o);
        if (o.kind == ObjectKind::Picture)
            o.text = attr("file");
        if (o.kind == ObjectKind::RichText && o.source.isEmpty())
            fail("a rich-text object needs a source");
        // A cross-tab takes its source from "value", replacing the one read above. Labels fall
        // back to the row and column fields themselves.
        if (o.kind == ObjectKind::CrossTab) {
            o.source = attr("value");
            o.crossRow = attr("row");
            o.crossRowLabel = attr("rowLabel").isEmpty() ? o.crossRow : attr("rowLabel");
            o.crossColumn = attr("column");
            o.crossColumnLabel = attr("columnLabel").isEmpty() ? o.crossColumn : attr("columnLabel");
            o.labelWidth = number("labelWidth", 40);
            o.summaryGroup = int(number("group", 0));
            if (o.source.isEmpty() || o.crossRow.isEmpty() || o.crossColumn.isEmpty())
                fail("a cross-tab needs value, row and column");
        }
        // From here on the stream moves, so every attribute of the object has been read by now.
        // Each of the three branches ends on the object's end tag. This <subreport> only places
        // one inside a section, with its links; the layout itself comes from the <subreport>
        // directly under the report, matched by name.
        if (o.kind == ObjectKind::SubReport) {
            o.subreport = attr("name");
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() != u"link")
                    fail("a sub-report object holds only <link> elements");
                o.links.push_back({attr("main"), attr("sub")});
                m_xml.skipCurrentElement();
            }
        } else if (o.kind == ObjectKind::Text) {
            // For a text object the content of the element is the text to show.
            o.text = m_xml.readElementText();
        } else {
            m_xml.skipCurrentElement();
        }
        return o;
    }

    void readGeometry(ReportObject& o)
    {
        if (o.kind == ObjectKind::Line) {
            // The end point defaults to the start, so x1=10, y1=2, x2=80 is enough for a
            // horizontal line. Width and height may be negative when the end lies left of or above
            // the start; normalizing the rectangle would flip the slope of such a line.
            const double x1 = number("x1", 0), y1 = number("y1", 0);
            o.rect = QRectF(QPointF(x1, y1), QPointF(number("x2", x1), number("y2", y1)));
        } else {
            o.rect = QRectF(number("x", 0), number("y", 0), number("w", 30), number("h", 4));
        }
    }

    void readFont(ReportObject& o)
    {
        // Set only when given, so the default family of ReportObject stays otherwise.
        if (!attr("font").isEmpty())
            o.fontFamily = attr("font");
        o.fontSize = number("size", 9);
        o.bold = flag("bold");
        o.italic = flag("italic");
        o.underline = flag("underline");
        // "left" and no value both keep the alignment the object starts with; other words are
        // refused.
        const QString align = attr("align").toLower();
        if (align == "right") o.align = Align::Right;
        else if (align == "center") o.align = Align::Center;
        else if (!align.isEmpty() && align != "left") fail("align is left, center or right");
    }

    // A code or a name: condition="4" and condition="monthly" are the same.
    int groupCondition()
    {
        const QString text = attr("condition");
        if (text.isEmpty())
            return gc::AnyValue;
        bool isCode = false;
        // Text that is no integer is looked up as a name. An unknown name gives -1 and a code such
        // as 19 is out of range, so the one check below catches both.
        int code = text.toInt(&isCode);
        if (!isCode)
            code = conditionFromName(text);
        if (!isGroupCondition(code))
            fail(QString("condition=\"%1\" is not a group condition").arg(text));
        return code;
    }

    void readSummary(ReportObject& o)
    {
        // The empty key makes a summary without "op" a sum. Keys are lower case, as the attribute
        // is lowered before the search.
        static const std::map<QString, SummaryOp> ops{
            {"", SummaryOp::Sum}, {"sum", SummaryOp::Sum}, {"count", SummaryOp::Count},
            {"average", SummaryOp::Average}, {"min", SummaryOp::Minimum},
            {"max", SummaryOp::Maximum}, {"distinctcount", SummaryOp::DistinctCount},
            {"variance", SummaryOp::SampleVariance}, {"stddev", SummaryOp::SampleStdDev},
            {"popvariance", SummaryOp::PopulationVariance},
            {"popstddev", SummaryOp::PopulationStdDev}};
        const QString op = attr("op").toLower();
        const auto it = ops.find(op);
        if (it == ops.end())
            fail(QString("unknown summary \"%1\"").arg(op));
        o.op = it->second;
        o.summaryGroup = int(number("group", 0));
    }

    QXmlStreamReader m_xml;
    int m_subreports = 0;  // sub-reports open around the element being read
};

}  // namespace

Layout readLayout(const QByteArray& xml)
{
    return Reader(xml).read();
}

Layout readLayoutFile(const QString& path)
{
    // The bytes are handed on undecoded, so the XML reader picks the encoding from the file's own
    // declaration.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(err::FileNotFound,
                    QString("Impossibile aprire il file %1").arg(path).toStdString());
    return readLayout(file.readAll());
}

}  // namespace ordivo::report
