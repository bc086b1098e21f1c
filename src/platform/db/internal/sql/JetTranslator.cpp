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

namespace {

// An ORDER BY item a page can start after: a value of the row itself.
bool rowValue(const Expr& e) {
    if (e.sub || e.kind == Expr::Kind::Scalar || e.kind == Expr::Kind::InSelect ||
        e.kind == Expr::Kind::Exists || e.kind == Expr::Kind::Param)
        return false;
    for (const ExprPtr& a : e.args)
        if (a && !rowValue(*a)) return false;
    return true;
}

bool cut(std::string& text, std::string_view tail) {
    if (text.size() < tail.size() || text.compare(text.size() - tail.size(), tail.size(), tail))
        return false;
    text.resize(text.size() - tail.size());
    return true;
}

// The keys of p's order and the texts of a page read after a key: each ORDER BY item written
// alone gives its text, the select written without its condition tells where one goes.
template <typename Written>
void keyPages(PagedTranslation& p, Select& s, const std::vector<PageKey>& ties, Written& written,
              bool pg) {
    for (const OrderItem& o : s.orderBy)
        if (!rowValue(*o.expr)) return;
    const std::string& body = p.unorderedSql;
    std::vector<PageKey> keys;
    std::vector<OrderItem> all = std::move(s.orderBy);
    bool ok = true;
    for (OrderItem& o : all) {
        s.orderBy.clear();
        s.orderBy.push_back(std::move(o));
        const auto one = written({});
        o = std::move(s.orderBy.front());
        constexpr std::string_view kOrder = " ORDER BY ";
        if (!one || one->sql.compare(0, body.size(), body) ||
            one->sql.compare(body.size(), kOrder.size(), kOrder)) {
            ok = false;
            continue;
        }
        PageKey key{one->sql.substr(body.size() + kOrder.size()), o.descending, !o.descending};
        if (pg && !cut(key.sql, o.descending ? " NULLS LAST" : " NULLS FIRST")) ok = false;
        if (o.descending && !cut(key.sql, " DESC")) ok = false;
        keys.push_back(std::move(key));
    }
    // The select with neither order nor condition.
    s.orderBy.clear();
    SelectCore& core = s.cores.front();
    ExprPtr where = std::move(core.where);
    const auto bare = written({});
    core.where = std::move(where);
    s.orderBy = std::move(all);
    constexpr std::string_view kSelect = "SELECT ", kWhere = " WHERE ";
    if (!ok || !bare || body.compare(0, bare->sql.size(), bare->sql) ||
        bare->sql.compare(0, kSelect.size(), kSelect))
        return;
    // The key's condition comes first: the engine bounds its index scan by the first of two
    // bounds on one column it meets, and the key's is the one that skips the rows before.
    const std::string head = bare->sql + std::string(kWhere);
    if (body.size() > bare->sql.size()) {
        if (body.compare(bare->sql.size(), kWhere.size(), kWhere)) return;
        p.keyedCondition = " AND (" + body.substr(bare->sql.size() + kWhere.size()) + ")";
    }
    const Translation* orders[2] = {&p.forward, &p.backward};
    for (int d = 0; d < 2; ++d) {
        if (orders[d]->sql.compare(0, body.size(), body)) return;
        p.keyedOrder[d] = orders[d]->sql.substr(body.size());
    }
    p.rowidKey = int(keys.size());
    keys.insert(keys.end(), ties.begin(), ties.end());
    std::string columns;
    for (const PageKey& k : keys) columns += k.sql + ", ";
    auto withKeys = [&](const std::string& sql) {
        return std::string(kSelect) + columns + sql.substr(kSelect.size());
    };
    p.keyedSql[0] = withKeys(body) + p.keyedOrder[0];
    p.keyedSql[1] = withKeys(body) + p.keyedOrder[1];
    p.keyedHead = withKeys(head);
    p.keys = std::move(keys);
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
    std::vector<PageKey> tieKeys;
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
        // The server sorts a bare rowid with its Nulls (an outer join's missing side) last.
        tieKeys.push_back({key.substr(2), false, dialect != Dialect::Postgres});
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
    PagedTranslation p;
    p.forward = std::move(*forward);
    p.backward = std::move(*backward);
    p.countSql = "SELECT count(*) FROM (" + body->sql + ") AS jet_n";
    p.unorderedSql = std::move(body->sql);
    keyPages(p, s, tieKeys, written, dialect == Dialect::Postgres);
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
