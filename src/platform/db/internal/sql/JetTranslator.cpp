// Entry points of the translator: parse, then write the SQLite form.
#include "platform/db/internal/sql/JetTranslator.h"

#include "platform/db/internal/sql/Parser.h"
#include "platform/db/internal/sql/SqlWriter.h"
#include "platform/vb/Convert.h"

namespace ordivo::db::internal::sql {

namespace {

// pivotSql writes names and numbers only: it asks the catalogue nothing.
class NoSchema : public SchemaLookup {
public:
    std::optional<TableInfo> table(const QString&, const QString&) const override { return {}; }
};

Scope tableScope(SqlWriter& writer, std::string_view table) {
    Scope scope;
    ScopeTable st;
    st.alias = table;
    st.info = writer.lookupTable(table);
    scope.tables.push_back(std::move(st));
    return scope;
}

}  // namespace

Translation translate(std::string_view jetSql, const SchemaLookup& lookup, Dialect dialect) {
    Parser parser(jetSql);
    Statement st = parser.statement();
    SqlWriter writer(jetSql, lookup, dialect);
    Translation t = writer.statement(st);
    writer.refuseTablesNotHere();
    t.parameterCount = parser.parameterCount();
    t.attachments = writer.takeAttachments();
    return t;
}

namespace {

// The tables of a FROM item, when all are tables: of this database, or of an outside file
// under an alias of their own (its rowid then names one table).
bool plainTables(const TableRef& t, std::vector<const TableRef*>& out) {
    switch (t.kind) {
    case TableRef::Kind::Table:
        if (!t.file.empty() && (t.alias.empty() || t.file.find(';') != std::string_view::npos))
            return false;
        out.push_back(&t);
        return true;
    case TableRef::Kind::Join: return plainTables(*t.left, out) && plainTables(*t.right, out);
    default: return false;
    }
}

}  // namespace

std::optional<PagedTranslation> translatePaged(std::string_view jetSql, const SchemaLookup& lookup,
                                               Dialect dialect) {
    Parser parser(jetSql);
    Statement st = parser.statement();
    if (st.kind != StatementKind::Select || !st.select) return std::nullopt;
    Select& s = *st.select;
    if (s.cores.size() != 1 || s.orderBy.empty()) return std::nullopt;
    const SelectCore& c = s.cores.front();
    if (!c.top.empty() || c.quantifier != SelectCore::Quantifier::All || !c.groupBy.empty() ||
        c.having || !c.intoTable.empty())
        return std::nullopt;
    std::vector<const TableRef*> tables;
    for (const TableRefPtr& f : c.from)
        if (!plainTables(*f, tables)) return std::nullopt;
    if (tables.empty()) return std::nullopt;
    for (const OrderItem& o : s.orderBy)  // "ORDER BY 2" would count the rowid column
        if (o.expr->kind == Expr::Kind::Number) return std::nullopt;

    SqlWriter writer(jetSql, lookup, dialect);
    const QString rowidName = toQString(writer.rowid());
    std::string ties, tiesDesc;
    for (const TableRef* t : tables) {
        const auto info = t->file.empty()
                              ? writer.lookupTable(t->name)
                              : lookup.table(toQString(undoubled(t->file, t->fileQuote)),
                                             toQString(t->name));
        if (!info) return std::nullopt;  // a saved query: no rowid
        for (const ColumnInfo& col : info->columns)  // such a field would hide the rowid
            if (col.name.compare(rowidName, Qt::CaseInsensitive) == 0) return std::nullopt;
        std::string key = ", ";
        writer.ident(key, t->alias.empty() ? t->name : t->alias);
        key += '.';
        key += writer.rowid();
        ties += key;
        tiesDesc += key + " DESC";
    }
    const int parameters = parser.parameterCount();
    auto written = [&](const std::string& tail) {
        SqlWriter w(jetSql, lookup, dialect);
        Translation t = w.statement(st);
        t.parameterCount = parameters;
        t.attachments = w.takeAttachments();  // the runner decides whether they attach
        if (t.remote) return std::optional<Translation>();
        t.sql += tail;
        if (!t.rowidSql.empty()) t.rowidSql += tail;
        return std::optional<Translation>(std::move(t));
    };
    auto forward = written(ties);
    if (!forward) return std::nullopt;
    for (OrderItem& o : s.orderBy) o.descending = !o.descending;
    auto backward = written(tiesDesc);
    for (OrderItem& o : s.orderBy) o.descending = !o.descending;
    std::vector<OrderItem> order = std::move(s.orderBy);
    s.orderBy.clear();
    auto body = written({});
    s.orderBy = std::move(order);
    if (!backward || !body) return std::nullopt;
    PagedTranslation p{std::move(*forward), std::move(*backward), {}, {}};
    p.countSql = "SELECT count(*) FROM (" + body->sql + ") AS jet_n";
    p.unorderedSql = std::move(body->sql);
    return p;
}

Translation translateCriterion(std::string_view jetCriterion, const QString& table,
                               const SchemaLookup& lookup, Dialect dialect) {
    Parser parser(jetCriterion);
    ExprPtr e = parser.criterion();
    SqlWriter writer(jetCriterion, lookup, dialect);
    const std::string name = table.toStdString();
    Translation t;
    t.sql = writer.condition(*e, tableScope(writer, name));
    t.parameterCount = parser.parameterCount();
    t.attachments = writer.takeAttachments();
    return t;
}

Translation translateSort(std::string_view jetSort, const QString& table,
                          const SchemaLookup& lookup, Dialect dialect) {
    Parser parser(jetSort);
    const auto items = parser.sortList();
    SqlWriter writer(jetSort, lookup, dialect);
    const std::string name = table.toStdString();
    Translation t;
    t.sql = writer.sortList(items, tableScope(writer, name));
    t.parameterCount = parser.parameterCount();
    return t;
}

namespace {

QString pivotName(const QVariant& v, bool isDate) {
    if (v.isNull()) return QStringLiteral("<>");
    if (v.typeId() == QMetaType::QString) return v.toString();
    const double d = v.toDouble();
    return isDate ? vb::dateText(d) : vb::numberText(d);  // headings as CStr writes them
}

}  // namespace

std::vector<QString> pivotColumnNames(const TransformPlan& plan,
                                      const std::vector<QVariant>& values) {
    std::vector<QString> names;
    names.reserve(values.size());
    for (const QVariant& v : values) names.push_back(pivotName(v, plan.pivotIsDate));
    return names;
}

std::string pivotSql(const TransformPlan& plan, const std::vector<QVariant>& values,
                     Dialect dialect) {
    const NoSchema none;
    const SqlWriter writer({}, none, dialect);
    // Result names quoted as written: the server keeps a quoted name's case.
    const SqlWriter names({}, none, Dialect::Sqlite);
    auto valueOf = [&](std::string& out, const QVariant& v) {
        if (v.isNull()) {
            out += " IS NULL";
        } else if (v.typeId() == QMetaType::QString) {
            out += " = ";
            appendString(out, v.toString().toStdString(), 0);
        } else {
            out += " = ";
            writer.numberLiteral(out, formatNumber(v.toDouble()));
        }
    };
    if (!plan.cellsSql.empty()) {
        // Rows in the order of their headings, as Jet gives them.
        std::string out = "SELECT ", keys, order;
        for (std::size_t i = 0; i < plan.headNames.size(); ++i) {
            const std::string h = "jet_h" + std::to_string(i + 1);
            if (i) {
                out += ", ";
                keys += ", ";
            }
            out += h + " AS ";
            names.ident(out, plan.headNames[i]);
            keys += h;
            order += (i ? ", " : "") + h + (writer.pg() ? " NULLS FIRST" : "");  // as Jet sorts
        }
        for (const QVariant& v : values) {
            out += ", max(CASE WHEN jet_pivot";
            valueOf(out, v);
            out += " THEN jet_value END) AS ";
            names.ident(out, pivotName(v, plan.pivotIsDate).toStdString());
        }
        out += " FROM (" + plan.cellsSql + ") AS jet_cells GROUP BY " + keys + " ORDER BY " +
               order;
        return out;
    }
    std::string out = plan.headSql;
    const bool count = plan.aggregateName == "count";
    for (const QVariant& v : values) {
        out += ", ";
        // a cell with no rows is empty, also for Count
        out += count ? "NULLIF(count(" : plan.aggregateName + "(";
        out += "CASE WHEN " + plan.pivotExprSql;
        valueOf(out, v);
        out += " THEN ";
        out += plan.aggregateArgSql == "*" ? std::string("1") : plan.aggregateArgSql;
        out += count ? " END), 0)" : " END)";
        out += " AS ";
        names.ident(out, pivotName(v, plan.pivotIsDate).toStdString());
    }
    out += plan.tailSql;
    return out;
}

}  // namespace ordivo::db::internal::sql
