// Reading a report's rows: one Jet SELECT over its tables and joins, then selection, sorting and
// grouping in memory so formulas can take part in each.
#include "ReportData.h"

#include "GroupCondition.h"
#include "platform/report/formula/Formula.h"
#include "ReportError.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Operators.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace ordivo::report {

namespace {

QStringList neededKeys(const Layout& layout, const QStringList& extra)
{
    QStringList keys;
    auto add = [&](const QString& text) {
        for (const QString& k : fieldRefsIn(text))
            if (!keys.contains(k) && layout.table(k.section('.', 0, 0)))
                keys << k;
    };
    for (const Section& s : layout.sections) {
        add(s.suppressIf);
        for (const ReportObject& o : s.objects) {
            add(o.source);
            for (const QString* t : {&o.crossRow, &o.crossRowLabel, &o.crossColumn,
                                     &o.crossColumnLabel})
                add(*t);
            for (const LinkDef& l : o.links)
                add(l.mainField);
        }
    }
    for (const GroupDef& g : layout.groups) add(g.field);
    for (const SortDef& s : layout.sorts) add(s.field);
    for (const FormulaDef& f : layout.formulas) add(f.text);
    add(layout.selectionFormula);
    for (const QString& e : extra)
        add(e);
    return keys;
}

bool sameFile(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

QString tableRef(const LayoutTable& t, const QString& mainDatabase)
{
    QString ref = "[" + t.source + "]";
    if (!t.location.isEmpty() && !sameFile(t.location, mainDatabase)) {
        if (t.location.contains(']') || t.location.contains(';'))
            throw Error(err::DatabaseError,
                        ("unusable database path: " + t.location).toStdString());
        ref = "[;DATABASE=" + t.location + "]." + ref;
    }
    if (t.source.compare(t.name, Qt::CaseInsensitive) != 0)
        ref += " AS [" + t.name + "]";
    return ref;
}

// The selection's comparisons the query can make itself; a formula that does not parse is left
// to the evaluator, which reports it.
QStringList pushedConditions(const Layout& layout)
{
    if (!layout.selectionToSql || layout.selectionFormula.trimmed().isEmpty())
        return {};
    QStringList out;
    try {
        const formula::Formula f = formula::Formula::parse(layout.selectionFormula);
        for (const formula::Formula::SqlTerm& t : f.toSqlConditions()) {
            const bool known = std::all_of(t.tables.begin(), t.tables.end(),
                                           [&](const QString& n) { return layout.table(n); });
            if (known)
                out << t.sql;
        }
    } catch (const formula::FormulaError&) {
        return {};
    }
    return out;
}

}  // namespace

ReportQuery buildReportQuery(const Layout& layout, const QString& mainDatabase,
                             const QStringList& extraFields)
{
    ReportQuery q;
    q.keys = neededKeys(layout, extraFields);
    if (layout.tables.empty())
        return q;
    QStringList columns;
    for (int i = 0; i < q.keys.size(); ++i) {
        const FieldRef r = parseFieldRef(q.keys[i]);
        columns << QString("[%1].[%2] AS c%3").arg(r.table, r.field).arg(i);
    }
    if (columns.isEmpty())
        columns << "1 AS c0";
    QStringList inFrom{layout.tables.front().name.toUpper()};
    QString from = tableRef(layout.tables.front(), mainDatabase);
    for (const TableJoin& j : layout.joins) {
        QString newTable = j.rightTable;
        if (inFrom.contains(newTable))
            newTable = j.leftTable;
        const LayoutTable* t = layout.table(newTable);
        if (!t || inFrom.contains(newTable))
            throw Error(err::InvalidReport,
                        ("join on an unknown or repeated table: " + newTable).toStdString());
        inFrom << newTable;
        from = QString("(%1) %2 JOIN %3 ON [%4].[%5] = [%6].[%7]")
                   .arg(from, j.leftOuter ? "LEFT" : "INNER", tableRef(*t, mainDatabase),
                        j.leftTable, j.leftField, j.rightTable, j.rightField);
        if (!j.leftField2.isEmpty())
            from.insert(from.size(), QString(" AND [%1].[%2] = [%3].[%4]")
                                         .arg(j.leftTable, j.leftField2, j.rightTable,
                                              j.rightField2));
    }
    // Tables that fields name but no join reaches are crossed, as a report without links does.
    for (const QString& key : q.keys) {
        const QString table = key.section('.', 0, 0);
        if (!inFrom.contains(table)) {
            inFrom << table;
            from += ", " + tableRef(*layout.table(table), mainDatabase);
        }
    }
    q.sql = "SELECT " + columns.join(", ") + " FROM " + from;
    const QStringList pushed = pushedConditions(layout);
    if (!layout.selectionSql.trimmed().isEmpty())
        q.sql += " WHERE " + (pushed.isEmpty() ? layout.selectionSql
                                               : "(" + layout.selectionSql + ")");
    if (!pushed.isEmpty())
        q.sql += (layout.selectionSql.trimmed().isEmpty() ? " WHERE " : " AND ")
                 + pushed.join(" AND ");
    return q;
}

class ReportData::RowSource : public ValueSource {
public:
    RowSource(const ReportData& data, int row, int depth) : m_data(data), m_row(row), m_depth(depth) {}

    vb::Variant field(const QString& table, const QString& field) const override
    {
        return m_data.fieldValue(m_row, table.toUpper() + "." + field.toUpper());
    }
    vb::Variant formula(const QString& name) const override
    {
        const FormulaDef* f = m_data.m_layout.formula(name);
        if (!f)
            throw Error(err::FormulaError, ("no formula named @" + name).toStdString());
        if (m_depth > 32)  // a formula that names itself, directly or not
            throw Error(err::FormulaError, ("formula @" + name + " refers to itself").toStdString());
        return m_data.m_evaluator.evaluate(f->text, RowSource(m_data, m_row, m_depth + 1));
    }
    vb::Variant parameter(const QString& name) const override
    {
        for (const ParameterDef& p : m_data.m_layout.parameters)
            if (p.name == name)
                return p.values.empty() ? vb::Variant::null() : p.values.back();
        throw Error(err::FormulaError, ("no parameter named ?" + name).toStdString());
    }
    vb::Variant special(const QString&) const override { return vb::Variant::null(); }
    vb::Variant summary(SummaryOp op, const QString& source, const QString& groupField,
                        const QString& condition) const override
    {
        const GroupNode* range = &m_data.m_root;
        if (!groupField.trimmed().isEmpty()) {
            range = m_data.groupAt(m_data.summaryLevel(groupField, condition), m_row);
            if (!range)
                return vb::Variant::null();
        }
        return m_data.summary(op, source, range->first, range->last);
    }

private:
    const ReportData& m_data;
    int m_row;
    int m_depth;
};

ReportData::ReportData(const Layout& layout, const FormulaEvaluator& evaluator)
    : m_layout(layout), m_evaluator(evaluator)
{
}

void ReportData::load(db::Database& db, const QStringList& extraFields)
{
    m_rows.clear();
    m_columns.clear();
    const ReportQuery q = buildReportQuery(m_layout, db.name(), extraFields);
    if (q.sql.isEmpty()) {
        m_rows.emplace_back();  // a report without tables prints its sections once
    } else {
        try {
            db::Recordset rs = db.openRecordset(q.sql, db::RecordsetType::Snapshot);
            for (int i = 0; i < q.keys.size(); ++i)
                m_columns.insert(q.keys[i], i);
            for (; !rs.eof(); rs.moveNext()) {
                std::vector<vb::Variant> row;
                row.reserve(q.keys.size());
                for (int i = 0; i < q.keys.size(); ++i)
                    row.push_back(vb::Variant::fromQVariant(rs.value(i)));
                m_rows.push_back(std::move(row));
            }
        } catch (const db::Error& e) {
            throw Error(err::DatabaseError, e.what());
        }
    }
    select();
    sort();
    group();
}

void ReportData::restrict(const std::vector<RowFilter>& filters)
{
    std::vector<std::vector<vb::Variant>> kept;
    for (int r = 0; r < rowCount(); ++r) {
        bool match = true;
        for (const RowFilter& f : filters) {
            const FieldRef ref = parseFieldRef(f.field);
            const auto o = vb::order(fieldValue(r, ref.key()), f.value, vb::CompareMethod::Text);
            match = match && o && *o == 0;
        }
        if (match)
            kept.push_back(m_rows[r]);
    }
    m_rows = std::move(kept);
    group();
}

vb::Variant ReportData::fieldValue(int row, const QString& key) const
{
    const auto it = m_columns.constFind(key);
    if (it == m_columns.cend())
        throw Error(err::NoSuchField, ("the report reads no field " + key).toStdString());
    if (row < 0 || row >= rowCount())
        return vb::Variant::null();
    return m_rows[row][*it];
}

vb::Variant ReportData::value(int row, const QString& source) const
{
    return m_evaluator.evaluate(source, RowSource(*this, row, 0));
}

void ReportData::select()
{
    if (m_layout.selectionFormula.trimmed().isEmpty())
        return;
    std::vector<std::vector<vb::Variant>> kept;
    for (int r = 0; r < rowCount(); ++r) {
        // A selection that comes out Null (an empty field compared) leaves the record out.
        const vb::Variant selected = value(r, m_layout.selectionFormula);
        if (!selected.isNull() && vb::isTrue(selected))
            kept.push_back(m_rows[r]);
    }
    m_rows = std::move(kept);
}

namespace {

// A sort value with its text folded once, so comparisons never fold again.
struct SortValue {
    vb::Variant value;
    std::optional<vb::TextSortKey> text;  // for a text value
};

SortValue sortValue(vb::Variant v)
{
    SortValue s{std::move(v), std::nullopt};
    if (s.value.isString())
        s.text = vb::textSortKey(s.value.text());
    return s;
}

// Null first; texts by the text compare method, other values as the run time orders them.
int compareSortValues(const SortValue& x, const SortValue& y)
{
    if (x.value.isNull() || y.value.isNull())
        return int(!x.value.isNull()) - int(!y.value.isNull());
    if (x.text && y.text)
        return vb::compareTextSortKeys(*x.text, *y.text);
    return vb::order(x.value, y.value, vb::CompareMethod::Text).value_or(0);
}

}  // namespace

void ReportData::sort()
{
    struct Key { QString source; int direction; };
    std::vector<Key> keys;
    for (const GroupDef& g : m_layout.groups)
        if (!g.field.isEmpty() && g.direction != 2)
            keys.push_back({g.field, g.direction});
    for (const SortDef& s : m_layout.sorts)
        keys.push_back({s.field, s.direction});
    if (keys.empty() || rowCount() < 2)
        return;
    // Values are computed and folded once per row and key, not per comparison.
    std::vector<std::vector<SortValue>> values(rowCount());
    for (int r = 0; r < rowCount(); ++r)
        for (const Key& k : keys)
            values[r].push_back(sortValue(value(r, k.source)));
    std::vector<int> order(rowCount());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t i = 0; i < keys.size(); ++i) {
            if (const int c = compareSortValues(values[a][i], values[b][i]))
                return keys[i].direction == 1 ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<std::vector<vb::Variant>> sorted;
    sorted.reserve(order.size());
    for (int r : order)
        sorted.push_back(std::move(m_rows[r]));
    m_rows = std::move(sorted);
}

void ReportData::group()
{
    for (const GroupDef& g : m_layout.groups)
        if (!isGroupCondition(g.condition))
            throw Error(err::InvalidArgument,
                        QString("unknown group condition %1 on %2")
                            .arg(g.condition)
                            .arg(g.field)
                            .toStdString());
    m_root = GroupNode{0, {}, 0, rowCount() - 1, {}};
    groupRange(m_root, 1);
}

namespace {

bool sameKey(const vb::Variant& a, const vb::Variant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return vb::order(a, b, vb::CompareMethod::Text) == 0;
}

}  // namespace

void ReportData::groupRange(GroupNode& parent, int level)
{
    if (level > int(m_layout.groups.size()) || parent.first > parent.last)
        return;
    const GroupDef& def = m_layout.groups[level - 1];
    const bool yesNo = isYesNoCondition(def.condition);
    bool previous = false;
    for (int r = parent.first; r <= parent.last; ++r) {
        const vb::Variant raw = def.field.isEmpty() ? vb::Variant() : value(r, def.field);
        const vb::Variant key =
            isPeriodCondition(def.condition) ? periodKey(def.condition, raw) : raw;
        const bool current = yesNo && !raw.isNull() && !raw.isEmpty() && vb::isTrue(raw);
        bool same = !parent.children.empty();
        if (same)
            same = yesNo ? !yesNoBreak(def.condition, previous, current)
                         : sameKey(parent.children.back().key, key);
        previous = current;
        if (same)
            parent.children.back().last = r;
        else
            parent.children.push_back(GroupNode{level, key, r, r, {}});
    }
    for (GroupNode& child : parent.children)
        groupRange(child, level + 1);
}

int ReportData::summaryLevel(const QString& groupField, const QString& condition) const
{
    const int wanted = condition.trimmed().isEmpty() ? -1 : conditionFromName(condition);
    if (!condition.trimmed().isEmpty() && wanted < 0)
        throw Error(err::FormulaError,
                    ("unknown group condition \"" + condition + "\"").toStdString());
    const auto& groups = m_layout.groups;
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].field.compare(groupField.trimmed(), Qt::CaseInsensitive) == 0 &&
            (wanted < 0 || groups[i].condition == wanted))
            return int(i) + 1;
    QString what = groupField;
    if (wanted >= 0)
        what += " " + condition.trimmed();
    throw Error(err::FormulaError, ("the report is not grouped by " + what).toStdString());
}

const GroupNode* ReportData::groupAt(int level, int row) const
{
    const GroupNode* node = &m_root;
    while (node->level < level) {
        const GroupNode* next = nullptr;
        for (const GroupNode& c : node->children)
            if (row >= c.first && row <= c.last)
                next = &c;
        if (!next)
            return nullptr;
        node = next;
    }
    return node;
}

vb::Variant ReportData::summary(SummaryOp op, const QString& source, int first, int last) const
{
    std::vector<vb::Variant> values;
    for (int r = first; r <= last; ++r) {
        vb::Variant v = value(r, source);
        if (!v.isNull() && !v.isEmpty())
            values.push_back(std::move(v));
    }
    switch (op) {
    case SummaryOp::Count: return vb::Variant(int(values.size()));
    case SummaryOp::DistinctCount: return distinctCount(values);
    case SummaryOp::SampleVariance:
    case SummaryOp::SampleStdDev:
    case SummaryOp::PopulationVariance:
    case SummaryOp::PopulationStdDev: return spread(op, values);
    default: break;
    }
    if (values.empty())
        return op == SummaryOp::Sum ? vb::Variant(0) : vb::Variant::null();
    vb::Variant result = values.front();
    for (size_t i = 1; i < values.size(); ++i) {
        const vb::Variant& v = values[i];
        if (op == SummaryOp::Sum || op == SummaryOp::Average)
            result = vb::add(result, v);
        else if (const auto o = vb::order(v, result, vb::CompareMethod::Text);
                 o && (op == SummaryOp::Minimum ? *o < 0 : *o > 0))
            result = v;
    }
    if (op == SummaryOp::Average)
        return vb::divide(result, vb::Variant(int(values.size())));
    return result;
}

vb::Variant ReportData::distinctCount(const std::vector<vb::Variant>& values)
{
    // Texts that differ only in letter case are one value, as the database compares them.
    std::vector<vb::Variant> seen;
    for (const vb::Variant& v : values)
        if (std::none_of(seen.begin(), seen.end(), [&](const vb::Variant& s) { return sameKey(s, v); }))
            seen.push_back(v);
    return vb::Variant(int(seen.size()));
}

vb::Variant ReportData::spread(SummaryOp op, const std::vector<vb::Variant>& values)
{
    const bool sample = op == SummaryOp::SampleVariance || op == SummaryOp::SampleStdDev;
    const size_t n = values.size();
    if (n == 0 || (sample && n < 2))
        return vb::Variant::null();
    double mean = 0;
    for (const vb::Variant& v : values)
        mean += vb::CDbl(v);
    mean /= double(n);
    double squares = 0;
    for (const vb::Variant& v : values)
        squares += (vb::CDbl(v) - mean) * (vb::CDbl(v) - mean);
    const double variance = squares / double(sample ? n - 1 : n);
    const bool deviation = op == SummaryOp::SampleStdDev || op == SummaryOp::PopulationStdDev;
    return vb::Variant(deviation ? std::sqrt(variance) : variance);
}

}  // namespace ordivo::report
