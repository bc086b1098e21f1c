// SELECT: FROM with joins and outside files, result names as Jet gives them, TOP, UNION.
#include "platform/db/internal/sql/SqlWriter.h"

#include "platform/db/Error.h"

#include "platform/db/internal/sql/PgNames.h"
#include "platform/db/internal/sql/SqlError.h"

#include <QHash>

#include <cstdlib>

namespace ordivo::db::internal::sql {

namespace {

// The file named in 'IN' or '[…].T': a path, or a connect string such as ";DATABASE=path".
std::string_view fileOf(std::string_view written, bool& foreign) {
    // The result is a view into written, so that text must outlive it. Without a ';' the whole
    // text is the path.
    foreign = false;
    const std::size_t semi = written.find(';');
    if (semi == std::string_view::npos) return written;
    const std::string_view kind = written.substr(0, semi);
    // The part before the first ';' names the kind of source: empty or "MS Access" means a Jet
    // file, and anything else sets foreign, which schemaFor turns into an error.
    foreign = !kind.empty() && !equalsNoCase(kind, "MS Access");
    std::string_view rest = written.substr(semi + 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string_view part = rest.substr(0, end);
        // "DATABASE=" is 9 characters long, so a part must be longer to hold a path. Other parts
        // are stepped over: in ";MODE=x;DATABASE=a.mdb" the second part gives "a.mdb".
        if (part.size() > 9 && equalsNoCase(part.substr(0, 9), "DATABASE=")) return part.substr(9);
        if (end == std::string_view::npos) break;
        rest = rest.substr(end + 1);
    }
    // With no path in the connect string the result is empty, and schemaFor refuses it.
    return {};
}

// Every "ORDER BY 2" must name an item whose expression is at hand (not one inside a '*').
// Whether two plain field items of the list end in the same name (aliases count as names).
bool nameRepeats(const SelectCore& c, std::string_view name) {
    // The asking item is itself in the list, so one match is normal and only a second makes a
    // repeat: "A.ID, B.ID" counts 2 for "ID". An alias hides the field's own name, so "A.ID AS X,
    // B.ID" counts 1.
    int n = 0;
    for (const SelectItem& item : c.items) {
        const std::string_view own = !item.alias.empty()                     ? item.alias
                                     : item.expr->kind == Expr::Kind::Column ? item.expr->text
                                                                             : std::string_view{};
        n += equalsNoCase(own, name);
    }
    return n > 1;
}

// An empty string in items marks a position that came from a '*'. If '*' stands for three fields
// and X follows, items holds three empty strings and X: "ORDER BY 4" is known, "ORDER BY 2" is
// not.
bool ordinalsKnown(const std::vector<OrderItem>& order, const std::vector<std::string>& items) {
    for (const OrderItem& o : order) {
        if (o.expr->kind != Expr::Kind::Number) continue;
        // The text is a view with no terminating zero of its own, so it is copied before atoi
        // reads it.
        const int n = std::atoi(std::string(o.expr->text).c_str());
        if (n < 1 || static_cast<std::size_t>(n) > items.size() ||
            items[static_cast<std::size_t>(n) - 1].empty())
            return false;
    }
    return true;
}

}  // namespace

// An expression read once per row of the table: no aggregate folds rows, no sub-select reads
// another table's rows.
bool perRow(const Expr& e) {
    // Sub-selects are refused whatever they read, even when they would give one value per row.
    if (e.sub || e.kind == Expr::Kind::Scalar || e.kind == Expr::Kind::InSelect ||
        e.kind == Expr::Kind::Exists)
        return false;
    if (e.kind == Expr::Kind::Call && findAggregate(e.text)) return false;
    // One argument that folds rows spoils the whole expression, so the arguments are searched to
    // any depth. Null arguments are skipped.
    for (const ExprPtr& a : e.args)
        if (a && !perRow(*a)) return false;
    return true;
}

// Puts the row identity in front of the list of an already written SELECT, so that each result row
// can be traced to one table row. An empty string means the query does not qualify. sql must be
// the text written for s; the checks read the tree and only the insertion touches the text.
std::string SqlWriter::rowidSelect(const Select& s, const std::string& sql) {
    if (s.cores.size() != 1) return {};
    const SelectCore& c = s.cores.front();
    // DISTINCT, grouping or a join breaks the tie between one result row and one row of one table.
    // With DISTINCT, the added identity would also make every row different.
    if (c.quantifier == SelectCore::Quantifier::Distinct || !c.groupBy.empty() || c.having ||
        c.from.size() != 1 || !c.intoTable.empty())
        return {};
    const TableRef& t = *c.from.front();
    if (t.kind != TableRef::Kind::Table || !t.file.empty()) return {};
    for (const SelectItem& item : c.items)
        if (!perRow(*item.expr)) return {};
    for (const OrderItem& o : s.orderBy)  // "ORDER BY 2" would count the rowid
        if (o.expr->kind == Expr::Kind::Number || !perRow(*o.expr)) return {};
    // Like other lookups in the main file, this one is counted, and a missing name is remembered
    // in m_notHere.
    const auto info = lookupTable(t.name);
    if (!info) return {};
    const QString rowidName = toQString(rowid());
    for (const ColumnInfo& col : info->columns)  // such a field would hide the rowid
        if (col.name.compare(rowidName, Qt::CaseInsensitive) == 0) return {};
    constexpr std::string_view kSelect = "SELECT ";
    // The new column goes right after this prefix, so text that starts otherwise is left alone.
    if (sql.compare(0, kSelect.size(), kSelect) != 0) return {};
    std::string out(kSelect);
    // The identity is qualified by the name the table goes by in this query: once a table has an
    // alias, its own name can no longer qualify a column.
    ident(out, t.alias.empty() ? t.name : t.alias);
    out += '.';
    out += rowid();
    out += ", ";
    out += sql.substr(kSelect.size());
    return out;
}

// Turns each doubled quote into a single one: with quote ' the text a''b becomes a'b. A zero quote
// copies the text unchanged.
std::string undoubled(std::string_view text, char quote) {
    std::string s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        s += text[i];
        // The first of the pair is already copied, so only the second is skipped. Four quotes in a
        // row therefore give two.
        if (quote && text[i] == quote && i + 1 < text.size() && text[i + 1] == quote) ++i;
    }
    return s;
}

void SqlWriter::fail(int number, std::string_view what, std::size_t pos) const {
    throwSyntax(number, what, m_text, pos);
}

std::optional<TableInfo> SqlWriter::lookupTable(std::string_view name) {
    // Every call counts, whether or not the table is found. Lookups in outside files go past this
    // method and change neither the count nor m_notHere.
    ++m_mainLookups;
    auto info = m_lookup.table(QStringLiteral("main"), toQString(name));
    if (!info) m_notHere.emplace_back(name);
    return info;
}

void SqlWriter::refuseTablesNotHere() const {
    // SQLite also searches attached files for an unqualified name, so a table missing from the
    // main file could silently be read from an outside one. Without attachments that cannot
    // happen, and on PostgreSQL nothing is checked here.
    if (pg() || m_attachments.empty() || m_notHere.empty()) return;
    throw Error(err::NoSuchTable, QString("Impossibile trovare la tabella o la query di input "
                                          "'%1'.").arg(toQString(m_notHere.front())));
}

// Empty when the table belongs to the main file: no file was written, or the one written is the
// local file itself. Callers test for empty to choose between the two cases.
std::string_view SqlWriter::outsideFile(std::string_view file, char quote) const {
    if (m_localFile.empty() || file.empty()) return file;
    bool foreign = false;
    const std::string raw = undoubled(file, quote);
    // The result is the text as written, quotes still doubled. A view of raw would dangle after
    // the return, and schemaFor removes the doubling itself.
    return fileOf(raw, foreign) == m_localFile ? std::string_view() : file;
}

// The schema alias of an outside file, attaching it on first use.
std::string SqlWriter::schemaFor(std::string_view written, char quote, std::size_t pos) {
    bool foreign = false;
    const std::string raw = undoubled(written, quote);
    const std::string_view file = fileOf(raw, foreign);
    if (foreign || file.empty()) fail(3170, "Impossibile trovare il driver ISAM installabile", pos);
    const QString path = toQString(file);
    // One path gets one alias however often it is written. The paths are compared exactly, case
    // included.
    for (const Attachment& a : m_attachments)
        if (a.file == path) return a.alias.toStdString();
    Attachment a;
    a.file = path;
    a.alias = m_lookup.outsideAlias(path);
    // The number is the place in the list, not a count of generated names: if the first file got
    // its alias from the lookup, the second still becomes jet_ext2.
    if (a.alias.isEmpty()) a.alias = QStringLiteral("jet_ext%1").arg(m_attachments.size() + 1);
    // Growing the vector can move its elements, so a pointer from attachmentOf must not be kept
    // across a call to this method.
    m_attachments.push_back(a);
    return a.alias.toStdString();
}

std::string SqlWriter::tableName(std::string_view name, std::string_view written, char quote,
                                 std::size_t pos) {
    // Main-file tables get just their name. An outside table is attached and noted before its name
    // is written, so the attachment list covers each file the text refers to.
    const std::string_view file = outsideFile(written, quote);
    std::string out;
    if (!file.empty()) {
        const std::string alias = schemaFor(file, quote, pos);
        noteTable(alias, name);
        if (pg()) {  // the runner brings the outside table in as a temporary one
            appendQuoted(out,
                         pgAttachedTable(toQString(alias), toQString(name)).toStdString());
            return out;
        }
        // With attached files the alias is a schema, so the table is written as alias.name.
        appendQuoted(out, alias);
        out += '.';
    }
    ident(out, name);
    return out;
}

void SqlWriter::noteTable(std::string_view alias, std::string_view name) {
    const QString table = toQString(name);
    for (Attachment& a : m_attachments) {
        if (a.alias.toStdString() != alias) continue;
        // Names are kept once, without regard to case, in the spelling seen first. An alias that
        // matches no attachment changes nothing.
        for (const QString& known : a.tables)
            if (known.compare(table, Qt::CaseInsensitive) == 0) return;
        a.tables.push_back(table);
    }
}

namespace {

// The pointer holds only until the vector next grows; callers get the alias first and use the
// result at once.
Attachment* attachmentOf(std::vector<Attachment>& all, const std::string& alias) {
    for (Attachment& a : all)
        if (a.alias.toStdString() == alias) return &a;
    return nullptr;
}

}  // namespace

void SqlWriter::noteChanged(std::string_view name, std::string_view written, char quote,
                            std::size_t pos) {
    const std::string_view file = outsideFile(written, quote);
    if (file.empty()) return;
    // There is room for one name per attachment, so a later call for the same file replaces the
    // earlier one.
    if (Attachment* a = attachmentOf(m_attachments, schemaFor(file, quote, pos)))
        a->changed = toQString(name);
}

// Keeps the tables read from an outside file apart from the list noteTable fills. Main-file tables
// are not recorded, and a table read twice is listed once.
void SqlWriter::noteRead(std::string_view name, std::string_view written, char quote,
                         std::size_t pos) {
    const std::string_view file = outsideFile(written, quote);
    if (file.empty()) return;
    Attachment* a = attachmentOf(m_attachments, schemaFor(file, quote, pos));
    if (!a) return;
    const QString table = toQString(name);
    for (const QString& known : a->read)
        if (known.compare(table, Qt::CaseInsensitive) == 0) return;
    a->read.push_back(table);
}

std::optional<TableInfo> SqlWriter::tableInfo(std::string_view name, std::string_view written,
                                              char quote, std::size_t pos) {
    const std::string_view file = outsideFile(written, quote);
    if (file.empty()) return lookupTable(name);
    bool foreign = false;
    const std::string raw = undoubled(file, quote);
    // Asking for the columns alone is enough to attach the file and list the table.
    noteTable(schemaFor(file, quote, pos), name);
    return m_lookup.table(toQString(fileOf(raw, foreign)), toQString(name));
}

// Writes one FROM entry and adds its tables to scope from left to right. Names in the select list,
// the conditions and the sort keys are resolved against that scope, so this must run before any of
// them is written.
void SqlWriter::from(std::string& out, const TableRef& t, Scope& scope) {
    switch (t.kind) {
    case TableRef::Kind::Table: {
        out += tableName(t.name, t.file, t.fileQuote, t.pos);
        if (!t.alias.empty()) {
            out += " AS ";
            ident(out, t.alias);
        } else if (pg() && !t.file.empty()) {  // its columns are qualified by the Jet name
            out += " AS ";
            ident(out, t.name);
        }
        noteRead(t.name, t.file, t.fileQuote, t.pos);
        ScopeTable st;
        // An alias replaces the table name for qualifying columns, as it does in the written SQL.
        st.alias = t.alias.empty() ? t.name : t.alias;
        st.info = tableInfo(t.name, t.file, t.fileQuote, t.pos);
        scope.tables.push_back(std::move(st));
        return;
    }
    case TableRef::Kind::Derived: {
        ScopeTable st;
        st.alias = t.alias;
        if (st.alias.empty() && pg())  // the server wants a name for every derived table
            st.alias = m_names.emplace_back("jet_d" + std::to_string(m_names.size() + 1));
        out += '(';
        // The sub-select gets the parent of this scope, not the scope itself: a derived table
        // cannot see the tables beside it in the same FROM, only those of an enclosing query.
        st.derived = select(out, *t.sub, scope.parent);
        out += ')';
        if (!st.alias.empty()) {
            out += " AS ";
            ident(out, st.alias);
        }
        scope.tables.push_back(std::move(st));
        return;
    }
    case TableRef::Kind::Join: {
        from(out, *t.left, scope);
        out += t.join == TableRef::JoinType::Inner  ? " INNER JOIN "
               : t.join == TableRef::JoinType::Left ? " LEFT JOIN "
                                                    : " RIGHT JOIN ";
        // Joins group to the left by themselves. A join on the right needs parentheses, or A JOIN
        // (B JOIN C) would be read as (A JOIN B) JOIN C and the ON conditions would no longer fit.
        const bool nested = t.right->kind == TableRef::Kind::Join;
        if (nested) out += '(';
        from(out, *t.right, scope);
        if (nested) out += ')';
        out += " ON ";
        // Both sides are in scope by now, so the condition can name tables from either.
        expr(out, *t.on, Context::Condition, scope);
        return;
    }
    }
}

std::vector<ResultInfo> SqlWriter::select(std::string& out, const Select& s, const Scope* parent) {
    const bool compound = s.cores.size() > 1;
    // out may already hold the text of an outer query; start marks where this one begins.
    const std::size_t start = out.size();
    std::vector<ResultInfo> result;
    Scope firstScope;
    firstScope.parent = parent;
    CoreText firstText;
    for (std::size_t i = 0; i < s.cores.size(); ++i) {
        if (i) out += s.unionAll[i - 1] ? " UNION ALL " : " UNION ";
        Scope scope;
        scope.parent = parent;
        auto cols = selectCore(out, s.cores[i], scope, i == 0 ? &firstText : nullptr);
        if (i == 0) {
            result = std::move(cols);
            firstScope = std::move(scope);
        }
    }
    // Taken before ORDER BY and the limit are added: the percentage forms count the rows of this
    // text.
    const std::string body = out.substr(start);
    if (!s.orderBy.empty()) {
        // "ORDER BY 2" sorts by that item, so computed text sorts without regard to case too
        orderBy(out, s.orderBy, compound ? Scope{} : firstScope, compound,
                compound ? nullptr : &firstText.items);
    }
    // TOP is read from the first SELECT only, and in a UNION it limits the combined rows.
    const SelectCore& first = s.cores.front();
    if (first.top.empty()) return result;
    if (pg()) {
        topPg(out, s, body);
        return result;
    }
    out += " LIMIT ";
    if (first.topPercent) {
        // Jet rounds the share up: any fraction of a row is a whole row
        out += "(SELECT CAST(x AS INTEGER) + (x > CAST(x AS INTEGER)) FROM (SELECT count(*) * ";
        // Dividing by 100.0 keeps the fraction. With 7 rows, TOP 10 PERCENT gives x = 0.7, and 0 +
        // 1 is 1 row; with 20 rows x is 2.0, and 2 + 0 is 2.
        out += first.top;
        out += " / 100.0 AS x FROM (" + body + ")))";
    } else if (!s.orderBy.empty() && !compound && !parent &&
               first.quantifier != SelectCore::Quantifier::Distinct &&
               ordinalsKnown(s.orderBy, firstText.items)) {
        // Jet's TOP n keeps the rows tied with the n-th on the sort keys: count them by rank.
        std::string keys;
        // Positions must be replaced by their expressions here, because a number inside OVER
        // (ORDER BY …) is a constant and would tie all rows. That is why ordinalsKnown is asked
        // first.
        orderBy(keys, s.orderBy, firstScope, false, &firstText.items);
        // substr(1) drops the space in front of ORDER BY. For TOP 2 over the keys 10, 20, 20, 30
        // the ranks are 1, 2, 2, 4; three of them are at most 2, so the limit becomes 3. The tail
        // repeats FROM to HAVING, so the same rows are ranked.
        out += "(SELECT count(*) FROM (SELECT rank() OVER (" + keys.substr(1) + ") AS jet_rank" +
               firstText.tail + ") WHERE jet_rank <= " + std::string(first.top) + ")";
    } else {
        out += first.top;
    }
    return result;
}

// The server counts ties itself; a share is rounded up as Jet does.
void SqlWriter::topPg(std::string& out, const Select& s, const std::string& body) {
    const SelectCore& first = s.cores.front();
    if (first.topPercent) {
        // ceil does the rounding: 10 percent of 7 rows is 0.7 and becomes 1. Tied rows are not
        // added to a share.
        out += " LIMIT (SELECT CAST(ceil(count(*) * " + std::string(first.top) +
               " / 100.0) AS bigint) FROM (" + body + ") AS \"jet_all\")";
    } else if (!s.orderBy.empty()) {
        // WITH TIES is accepted only together with ORDER BY, hence the plain LIMIT when there is
        // none.
        out += " FETCH FIRST " + std::string(first.top) + " ROWS WITH TIES";
    } else {
        out += " LIMIT " + std::string(first.top);
    }
}

std::vector<ResultInfo> SqlWriter::selectCore(std::string& out, const SelectCore& c, Scope& scope,
                                              CoreText* text) {
    // FROM is built aside, ahead of the select list it follows in the text, because writing it
    // fills the scope that the list needs.
    std::string fromSql;
    for (std::size_t i = 0; i < c.from.size(); ++i) {
        if (i) fromSql += ", ";
        from(fromSql, *c.from[i], scope);
    }
    out += "SELECT ";
    if (c.quantifier == SelectCore::Quantifier::Distinct) out += "DISTINCT ";
    auto result = items(out, c, scope, text ? &text->items : nullptr);
    // From here to the end of HAVING is the tail that select() reuses for ranking; the select list
    // stays out of it.
    const std::size_t tailStart = out.size();
    if (!fromSql.empty()) {
        out += " FROM ";
        out += fromSql;
    }
    if (c.where) {
        out += " WHERE ";
        expr(out, *c.where, Context::Condition, scope);
    }
    if (!c.groupBy.empty()) {
        out += " GROUP BY ";
        for (std::size_t i = 0; i < c.groupBy.size(); ++i) {
            if (i) out += ", ";
            const ValueType t = expr(out, *c.groupBy[i], Context::Value, scope);
            // Group keys take the same step as sort keys and computed items, so that text is
            // compared alike in all three.
            collateIfText(out, *c.groupBy[i], t);
        }
    }
    if (c.having) {
        out += " HAVING ";
        expr(out, *c.having, Context::Condition, scope);
    }
    if (text) text->tail = out.substr(tailStart);
    return result;
}

std::vector<ResultInfo> SqlWriter::items(std::string& out, const SelectCore& c, const Scope& scope,
                                         std::vector<std::string>* itemSql) {
    std::vector<ResultInfo> result;
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        if (i) out += ", ";
        const SelectItem& item = c.items[i];
        if (item.expr->kind == Expr::Kind::Star) {
            const std::size_t before = result.size();
            star(out, *item.expr, scope, result);
            if (itemSql && result.size() == before) {
                // An unknown number of columns shifts all later positions, so the list is emptied
                // and no longer filled. ordinalsKnown then answers no for every position.
                itemSql->clear();  // columns not known: positions can no longer be told apart
                itemSql = nullptr;
            }
            // Keeps itemSql as long as result: the fields of a known '*' get empty strings, and
            // the next item lands at its true position.
            if (itemSql) itemSql->resize(result.size());
            continue;
        }
        ResultInfo info;
        const std::size_t itemStart = out.size();
        info.type = expr(out, *item.expr, Context::Value, scope);
        if (itemSql) {
            // The copy is taken before any AS is added, since it has to stand as an expression in
            // ORDER BY. It gets its own collation step, which a plain field in the select list
            // does not.
            itemSql->push_back(out.substr(itemStart));
            collateIfText(itemSql->back(), *item.expr, info.type);
        }
        if (item.expr->kind == Expr::Kind::Column) {
            const Resolved r = resolve(*item.expr, scope);
            info.column = r.column;
            // A resolved field is named in the table's own spelling, an unresolved one as the
            // query wrote it.
            info.name = r.column ? r.column->name : toQString(item.expr->text);
            // two fields of one name ("A.ID, B.ID") are told apart as Jet does: "A.ID", "B.ID"
            if (item.alias.empty() && !item.expr->qualifier.empty() &&
                nameRepeats(c, item.expr->text)) {
                info.name = toQString(item.expr->qualifier) + '.' + info.name;
                out += " AS ";
                ident(out, info.name.toStdString());
            }
        } else {
            // computed text keeps comparing without regard to case where it is read again
            // (derived table, IN list, UNION, DISTINCT)
            collateIfText(out, *item.expr, info.type);
            if (item.alias.empty())
                info.name = QStringLiteral("Expr%1").arg(m_exprCounter++);  // Jet's name
        }
        // A written alias wins over any name chosen above.
        if (!item.alias.empty()) info.name = toQString(item.alias);
        if (!item.alias.empty() || item.expr->kind != Expr::Kind::Column) {
            out += " AS ";
            ident(out, info.name.toStdString());
        }
        result.push_back(std::move(info));
    }
    return result;
}

// "*" stays "*" when every table is known and no name repeats; otherwise, as Jet does, a name
// found in two tables is given as "TABLE.FIELD".
void SqlWriter::star(std::string& out, const Expr& e, const Scope& scope,
                     std::vector<ResultInfo>& result) {
    std::vector<const ScopeTable*> tables;
    bool known = true;
    for (const ScopeTable& t : scope.tables) {
        if (!e.qualifier.empty() && !equalsNoCase(e.qualifier, t.alias)) continue;
        tables.push_back(&t);
        // A derived table with no column list counts as unknown, just like a table without info.
        // One such table makes the whole '*' unknown.
        known = known && (t.info || !t.derived.empty());
    }
    if (!e.qualifier.empty() && tables.empty())
        fail(code::Expression, "Tabella '" + std::string(e.qualifier) + "' sconosciuta", e.pos);
    // cols and owners run in parallel: owners[i] is the table that cols[i] came from, needed to
    // qualify it below.
    std::vector<ResultInfo> cols;
    std::vector<const ScopeTable*> owners;
    for (const ScopeTable* t : tables) {
        if (t->info) {
            for (const ColumnInfo& c : t->info->columns) {
                cols.push_back({c.name, valueTypeOf(c.type), c});
                owners.push_back(t);
            }
        } else {
            for (const ResultInfo& r : t->derived) {
                cols.push_back(r);
                owners.push_back(t);
            }
        }
    }
    // Each name of the scope counted once, without case: a wide table would otherwise compare
    // every column with every other.
    QHash<QString, int> uses;
    // The whole scope is counted, not just the tables this '*' covers: with ID in both A and B,
    // "A.*" alone already gives "A.ID".
    for (const ScopeTable& t : scope.tables) {
        if (t.info) {
            for (const ColumnInfo& c : t.info->columns) ++uses[c.name.toCaseFolded()];
        } else {
            for (const ResultInfo& r : t.derived) ++uses[r.name.toCaseFolded()];
        }
    }
    auto repeated = [&](const QString& name) { return uses.value(name.toCaseFolded()) > 1; };
    bool anyRepeat = false;
    for (const ResultInfo& c : cols) anyRepeat = anyRepeat || repeated(c.name);
    // On the server "*" would also bring the hidden row identity: known columns are named.
    if (!known || (!anyRepeat && !pg())) {
        if (!e.qualifier.empty()) {
            ident(out, e.qualifier);
            out += '.';
        }
        out += '*';
        // When columns are unknown nothing is added to result, and items() takes that as the sign
        // that positions are lost.
        if (known) result.insert(result.end(), cols.begin(), cols.end());
        return;
    }
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (i) out += ", ";
        ident(out, owners[i]->alias);
        out += '.';
        const std::string name = cols[i].name.toStdString();
        ident(out, name);
        // The field is read under its plain name and renamed in the result: ID of table A is
        // written as A's ID with the alias "A.ID".
        if (repeated(cols[i].name)) {
            cols[i].name = toQString(owners[i]->alias) + '.' + cols[i].name;
            out += " AS ";
            ident(out, cols[i].name.toStdString());
        }
        result.push_back(cols[i]);
    }
}

void SqlWriter::orderBy(std::string& out, const std::vector<OrderItem>& items, const Scope& scope,
                        bool compound, const std::vector<std::string>* ordinals) {
    out += " ORDER BY ";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        const Expr& e = *items[i].expr;
        // Zero means the key is not a position, as does any number below 1.
        const int ordinal =
            e.kind == Expr::Kind::Number ? std::atoi(std::string(e.text).c_str()) : 0;
        // For a UNION no ordinals are passed, and positions inside a '*' are empty; in both cases
        // the number goes out through expr like any other key.
        if (ordinals && ordinal >= 1 && static_cast<std::size_t>(ordinal) <= ordinals->size() &&
            !(*ordinals)[static_cast<std::size_t>(ordinal) - 1].empty()) {
            out +=
                (*ordinals)[static_cast<std::size_t>(ordinal) - 1];  // a position means that item
        } else if (compound && e.kind == Expr::Kind::Column) {
            ident(out, e.text);  // a UNION is sorted by its result names
        } else {
            const ValueType t = expr(out, e, Context::Value, scope);
            collateIfText(out, e, t);
        }
        if (items[i].descending) out += " DESC";
        // PostgreSQL's own default is the reverse: nulls last when ascending, first when
        // descending.
        if (pg()) out += items[i].descending ? " NULLS LAST" : " NULLS FIRST";  // as Jet sorts
    }
}

std::string SqlWriter::sortList(const std::vector<OrderItem>& items, const Scope& scope) {
    std::string out;
    orderBy(out, items, scope, false);
    // " ORDER BY " is exactly 10 characters, counting both outer spaces; a change to that text in
    // orderBy must be matched here. Without ordinals, a number in the list is not replaced by an
    // item.
    return out.substr(10);  // without " ORDER BY "
}

}  // namespace ordivo::db::internal::sql
