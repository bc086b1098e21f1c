// Lookups over a layout, and the {TABLE.FIELD} notation shared by every part of the engine.
#include "ReportLayout.h"

#include <QRegularExpression>

#include <iterator>

namespace ordivo::report {

QString Section::areaName() const
{
    switch (kind) {
    case SectionKind::ReportHeader: return "RH";
    case SectionKind::PageHeader: return "PH";
    case SectionKind::GroupHeader: return "GH" + QString::number(group);
    case SectionKind::Details: return "D";
    case SectionKind::GroupFooter: return "GF" + QString::number(group);
    case SectionKind::PageFooter: return "PF";
    case SectionKind::ReportFooter: return "RF";
    }
    return {};
}

LayoutTable* Layout::table(const QString& name)
{
    for (LayoutTable& t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const LayoutTable* Layout::table(const QString& name) const
{
    return const_cast<Layout*>(this)->table(name);
}

FormulaDef* Layout::formula(const QString& name)
{
    // Folding keeps the length and maps each unit alone, so a name of another length or
    // another first letter is never a match (read once per formula a row reaches).
    // Names mostly come as declared: the exact test, the cheap one, goes before folding.
    const auto first = [](const QString& s) { return s.isEmpty() ? QChar() : s[0].toCaseFolded(); };
    const QChar initial = first(name);
    for (FormulaDef& f : formulas) {
        if (f.name.size() != name.size())
            continue;
        if (f.name == name
            || (first(f.name) == initial && f.name.compare(name, Qt::CaseInsensitive) == 0))
            return &f;
    }
    return nullptr;
}

const FormulaDef* Layout::formula(const QString& name) const
{
    return const_cast<Layout*>(this)->formula(name);
}

Section* Layout::area(const QString& areaName)
{
    for (Section& s : sections)
        if (s.areaName().compare(areaName, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

std::vector<const Section*> Layout::sectionsOf(SectionKind kind, int group) const
{
    std::vector<const Section*> found;
    for (const Section& s : sections)
        if (s.kind == kind && s.group == group)
            found.push_back(&s);
    return found;
}

FieldRef parseFieldRef(const QString& text)
{
    QString t = text.toUpper();
    t.remove('{').remove('}');
    const qsizetype dot = t.indexOf('.');
    if (dot < 0)
        return {};
    return {t.left(dot).trimmed(), t.mid(dot + 1).trimmed()};
}

QStringList fieldRefsIn(const QString& text)
{
    static const QRegularExpression ref(R"(\{\s*([A-Za-z_][\w ]*)\.([\w ]+?)\s*\})");
    QStringList found;
    // Quoted texts may hold braces that are not fields.
    QString bare = text;
    static const QRegularExpression quoted(R"('[^']*'|"[^"]*")");
    bare.replace(quoted, " ");
    for (auto it = ref.globalMatch(bare); it.hasNext();) {
        const auto m = it.next();
        const QString key = m.captured(1).trimmed().toUpper() + "." + m.captured(2).toUpper();
        if (!found.contains(key))
            found << key;
    }
    return found;
}

std::optional<SummaryOp> summaryOpFromCode(int code)
{
    static const SummaryOp ops[] = {SummaryOp::Sum, SummaryOp::Average, SummaryOp::SampleVariance,
                                    SummaryOp::SampleStdDev, SummaryOp::Maximum,
                                    SummaryOp::Minimum, SummaryOp::Count,
                                    SummaryOp::PopulationVariance, SummaryOp::PopulationStdDev,
                                    SummaryOp::DistinctCount};
    if (code < 0 || code >= int(std::size(ops)))
        return std::nullopt;
    return ops[code];
}

}  // namespace ordivo::report
