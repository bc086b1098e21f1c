// INSERT, UPDATE, DELETE and the statements run in steps (SELECT … INTO, TRANSFORM).
//
// UPDATE over a join: Jet applies the SET list once for every joined row in turn, so a target
// row matched by several rows of the other tables is changed several times. SQLite updates a
// row once, so the statement is rewritten per target row:
// - rows changed: those of the target present in the join under the WHERE
//   ("jet_target".rowid IN (SELECT T.rowid FROM <join> WHERE …));
// - "T.X = <expression of T only>" is kept as it stands;
// - "T.X = T.X + e" (also "e + T.X", "T.X - e") with e reading other tables accumulates every
//   match, as the repeated application does: X + (SELECT sum(e) FROM <join> WHERE same row);
//   two rows of 5 and 7 add 12;
// - any other "T.X = e" takes e from one matching row (SELECT e … LIMIT 1); with several
//   matches Jet keeps whichever it applied last, an order it does not define.
// A target written as a derived table "(SELECT * FROM X WHERE w) T" is X itself under the
// extra condition w. DELETE T.* FROM <join> deletes the target rows present in the join.
#include "platform/db/internal/sql/SqlWriter.h"

#include "platform/db/internal/sql/SqlError.h"

#include <algorithm>

namespace ordivo::db::internal::sql {

namespace {

// Name of the changed table inside a rewritten UPDATE. updateJoin also spells it out in its SQL
// text, so the two must stay the same.
constexpr std::string_view kTarget = "jet_target";

// Collects the tables of a join tree from left to right: (A JOIN B) JOIN C gives A, B, C. The
// pointers lead into the statement's own tree, so a change made through them, as flattenDerived
// makes, shows in the SQL written from that tree later.
void leaves(TableRef& t, std::vector<TableRef*>& out) {
    if (t.kind == TableRef::Kind::Join) {
        leaves(*t.left, out);
        leaves(*t.right, out);
    } else {
        out.push_back(&t);
    }
}

// "(SELECT * FROM X [WHERE w]) T" as a plain table: its where is returned.
ExprPtr flattenDerived(TableRef& t) {
    // Null comes back both when t cannot be flattened and when it was flattened but had no WHERE.
    // Callers must therefore look at t.kind, which is Table only on success. A UNION, a join,
    // grouping, TOP, ORDER BY or a field list other than a single plain star leaves t untouched.
    if (t.kind != TableRef::Kind::Derived || t.sub->cores.size() != 1) return nullptr;
    SelectCore& c = t.sub->cores.front();
    if (c.items.size() != 1 || c.items[0].expr->kind != Expr::Kind::Star ||
        !c.items[0].expr->qualifier.empty() || c.from.size() != 1 ||
        c.from[0]->kind != TableRef::Kind::Table || !c.groupBy.empty() || c.having ||
        !c.top.empty() || !t.sub->orderBy.empty())
        return nullptr;
    // inner lives inside t.sub, so everything needed is taken from it before the reset below. The
    // names are views that the sub-query does not own, and they stay valid after it is gone.
    TableRef& inner = *c.from[0];
    ExprPtr where = std::move(c.where);
    t.kind = TableRef::Kind::Table;
    t.name = inner.name;
    t.file = inner.file;
    t.fileQuote = inner.fileQuote;
    // The outer alias wins, then the inner one, then the table's name, so that fields qualified
    // from outside still find the table.
    if (t.alias.empty()) t.alias = inner.alias.empty() ? inner.name : inner.alias;
    t.sub.reset();
    return where;
}

// Sub-queries are only reported, not entered, so out is incomplete once hasSubquery is true. The
// flag is never cleared here; the caller sets it to false first.
void columnsOf(const Expr& e, std::vector<const Expr*>& out, bool& hasSubquery) {
    if (e.kind == Expr::Kind::Column) out.push_back(&e);
    if (e.sub) hasSubquery = true;
    for (const auto& a : e.args) columnsOf(*a, out, hasSubquery);
}

}  // namespace

// A result that comes straight from a table field takes that field's type and size. For a computed
// one only Date and Boolean are passed on; other types leave the defaults of ResultColumn.
std::vector<ResultColumn> resultColumns(const std::vector<ResultInfo>& result) {
    std::vector<ResultColumn> columns;
    columns.reserve(result.size());
    for (const ResultInfo& r : result) {
        ResultColumn col;
        col.name = r.name;
        if (r.column) {
            col.type = r.column->type;
            col.size = r.column->size;
        } else if (r.type == ValueType::Date) {
            col.type = FieldType::Date;
        } else if (r.type == ValueType::Bool) {
            col.type = FieldType::Boolean;
        }
        columns.push_back(col);
    }
    return columns;
}

// Translates a parsed statement and may use it up: the DDL plan is moved out, and updateJoin
// rewrites the table tree. The same Statement should not be passed in twice.
Translation SqlWriter::statement(Statement& st) {
    switch (st.kind) {
    case StatementKind::Select: {
        Translation t;
        t.kind = StatementKind::Select;
        // select() raises the counter when it looks up a table of this database. If the counter
        // has not moved and exactly one outside file is attached, every table read lies in that
        // file, and the query can also be offered in a form that runs there. The local SQL in
        // t.sql is written in either case.
        const int lookups = m_mainLookups;
        t.columns = resultColumns(select(t.sql, *st.select, nullptr));
        if (m_mainLookups == lookups && m_attachments.size() == 1)
            t.remote = remoteSelect(*st.select, t.columns.size());
        t.rowidSql = rowidSelect(*st.select, t.sql);
        return t;
    }
    case StatementKind::SelectInto: return selectInto(*st.select);
    case StatementKind::Insert: return insert(*st.insert);
    // A single plain table can be updated as it stands. A join, or a derived table even on its
    // own, needs the rewrite per target row.
    case StatementKind::Update:
        return st.update->target->kind == TableRef::Kind::Table ? update(*st.update)
                                                                : updateJoin(*st.update);
    case StatementKind::Delete: return del(*st.del);
    case StatementKind::Transform: return transform(*st.transform);
    default: break;
    }
    Translation t;
    t.kind = st.kind;
    // The remaining kinds carry a ready plan from the parser. An empty variant leaves t.plan
    // unset.
    std::visit(
        [&t](auto& plan) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(plan)>, std::monostate>)
                t.plan = std::move(plan);
        },
        st.ddl);
    return t;
}

// The rows' SQL is written to rest before the field list, because without an explicit list the
// names depend on what the SELECT returns. Both parts are joined at the end.
Translation SqlWriter::insert(const Insert& ins) {
    Translation t;
    t.kind = StatementKind::Insert;
    std::string& out = t.sql;
    out = "INSERT INTO " + tableName(ins.table, ins.file, ins.fileQuote, 0);
    noteChanged(ins.table, ins.file, ins.fileQuote, 0);
    std::vector<QString> names;
    for (std::string_view c : ins.columns) names.push_back(toQString(c));
    std::string rest;
    std::size_t given = ins.values.size();  // values each row gives
    bool sourceHere = false;  // a table of this database among the rows' sources
    if (ins.select) {
        // Same counter test as in statement(): a change means that the SELECT reads this database,
        // so its rows cannot come from the outside file alone.
        const int lookups = m_mainLookups;
        const auto result = select(rest, *ins.select, nullptr);
        sourceHere = m_mainLookups != lookups;
        given = result.size();
        if (names.empty()) {
            // Jet matches the selected fields with the target's by name.
            const auto target = tableInfo(ins.table, ins.file, ins.fileQuote, 0);
            // If the target's fields are not known, no names are worked out and the INSERT is
            // written without a field list.
            if (target && !result.empty()) {
                // Every selected field must exist in the target for matching by name. For a target
                // (ID, Name, City), SELECT City, ID gives the list (City, ID), so each value lands
                // in its own field although the order differs.
                bool byName = true;
                for (const ResultInfo& r : result) {
                    bool found = false;
                    for (const ColumnInfo& c : target->columns)
                        found = found || c.name.compare(r.name, Qt::CaseInsensitive) == 0;
                    byName = byName && found;
                }
                // A star rules out matching by position, because its fields follow the source
                // table's order and not one chosen in the statement.
                bool star = false;
                for (const SelectItem& item : ins.select->cores.front().items)
                    star = star || item.expr->kind == Expr::Kind::Star;
                if (byName) {
                    for (const ResultInfo& r : result) names.push_back(r.name);
                } else if (!star && result.size() <= target->columns.size()) {
                    // named fields that the target lacks: taken in order
                    for (std::size_t i = 0; i < result.size(); ++i)
                        names.push_back(target->columns[i].name);
                } else {
                    // Reached only when at least one name is missing from the target, so the loop
                    // always ends in the error, naming the first such field.
                    for (const ResultInfo& r : result) {
                        bool found = false;
                        for (const ColumnInfo& c : target->columns)
                            found = found || c.name.compare(r.name, Qt::CaseInsensitive) == 0;
                        if (!found)
                            fail(code::UnknownInsertField,
                                 "L'istruzione INSERT INTO contiene il seguente nome di campo "
                                 "sconosciuto: '" +
                                     r.name.toStdString() + "'",
                                 0);
                    }
                }
            }
        }
    } else {
        // The values of a row belong to no table, so they are written against an empty scope.
        Scope none;
        rest = "VALUES (";
        for (std::size_t i = 0; i < ins.values.size(); ++i) {
            if (i) rest += ", ";
            expr(rest, *ins.values[i], Context::Value, none);
        }
        rest += ')';
    }
    // For a target (ID, Name, City), VALUES (1, 'a') gets the list (ID, Name). With more values
    // than fields no list is made, so that columns is never read past its end.
    if (names.empty() && pg()) {
        // the server's table has a hidden last column: a row given in order names its fields
        const auto target = tableInfo(ins.table, ins.file, ins.fileQuote, 0);
        if (target && given <= target->columns.size())
            for (std::size_t i = 0; i < given; ++i) names.push_back(target->columns[i].name);
    }
    if (!names.empty()) {
        out += " (";
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i) out += ", ";
            ident(out, names[i].toStdString());
        }
        out += ')';
    }
    out += ' ';
    out += rest;
    // The rows can be fetched at the outside file only if the target is in this database, no
    // source is, and exactly one file is attached. The names are needed because the fetched rows
    // are put into them by position, so the remote SELECT must return exactly names.size()
    // columns.
    if (ins.select && ins.file.empty() && !sourceHere && m_attachments.size() == 1 &&
        !names.empty()) {
        t.remote = remoteSelect(*ins.select, names.size());
        if (t.remote) {
            t.remote->table = toQString(ins.table);
            t.remote->columns = names;
        }
    }
    return t;
}

namespace {

// The outside file's tables answered as the tables of the database the text runs on.
class FileAsMain : public SchemaLookup {
public:
    FileAsMain(const SchemaLookup& lookup, QString file)
        : m_lookup(lookup), m_file(std::move(file)) {}
    // The text sent to the outside file calls that file's tables main. Here main is turned back
    // into the file's name so that the real lookup finds them; other schema names pass unchanged.
    std::optional<TableInfo> table(const QString& schema, const QString& name) const override {
        return m_lookup.table(schema.compare("main", Qt::CaseInsensitive) == 0 ? m_file : schema,
                              name);
    }
    QString outsideAlias(const QString& location) const override {
        return m_lookup.outsideAlias(location);
    }

private:
    // Not owned: the lookup has to outlive this object.
    const SchemaLookup& m_lookup;
    QString m_file;
};

}  // namespace

// Translates the SELECT a second time, as text for the outside file to run itself. It reads the
// first attachment, so callers must make sure that there is one; both check for exactly one.
std::optional<RemoteSource> SqlWriter::remoteSelect(const Select& s, std::size_t columns) {
    RemoteSource r;
    r.file = m_attachments.front().file;
    // The dialect follows the place of the outside file and not this writer: a SQLite database may
    // read from a PostgreSQL source, and the other way round.
    r.dialect = m_lookup.onServer(r.file) ? Dialect::Postgres : Dialect::Sqlite;
    const FileAsMain there(m_lookup, r.file);
    // A separate writer keeps this second pass from touching the attachments and counters of the
    // first. It refers to the local lookup there, which must be declared before it.
    SqlWriter writer(m_text, there, r.dialect);
    writer.treatAsLocal(r.file.toStdString());
    const auto result = writer.select(r.selectSql, s, nullptr);
    // With 3 columns expected and 4 returned, values would land in the wrong fields. Without a
    // RemoteSource the caller still has its ordinary SQL.
    if (result.size() != columns) return std::nullopt;  // filled by position: left here
    return r;
}

// from() runs first because it fills the scope in which the SET values and the WHERE find their
// fields.
Translation SqlWriter::update(const Update& u) {
    Translation t;
    t.kind = StatementKind::Update;
    std::string& out = t.sql;
    Scope scope;
    out = "UPDATE ";
    from(out, *u.target, scope);
    if (u.target->kind == TableRef::Kind::Table)
        noteChanged(u.target->name, u.target->file, u.target->fileQuote, u.target->pos);
    out += " SET ";
    for (std::size_t i = 0; i < u.set.size(); ++i) {
        if (i) out += ", ";
        // Only the bare field name is written: neither SQLite nor PostgreSQL accepts a table
        // qualifier on the left of an assignment.
        ident(out, u.set[i].column->text);
        out += " = ";
        expr(out, *u.set[i].value, Context::Value, scope);
    }
    if (u.where) {
        out += " WHERE ";
        expr(out, *u.where, Context::Condition, scope);
    }
    return t;
}

// Works in a fixed order: find the target from the SET fields, flatten it if it is derived, write
// the join, then build the UPDATE. For "A INNER JOIN B ON A.id = B.id SET A.x = B.y" the result
// updates A as jet_target, takes x from a sub-query over the whole join, and touches just the rows
// of A that the join contains.
Translation SqlWriter::updateJoin(Update& u) {
    std::vector<TableRef*> refs;
    leaves(*u.target, refs);

    // The target is the table the SET columns belong to.
    Scope probe;
    {
        std::string ignored;
        // A throwaway writer does the probing, so that its lookups and its SQL leave no mark on
        // this one. The join is written for real further down.
        SqlWriter dry(m_text, m_lookup, m_dialect);
        // Each table is added to probe in the order of refs, so that an index into one is valid
        // for the other.
        for (TableRef* r : refs) {
            ScopeTable st;
            st.alias = r->alias.empty() ? r->name : r->alias;
            if (r->kind == TableRef::Kind::Table)
                st.info = dry.tableInfo(r->name, r->file, r->fileQuote, r->pos);
            else if (r->kind == TableRef::Kind::Derived)
                st.derived = dry.select(ignored, *r->sub, nullptr);
            probe.tables.push_back(std::move(st));
        }
    }
    std::size_t targetIndex = 0;
    {
        const Resolved r = resolve(*u.set.front().column, probe);
        // The position is the distance from the start of probe.tables, which holds because nothing
        // is added to the vector after the loop. If the field belongs to no table found, the first
        // table is taken.
        if (r.table) targetIndex = static_cast<std::size_t>(r.table - probe.tables.data());
        // the rewrite changes one table; fields of two tables in one SET are refused, not half done
        for (const Assignment& a : u.set) {
            const Resolved other = resolve(*a.column, probe);
            if (other.table && other.table != r.table)
                fail(code::Update,
                     "Impossibile aggiornare i campi di più tabelle in una sola istruzione",
                     a.column->pos);
        }
    }
    TableRef& target = *refs[targetIndex];
    // Read before flattenDerived, which discards the sub-query. The filter may name its fields by
    // this inner table name.
    const std::string_view originalName = target.kind == TableRef::Kind::Derived &&
                                                  target.sub->cores.size() == 1 &&
                                                  target.sub->cores[0].from.size() == 1
                                              ? target.sub->cores[0].from[0]->name
                                              : std::string_view{};
    ExprPtr filter = flattenDerived(target);
    // A null filter says nothing about success, so the kind is tested: a target that is still
    // derived has no single stored table to change.
    if (target.kind != TableRef::Kind::Table)
        fail(code::Update, "L'operazione deve usare una query aggiornabile", target.pos);
    const std::string_view alias = target.alias.empty() ? target.name : target.alias;

    // Written after flattening, so that the target appears in the join as a plain table whose row
    // id can be read. The text goes unchanged into every sub-query below.
    Scope joinScope;
    std::string joinSql;
    from(joinSql, *u.target, joinScope);
    // Points into joinScope.tables and is later compared with the table of each resolved field, so
    // joinScope must not gain tables from here on.
    const ScopeTable* targetTable = nullptr;
    for (const ScopeTable& st : joinScope.tables)
        if (equalsNoCase(st.alias, alias)) targetTable = &st;
    if (!targetTable)
        fail(code::Update, "L'operazione deve usare una query aggiornabile", target.pos);

    // The filter and the WHERE each get their own brackets, since AND binds tighter than OR: "a OR
    // b" with "c" must read (a OR b) AND (c).
    std::string conds;
    if (filter) {
        // In "(SELECT * FROM Stock WHERE Stock.Qty > 0) T" the filter says Stock, but in the join
        // the table is known as T. This scope turns Stock.Qty into T.Qty and leaves other names to
        // the join's scope.
        Scope renamed;
        renamed.parent = &joinScope;
        renamed.renameFrom = originalName;
        renamed.renameTo = alias;
        conds += '(';
        expr(conds, *filter, Context::Condition, renamed);
        conds += ')';
    }
    if (u.where) {
        if (!conds.empty()) conds += " AND ";
        conds += '(';
        expr(conds, *u.where, Context::Condition, joinScope);
        conds += ')';
    }
    const std::string targetRowid = "\"jet_target\"." + std::string(rowid());
    std::string joinRowid;
    ident(joinRowid, alias);
    joinRowid += '.';
    joinRowid += rowid();
    // The target occurs twice, as jet_target in the UPDATE and under its own alias inside the
    // sub-query. Equal row ids tie the two together; without them a sub-query would read the
    // matches of all target rows.
    const std::string sameRow = joinRowid + " = " + targetRowid;
    // Always holds a WHERE because of the row test, so further conditions can be attached with
    // AND.
    const std::string subFrom =
        " FROM " + joinSql + " WHERE " + sameRow + (conds.empty() ? "" : " AND " + conds);

    // For values written at the level of the UPDATE itself, where only jet_target is visible: a
    // field the statement calls T.x is written as a field of jet_target.
    Scope direct;
    direct.tables.push_back(*targetTable);
    direct.renameFrom = alias;
    direct.renameTo = kTarget;

    Translation t;
    t.kind = StatementKind::Update;
    std::string& out = t.sql;
    out = "UPDATE " + tableName(target.name, target.file, target.fileQuote, target.pos) +
          " AS \"jet_target\" SET ";
    noteChanged(target.name, target.file, target.fileQuote, target.pos);
    // The target is also read, by the sub-queries that repeat the join.
    noteRead(target.name, target.file, target.fileQuote, target.pos);
    for (std::size_t i = 0; i < u.set.size(); ++i) {
        if (i) out += ", ";
        const Expr& col = *u.set[i].column;
        const Expr& value = *u.set[i].value;
        ident(out, col.text);
        out += " = ";
        std::vector<const Expr*> cols;
        bool hasSub = false;
        columnsOf(value, cols, hasSub);
        // The fields inside a sub-query are not in cols, so with one present it cannot be shown
        // that the value depends on the target alone.
        bool onlyTarget = !hasSub;
        // A value without fields, such as SET T.X = 5, passes as well. An unqualified name that no
        // table has does not count against it either.
        for (const Expr* c : cols) {
            const Resolved r = resolve(*c, joinScope);
            onlyTarget =
                onlyTarget && (r.table == targetTable || (!r.table && c->qualifier.empty()));
        }
        if (onlyTarget) {
            expr(out, value, Context::Value, direct);
            continue;
        }
        // Both the field name and the table must agree: in "T.X = B.X + 1" the X belongs to B and
        // is no reference to the target's own value.
        auto isSelf = [&](const Expr& e) {
            if (e.kind != Expr::Kind::Column || !equalsNoCase(e.text, col.text)) return false;
            return resolve(e, joinScope).table == targetTable;
        };
        // Subtraction counts only with the field on the left. "e - T.X" turns the value round on
        // each application, so a plain sum cannot stand for it, and it takes the LIMIT 1 form.
        const bool accumulate =
            value.kind == Expr::Kind::Binary &&
            ((value.text == "+" && (isSelf(*value.args[0]) || isSelf(*value.args[1]))) ||
             (value.text == "-" && isSelf(*value.args[0])));
        if (accumulate) {
            // With T.X at 100 and matches of 5 and 7, "T.X - e" becomes 100 - 12 = 88. The field
            // itself stays outside the sum, or it would be counted once per match.
            const bool selfFirst = isSelf(*value.args[0]);
            const Expr& other = selfFirst ? *value.args[1] : *value.args[0];
            out += "\"jet_target\".";
            ident(out, col.text);
            out += value.text == "+" ? " + (SELECT sum(" : " - (SELECT sum(";
            expr(out, other, Context::Value, joinScope);
            // The first bracket closes sum( and the last one the sub-query. The outer WHERE admits
            // only rows found in the join, so the sum has at least one row to work on.
            out += ')' + subFrom + ')';
        } else {
            // LIMIT 1 keeps the sub-query to a single value; PostgreSQL raises an error when a
            // sub-query used as a value returns several rows.
            out += "(SELECT ";
            expr(out, value, Context::Value, joinScope);
            out += subFrom + " LIMIT 1)";
        }
    }
    // Repeats the join and its conditions, so that target rows without a match are left alone.
    // Without this test their fields would be overwritten with the NULL of an empty sub-query.
    out += " WHERE " + targetRowid + " IN (SELECT " + joinRowid + " FROM " + joinSql;
    if (!conds.empty()) out += " WHERE " + conds;
    out += ')';
    return t;
}

// One plain table is deleted from directly. Any other source is kept inside a sub-query that
// selects the row ids to delete.
Translation SqlWriter::del(const Delete& d) {
    Translation t;
    t.kind = StatementKind::Delete;
    std::string& out = t.sql;
    if (d.from.size() == 1 && d.from[0]->kind == TableRef::Kind::Table) {
        Scope scope;
        out = "DELETE FROM ";
        from(out, *d.from[0], scope);
        noteChanged(d.from[0]->name, d.from[0]->file, d.from[0]->fileQuote, d.from[0]->pos);
        if (d.where) {
            out += " WHERE ";
            expr(out, *d.where, Context::Condition, scope);
        }
        return t;
    }
    std::vector<TableRef*> refs;
    for (const auto& f : d.from) leaves(*f, refs);
    // Without a qualifier the first table of the first source is the target.
    TableRef* target = refs.front();
    if (!d.qualifier.empty()) {
        target = nullptr;
        // A table with an alias is known by that alias alone: "DELETE Orders.* FROM Orders AS o"
        // does not match and ends in the error below.
        for (TableRef* r : refs)
            if (equalsNoCase(r->alias.empty() ? r->name : r->alias, d.qualifier)) target = r;
        if (!target) fail(code::Statement, "Specificare la tabella da cui eliminare i record", 0);
    }
    // A derived table has no row ids of its own to delete by.
    if (target->kind != TableRef::Kind::Table)
        fail(code::Statement, "Impossibile eliminare dalle tabelle specificate", target->pos);
    Scope scope;
    std::string fromSql;
    // All sources go into one scope before the WHERE is written, since the WHERE may use fields
    // from each of them.
    for (std::size_t i = 0; i < d.from.size(); ++i) {
        if (i) fromSql += ", ";
        from(fromSql, *d.from[i], scope);
    }
    noteChanged(target->name, target->file, target->fileQuote, target->pos);
    noteRead(target->name, target->file, target->fileQuote, target->pos);
    // The row id before IN is that of the table deleted from; the one inside is qualified with the
    // target's alias, because the joined tables have row ids too. A row matched by several others
    // appears more than once in the list but is deleted once.
    out = "DELETE FROM " + tableName(target->name, target->file, target->fileQuote, target->pos) +
          " WHERE " + std::string(rowid()) + " IN (SELECT ";
    ident(out, target->alias.empty() ? target->name : target->alias);
    out += '.';
    out += rowid();
    out += " FROM " + fromSql;
    if (d.where) {
        out += " WHERE ";
        expr(out, *d.where, Context::Condition, scope);
    }
    out += ')';
    return t;
}

// Gives a plan and no t.sql: the SELECT, the target's name and schema, and the columns it needs.
// The INTO part is read from the first core, also when the query is a UNION.
Translation SqlWriter::selectInto(const Select& s) {
    Translation t;
    t.kind = StatementKind::SelectInto;
    SelectIntoPlan plan;
    const SelectCore& c = s.cores.front();
    plan.target = toQString(c.intoTable);
    plan.schema = c.intoFile.empty()
                      ? QStringLiteral("main")
                      : QString::fromStdString(schemaFor(c.intoFile, c.intoFileQuote, 0));
    // An outside target is not part of the FROM clause that select() goes through, so it is noted
    // here.
    if (!c.intoFile.empty()) noteTable(plan.schema.toStdString(), c.intoTable);
    noteChanged(c.intoTable, c.intoFile, c.intoFileQuote, 0);
    plan.columns = resultColumns(select(plan.selectSql, s, nullptr));
    t.plan = std::move(plan);
    return t;
}

// Splits the crosstab into pieces of SQL. headSql ends after the heading fields and tailSql starts
// at FROM, which leaves room between them for the pivoted columns. valuesSql or fixedValues give
// the column headings. When the query is simple enough, cellsSql does the whole work in one pass.
Translation SqlWriter::transform(const Transform& tr) {
    Translation t;
    t.kind = StatementKind::Transform;
    TransformPlan plan;
    const Select& s = *tr.select;
    if (s.cores.size() != 1) fail(code::Transform, "TRANSFORM non ammette UNION", 0);
    const SelectCore& c = s.cores.front();
    // The FROM clause comes first because every expression below is resolved in the scope it
    // fills.
    Scope scope;
    std::string fromSql;
    for (std::size_t i = 0; i < c.from.size(); ++i) {
        if (i) fromSql += ", ";
        from(fromSql, *c.from[i], scope);
    }
    plan.headSql = "SELECT ";
    const std::vector<ResultInfo> heads = items(plan.headSql, c, scope);
    for (const ResultInfo& h : heads) plan.headNames.push_back(h.name.toStdString());
    std::string where;
    if (c.where) {
        where = " WHERE ";
        expr(where, *c.where, Context::Condition, scope);
    }
    const ValueType pivotType = expr(plan.pivotExprSql, *tr.pivot, Context::Value, scope);
    plan.pivotIsDate = pivotType == ValueType::Date;
    std::string collate;
    collateIfText(collate, *tr.pivot, pivotType);
    // The collation becomes part of the expression, so that selecting, grouping and sorting by the
    // pivot all treat the same texts as equal.
    plan.pivotExprSql += collate;

    const Expr& agg = *tr.aggregate;
    const Aggregate* aggregate = findAggregate(agg.text);
    if (!aggregate) fail(code::Transform, "Attesa una funzione di aggregazione", agg.pos);
    // Name and argument are kept apart so that the aggregate can be put together again around the
    // argument; for Count(*) the argument is a bare star.
    plan.aggregateName = aggregate->sql;
    if (agg.args.size() != 1) fail(code::Transform, "Funzione di aggregazione non valida", agg.pos);
    if (agg.args[0]->kind == Expr::Kind::Star && plan.aggregateName != "count")
        fail(code::Expression, "Uso non valido di '*'", agg.args[0]->pos);
    if (agg.args[0]->kind == Expr::Kind::Star)
        plan.aggregateArgSql = "*";
    else
        expr(plan.aggregateArgSql, *agg.args[0], Context::Value, scope);

    // The clauses are added in the order SQL demands: FROM, WHERE, GROUP BY, HAVING, ORDER BY.
    plan.tailSql = " FROM " + fromSql + where;
    if (!c.groupBy.empty()) {
        plan.tailSql += " GROUP BY ";
        for (std::size_t i = 0; i < c.groupBy.size(); ++i) {
            if (i) plan.tailSql += ", ";
            const ValueType vt = expr(plan.tailSql, *c.groupBy[i], Context::Value, scope);
            collateIfText(plan.tailSql, *c.groupBy[i], vt);
        }
    }
    if (c.having) {
        plan.tailSql += " HAVING ";
        expr(plan.tailSql, *c.having, Context::Condition, scope);
    }
    if (!s.orderBy.empty()) orderBy(plan.tailSql, s.orderBy, scope, false);
    // cells tells whether one grouped query can give the same table. HAVING, ORDER BY, a star, or
    // a heading that is not worked out row by row rule it out, and cellsSql then stays empty. The
    // equal counts prepare the comparison of headings and grouping terms below.
    bool cells = !c.items.empty() && !c.having && s.orderBy.empty() && c.groupBy.size() == c.items.size() &&
                 heads.size() == c.items.size();
    for (const SelectItem& item : c.items)
        cells = cells && item.expr->kind != Expr::Kind::Star && perRow(*item.expr);
    // The cells' columns keep their collations, so the rows group and sort as the headings
    // would.
    std::vector<std::string> headTerms, groupTerms;
    for (std::size_t i = 0; cells && i < c.items.size(); ++i) {
        std::string& term = headTerms.emplace_back();
        const ValueType vt = expr(term, *c.items[i].expr, Context::Value, scope);
        collateIfText(term, *c.items[i].expr, vt);
    }
    // Headings and grouping terms are compared as finished SQL, collation included and in any
    // order: SELECT a, b with GROUP BY b, a passes, while SELECT a, a with GROUP BY a, b does not.
    for (std::size_t i = 0; cells && i < c.groupBy.size(); ++i) {
        std::string& term = groupTerms.emplace_back();
        const ValueType vt = expr(term, *c.groupBy[i], Context::Value, scope);
        collateIfText(term, *c.groupBy[i], vt);
    }
    // A heading that is not a grouping term could stand for several groups in one row.
    cells = cells && std::is_permutation(headTerms.begin(), headTerms.end(), groupTerms.begin(),
                                         groupTerms.end());
    // Gives one row per cell. For City pivoted on Yr with Sum(Qty) it selects City as jet_h1, Yr
    // as jet_pivot and the sum as jet_value, grouped by City and Yr. Combinations without data
    // give no row.
    if (cells) {
        std::string& sql = plan.cellsSql;
        sql = "SELECT ";
        for (std::size_t i = 0; i < headTerms.size(); ++i)
            sql += headTerms[i] + " AS jet_h" + std::to_string(i + 1) + ", ";
        sql += plan.pivotExprSql + " AS jet_pivot, " + plan.aggregateName + '(' +
               plan.aggregateArgSql + ") AS jet_value FROM " + fromSql + where + " GROUP BY ";
        // Each term brings its own comma, and the pivot added after the loop closes the list.
        for (const std::string& g : groupTerms) sql += g + ", ";
        sql += plan.pivotExprSql;
        if (tr.values.empty()) {
            // Rows and columns in Jet's order: Nulls first, also on the server.
            const char* nullsFirst = pg() ? " NULLS FIRST" : "";
            std::string rowOrder;
            for (std::size_t i = 0; i < headTerms.size(); ++i)
                rowOrder += (i ? ", jet_h" : "jet_h") + std::to_string(i + 1) + nullsFirst;
            std::string& read = plan.readCellsSql;
            read = "SELECT ";
            for (std::size_t i = 0; i < headTerms.size(); ++i)
                read += "jet_h" + std::to_string(i + 1) + ", ";
            // dense_rank numbers the distinct headings from 1 without gaps, and all cells of one
            // output row share a number. With cities Bari and Roma and years 2020 and 2021, the
            // cell Roma/2020 gets jet_row 2 and jet_col 1, so a reader can place it without
            // comparing headings.
            read += "jet_pivot, jet_value, dense_rank() OVER (ORDER BY " + rowOrder +
                    ") AS jet_row, dense_rank() OVER (ORDER BY jet_pivot" + nullsFirst +
                    ") AS jet_col FROM (" + sql + ") AS jet_cells ORDER BY jet_row, jet_col";
        }
    }
    if (tr.values.empty()) {
        // PostgreSQL puts Nulls last in an ascending sort unless told otherwise, while SQLite puts
        // them first by itself.
        plan.valuesSql = "SELECT DISTINCT " + plan.pivotExprSql + " FROM " + fromSql + where +
                         " ORDER BY 1" + (pg() ? " NULLS FIRST" : "");
    } else {
        // A listed set fixes the columns and their order, so no query for the values is needed.
        for (const auto& listed : tr.values) {
            const Expr* v = listed.get();
            double sign = 1;
            // The parser gives -1 as a minus over the number 1, so the sign is kept aside and the
            // operand examined: IN (-1, 0) yields -1 and 0.
            if (v->kind == Expr::Kind::Unary && v->text == "-") {  // IN (-1, 0)
                sign = -1;
                v = v->args[0].get();
            }
            switch (v->kind) {
            case Expr::Kind::Number:
                plan.fixedValues.emplace_back(sign * std::stod(std::string(v->text)));
                break;
            case Expr::Kind::Bool: plan.fixedValues.emplace_back(v->number); break;
            case Expr::Kind::Date: plan.fixedValues.emplace_back(v->number); break;
            case Expr::Kind::String:
                // A doubled quote inside the text stands for one, so 'O''Hara' becomes O'Hara and
                // can equal the value read from the data.
                plan.fixedValues.emplace_back(toQString(undoubled(v->text, v->quote)));
                break;
            case Expr::Kind::Null:
                // A listed Null keeps its place in the list as a null value, so the columns after
                // it do not shift.
                plan.fixedValues.emplace_back(QVariant::fromValue(nullptr));
                break;
            default: fail(code::Transform, "Atteso un valore costante", v->pos);
            }
        }
    }
    t.plan = std::move(plan);
    return t;
}

}  // namespace ordivo::db::internal::sql
