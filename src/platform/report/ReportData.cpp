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
// to the evaluator, which reports it. whole: every top-level term of it is among them.
QStringList pushedConditions(const Layout& layout, bool& whole)
{
    whole = false;
    if (!layout.selectionToSql || layout.selectionFormula.trimmed().isEmpty())
        return {};
    QStringList out;
    try {
        const formula::Formula f = formula::Formula::parse(layout.selectionFormula);
        whole = f.wholeInSql();
        for (const formula::Formula::SqlTerm& t : f.toSqlConditions()) {
            const bool known = std::all_of(t.tables.begin(), t.tables.end(),
                                           [&](const QString& n) { return layout.table(n); });
            if (known)
                out << t.sql;
            else
                whole = false;
        }
    } catch (const formula::FormulaError&) {
        return {};
    }
    return out;
}

// A column SQLite compares as it is read: the layer writes each of these types in its own
// storage kind and reads it back unchanged (dates to the second), and makes text columns
// NOCASE; a yes/no field is read as -1 whatever true it holds, and a server compares text by
// its own collation.
bool readAsStored(const Layout& layout, const db::Database& db, const db::Field& f)
{
    if (db::isServerLocation(db.name()))
        return false;
    if (const LayoutTable* t = layout.table(f.sourceTable);
        !t || db::isServerLocation(t->location))
        return false;
    switch (f.type) {
    case db::FieldType::Byte:
    case db::FieldType::Integer:
    case db::FieldType::Long:
    case db::FieldType::Currency:
    case db::FieldType::Single:
    case db::FieldType::Double:
    case db::FieldType::Date:
    case db::FieldType::Text:
    case db::FieldType::Memo: return true;
    default: return false;
    }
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
    const QStringList pushed = pushedConditions(layout, q.selectionInSql);
    if (!layout.selectionSql.trimmed().isEmpty())
        q.sql += " WHERE " + (pushed.isEmpty() ? layout.selectionSql
                                               : "(" + layout.selectionSql + ")");
    if (!pushed.isEmpty())
        q.sql += (layout.selectionSql.trimmed().isEmpty() ? " WHERE " : " AND ")
                 + pushed.join(" AND ");
    return q;
}

// What a prepared source reads, bound once: its fields to the query's columns, the formulas it
// names to their own prepared texts as first reached.
class ReportData::Prepared {
public:
    QString source;
    std::shared_ptr<const PreparedFormula> formula;
    const PreparedCache* owner = nullptr;  // the cache of the columns it is bound to
    std::vector<int> columns;              // per field slot; -1: the query reads no such field
    struct Link {
        mutable QString text;  // the formula's text when it was prepared: an edit prepares anew
        mutable std::shared_ptr<const Prepared> target;
    };
    std::vector<Link> formulas;  // per formula slot
};

class ReportData::RowSource : public ValueSource {
public:
    RowSource(const ReportData& data, int row, int depth, const Prepared* prepared = nullptr)
        : m_data(data), m_row(row), m_depth(depth), m_prepared(prepared)
    {
    }

    vb::Variant field(const QString& table, const QString& field) const override
    {
        return m_data.fieldValue(m_row, table.toUpper() + "." + field.toUpper());
    }
    vb::Variant fieldAt(int slot, const QString& table, const QString& field) const override
    {
        const int column = m_prepared ? m_prepared->columns[std::size_t(slot)] : -1;
        if (column < 0)
            return this->field(table, field);  // names the missing field
        if (m_row < 0 || m_row >= m_data.rowCount())
            return vb::Variant::null();
        return m_data.m_rows[std::size_t(m_row)][std::size_t(column)];
    }
    vb::Variant formula(const QString& name) const override
    {
        const FormulaDef& f = definition(name);
        return m_data.m_evaluator.evaluate(f.text, RowSource(m_data, m_row, m_depth + 1));
    }
    vb::Variant formulaAt(int slot, const QString& name) const override
    {
        if (!m_prepared)
            return formula(name);
        const FormulaDef& f = definition(name);
        const Prepared::Link& link = m_prepared->formulas[std::size_t(slot)];
        if (!link.target || link.text != f.text) {
            link.target = m_data.prepare(f.text);
            link.text = f.text;
        }
        return m_data.evaluate(m_row, *link.target, m_depth + 1);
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
    // The layout's formula as it stands now, so a text set between runs is the one read.
    const FormulaDef& definition(const QString& name) const
    {
        const FormulaDef* f = m_data.m_layout.formula(name);
        if (!f)
            throw Error(err::FormulaError, ("no formula named @" + name).toStdString());
        if (m_depth > 32)  // a formula that names itself, directly or not
            throw Error(err::FormulaError, ("formula @" + name + " refers to itself").toStdString());
        return *f;
    }

    const ReportData& m_data;
    int m_row;
    int m_depth;
    const Prepared* m_prepared;
};

ReportData::ReportData(const Layout& layout, const FormulaEvaluator& evaluator)
    : m_layout(layout), m_evaluator(evaluator), m_prepared(std::make_shared<PreparedCache>())
{
}

std::shared_ptr<const ReportData::Prepared> ReportData::prepare(const QString& source) const
{
    if (const auto it = m_prepared->constFind(source); it != m_prepared->cend())
        return *it;
    auto p = std::make_shared<Prepared>();
    p->source = source;
    p->formula = m_evaluator.prepare(source);
    p->owner = m_prepared.get();
    for (const QString& key : p->formula->fields())
        p->columns.push_back(m_columns.value(key, -1));
    p->formulas.resize(std::size_t(p->formula->formulas().size()));
    m_prepared->insert(source, p);
    return p;
}

vb::Variant ReportData::evaluate(int row, const Prepared& source, int depth) const
{
    if (source.owner != m_prepared.get())  // bound to another load's columns
        return m_evaluator.evaluate(source.source, RowSource(*this, row, depth));
    return source.formula->evaluate(RowSource(*this, row, depth, &source));
}

vb::Variant ReportData::value(int row, const Prepared& source) const
{
    return evaluate(row, source, 0);
}

void ReportData::load(db::Database& db, const QStringList& extraFields)
{
    m_rows.clear();
    m_columns.clear();
    m_asStored.clear();
    m_prepared = std::make_shared<PreparedCache>();
    const ReportQuery q = buildReportQuery(m_layout, db.name(), extraFields);
    m_selectionInSql = q.selectionInSql;
    if (q.sql.isEmpty()) {
        m_rows.emplace_back();  // a report without tables prints its sections once
    } else {
        try {
            db::Recordset rs = db.openRecordset(q.sql, db::RecordsetType::Snapshot);
            for (int i = 0; i < q.keys.size(); ++i) {
                m_columns.insert(q.keys[i], i);
                m_asStored.push_back(readAsStored(m_layout, db, rs.field(i)));
            }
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
    std::vector<QString> keys;
    for (const RowFilter& f : filters)
        keys.push_back(parseFieldRef(f.field).key());
    std::vector<std::vector<vb::Variant>> kept;
    for (int r = 0; r < rowCount(); ++r) {
        bool match = true;
        for (std::size_t i = 0; i < filters.size(); ++i) {
            const auto o = vb::order(fieldValue(r, keys[i]), filters[i].value,
                                     vb::CompareMethod::Text);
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
    return evaluate(row, *prepare(source), 0);
}

// Reads a record's fields for the settling of the selection: Empty for a column whose stored
// form is not known to be the one read.
class SettleRecord : public formula::FieldResolver {
public:
    SettleRecord(const std::vector<vb::Variant>& row, const std::vector<int>& columns,
                 const std::vector<bool>& asStored)
        : m_row(row), m_columns(columns), m_asStored(asStored)
    {
    }
    vb::Variant field(const QString&, const QString&) override { return {}; }
    vb::Variant fieldAt(int slot, const QString&, const QString&) override
    {
        const int c = m_columns[std::size_t(slot)];
        return c >= 0 && m_asStored[std::size_t(c)] ? m_row[std::size_t(c)] : vb::Variant();
    }

private:
    const std::vector<vb::Variant>& m_row;
    const std::vector<int>& m_columns;
    const std::vector<bool>& m_asStored;
};

bool ReportData::settledBySql(const formula::Formula& selection, int row,
                              const std::vector<int>& columns) const
{
    SettleRecord record(m_rows[std::size_t(row)], columns, m_asStored);
    return selection.settledBySql(record);
}

void ReportData::select()
{
    if (m_layout.selectionFormula.trimmed().isEmpty() || m_rows.empty())
        return;
    const auto selection = prepare(m_layout.selectionFormula);
    // Where the query applied the whole selection, a record whose values SQLite compares as the
    // formula does is already judged; the others are evaluated.
    std::optional<formula::Formula> inSql;
    std::vector<int> columns;
    if (m_selectionInSql) {
        inSql = formula::Formula::parse(m_layout.selectionFormula);
        for (const formula::FieldRef& f : inSql->fields())
            columns.push_back(m_columns.value(f.table.toUpper() + '.' + f.field.toUpper(), -1));
    }
    std::vector<std::vector<vb::Variant>> kept;
    for (int r = 0; r < rowCount(); ++r) {
        if (inSql && settledBySql(*inSql, r, columns)) {
            kept.push_back(std::move(m_rows[std::size_t(r)]));
            continue;
        }
        // A selection that comes out Null (an empty field compared) leaves the record out.
        const vb::Variant selected = value(r, *selection);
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

// The place of each row's value among a key's values, where every value is a text or Null:
// equal places for values the sort holds equal, Null first. Each distinct text is folded and
// sorted once, so sorting the rows compares numbers only. Nothing when another kind of value
// stands among them.
std::optional<std::vector<int>> textRanks(const std::vector<vb::Variant>& values)
{
    QHash<QString, int> distinct;
    std::vector<int> of(values.size(), -1);  // index in distinct; -1 for a Null
    std::vector<const QString*> texts;
    for (std::size_t r = 0; r < values.size(); ++r) {
        const vb::Variant& v = values[r];
        if (v.isNull())
            continue;
        if (!v.isString())
            return std::nullopt;
        auto it = distinct.constFind(v.text());
        if (it == distinct.cend()) {
            it = distinct.insert(v.text(), int(texts.size()));
            texts.push_back(&v.text());
        }
        of[r] = *it;
    }
    std::vector<vb::TextSortKey> keys;
    keys.reserve(texts.size());
    for (const QString* t : texts)
        keys.push_back(vb::textSortKey(*t));
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return vb::compareTextSortKeys(keys[std::size_t(a)], keys[std::size_t(b)]) < 0;
    });
    std::vector<int> place(texts.size());
    int rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i == 0 || vb::compareTextSortKeys(keys[std::size_t(order[i - 1])],
                                              keys[std::size_t(order[i])]) != 0)
            ++rank;
        place[std::size_t(order[i])] = rank;
    }
    std::vector<int> ranks(values.size(), 0);
    for (std::size_t r = 0; r < values.size(); ++r)
        if (of[r] >= 0)
            ranks[r] = place[std::size_t(of[r])];
    return ranks;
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
    // Prepared as first read, so a faulty key fails where it always did.
    std::vector<std::shared_ptr<const Prepared>> sources(keys.size());
    // Values are computed once per row and key, not per comparison, row by row as always.
    std::vector<std::vector<vb::Variant>> byKey(keys.size(), std::vector<vb::Variant>(rowCount()));
    for (int r = 0; r < rowCount(); ++r)
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (!sources[k])
                sources[k] = prepare(keys[k].source);
            byKey[k][std::size_t(r)] = value(r, *sources[k]);
        }
    std::vector<int> order(rowCount());
    std::iota(order.begin(), order.end(), 0);
    // A key of texts (names, codes) sorts by each row's place among its distinct texts: the
    // same order as comparing the folded texts row against row. Other keys keep their values,
    // folded once per row.
    struct Sorting {
        std::optional<std::vector<int>> ranks;
        std::vector<SortValue> values;
    };
    std::vector<Sorting> by(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        by[k].ranks = textRanks(byKey[k]);
        if (!by[k].ranks) {
            by[k].values.reserve(byKey[k].size());
            for (vb::Variant& v : byKey[k])
                by[k].values.push_back(sortValue(std::move(v)));
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t i = 0; i < keys.size(); ++i) {
            const Sorting& k = by[i];
            const int c = k.ranks ? ((*k.ranks)[std::size_t(a)] > (*k.ranks)[std::size_t(b)]) -
                                        ((*k.ranks)[std::size_t(a)] < (*k.ranks)[std::size_t(b)])
                                  : compareSortValues(k.values[std::size_t(a)],
                                                      k.values[std::size_t(b)]);
            if (c)
                return keys[i].direction == 1 ? c > 0 : c < 0;
        }
        return false;
    });
    // Each row copied anew in the order: the rows are read in it from here on (details,
    // groups, totals), and rows left where the reading put them would be met out of turn.
    std::vector<std::vector<vb::Variant>> sorted;
    sorted.reserve(order.size());
    for (int r : order)
        sorted.push_back(m_rows[r]);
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
    // The same text is the same key, without folding it (most rows go on their group).
    if (a.isString() && b.isString() && a.text() == b.text())
        return true;
    return vb::order(a, b, vb::CompareMethod::Text) == 0;
}

}  // namespace

void ReportData::groupRange(GroupNode& parent, int level)
{
    if (level > int(m_layout.groups.size()) || parent.first > parent.last)
        return;
    const GroupDef& def = m_layout.groups[level - 1];
    const bool yesNo = isYesNoCondition(def.condition);
    const auto source = def.field.isEmpty() ? nullptr : prepare(def.field);
    bool previous = false;
    for (int r = parent.first; r <= parent.last; ++r) {
        const vb::Variant raw = source ? value(r, *source) : vb::Variant();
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
    // Children stand in row order, one after the other: the one holding the row is found by
    // halving (a footer's total asks for its group once per group, among thousands).
    const GroupNode* node = &m_root;
    while (node->level < level) {
        const auto& c = node->children;
        const auto after = std::upper_bound(c.begin(), c.end(), row,
                                            [](int r, const GroupNode& g) { return r < g.first; });
        if (after == c.begin() || row > std::prev(after)->last)
            return nullptr;
        node = &*std::prev(after);
    }
    return node;
}

vb::Variant ReportData::summary(SummaryOp op, const QString& source, int first, int last) const
{
    std::vector<vb::Variant> values;
    const auto prepared = first <= last ? prepare(source) : nullptr;
    for (int r = first; r <= last; ++r) {
        vb::Variant v = value(r, *prepared);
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
