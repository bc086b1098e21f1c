// Jet grammar: VB operator precedence, Jet's FROM forms (nested joins, IN 'file', [file].T), DDL.
#include "platform/db/internal/sql/Parser.h"

#include "platform/db/internal/sql/DateLiteral.h"
#include "platform/db/internal/sql/SqlError.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ordivo::db::internal::sql {

namespace {

using namespace std::string_view_literals;

// Turns Jet SQL text into statement, query and expression trees by recursive descent over two
// tokens, the current one in m_tok and the next in m_peek. statement() picks a branch by the
// leading keyword, and the clause methods consume tokens from left to right until one they don't
// know, which they leave for their caller. Expressions descend from expr() through one method per
// precedence level to primary(), which starts again at expr() for brackets. Clause methods store
// in m_exprError the number that a bad expression should raise, so it must be set before expr()
// runs. Depth guards limit the recursion while parsing, and the heights stored in nodes limit the
// finished tree.
constexpr std::array kReserved{
    "ALL"sv,      "AND"sv,         "AS"sv,    "ASC"sv,    "BETWEEN"sv, "BY"sv,   "DESC"sv,
    "DISTINCT"sv, "DISTINCTROW"sv, "EQV"sv,   "EXISTS"sv, "FROM"sv,    "FULL"sv, "GROUP"sv,
    "HAVING"sv,   "IMP"sv,         "IN"sv,    "INNER"sv,  "INTO"sv,    "IS"sv,   "JOIN"sv,
    "LEFT"sv,     "LIKE"sv,        "MOD"sv,   "NOT"sv,    "ON"sv,      "OR"sv,   "ORDER"sv,
    "OUTER"sv,    "PIVOT"sv,       "RIGHT"sv, "SELECT"sv, "SET"sv,     "TOP"sv,  "UNION"sv,
    "VALUES"sv,   "WHERE"sv,       "XOR"sv,   "WITH"sv};

}  // namespace

// Bytes that differ match only if they are the same ASCII letter in two cases. Setting bit 0x20
// folds 'A' (0x41) onto 'a' (0x61), but it also folds '@' (0x40) onto '`' (0x60), so the folded
// value must also lie between 'a' and 'z'.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i], y = b[i];
        if (x == y) continue;
        // ASCII only: keywords and the names compared here are never accented
        if ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z') return false;
    }
    return true;
}

// Reserved words end an alias search, so adding a word to the table also stops it from being an
// alias without AS or a bare column name.
bool isReserved(std::string_view word) {
    // The bounds are the shortest and longest entries of the table, BY with 2 letters and
    // DISTINCTROW with 11. They must be widened if a word outside that range is added, or it would
    // never match.
    if (word.size() < 2 || word.size() > 11) return false;
    for (std::string_view r : kReserved)
        if (equalsNoCase(word, r)) return true;
    return false;
}

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The parser keeps a view of the text, both for the tokenizer and for error reports, so the
// caller's buffer must outlive it. Expression errors start out with the general number, which
// criterion() and sortList() rely on because they set none themselves.
Parser::Parser(std::string_view text)
    : m_text(text), m_tokens(text), m_exprError(code::Expression) {
    m_tok = m_tokens.next();
    // The tokenizer is not asked for more once it has delivered End, so for empty text both tokens
    // are End.
    m_peek = m_tok.kind == TokenKind::End ? m_tok : m_tokens.next();
}

// Once End is reached it stays in both tokens, so calling this again at the end of the text is
// harmless and loops that look for a keyword simply stop.
void Parser::advance() {
    m_tok = m_peek;
    if (m_peek.kind != TokenKind::End) m_peek = m_tokens.next();
}

// Only a Word token can be a keyword. A bracketed [FROM] fails this test and can therefore serve
// as an ordinary name.
bool Parser::isWordAt(const Token& t, std::string_view word) const {
    return t.kind == TokenKind::Word && equalsNoCase(t.text, word);
}
bool Parser::isWord(std::string_view word) const { return isWordAt(m_tok, word); }
bool Parser::isSymbol(std::string_view s) const {
    return m_tok.kind == TokenKind::Symbol && m_tok.text == s;
}
// Consumes the token only on a match. Callers that ignore the result use this to skip an optional
// word, as with ALL, ASC or COLUMN.
bool Parser::acceptWord(std::string_view word) {
    if (!isWord(word)) return false;
    advance();
    return true;
}
bool Parser::acceptSymbol(std::string_view s) {
    if (!isSymbol(s)) return false;
    advance();
    return true;
}
void Parser::expectWord(std::string_view word, int number) {
    if (!acceptWord(word)) fail(number, std::string("Atteso ") + std::string(word));
}
void Parser::expectSymbol(std::string_view s, int number) {
    if (!acceptSymbol(s)) fail(number, std::string("Atteso '") + std::string(s) + "'");
}
// Reports the position of the current token, so a check has to come before advance() if the error
// is to point at the offending token.
void Parser::fail(int number, std::string_view what) const {
    throwSyntax(number, what, m_text, m_tok.pos);
}
// Allows one closing semicolon, then demands the end of the text. Without this check a second
// statement or stray words after a valid one would be silently ignored.
void Parser::expectEnd(int number) {
    acceptSymbol(";");
    if (m_tok.kind != TokenKind::End) fail(number, "Caratteri dopo la fine dell'istruzione SQL");
}

// Used where a name is optional, mainly for aliases without AS. In "FROM Orders WHERE" the word
// WHERE is reserved and so does not become the alias of Orders.
bool Parser::isName() const {
    return m_tok.kind == TokenKind::Bracketed ||
           (m_tok.kind == TokenKind::Word && !isReserved(m_tok.text));
}

// Used where the grammar demands a name, so reserved words are accepted too: "x AS Left" is valid
// although "x Left" is not.
std::string_view Parser::name(int number) {
    if (m_tok.kind != TokenKind::Bracketed && m_tok.kind != TokenKind::Word)
        fail(number, "Atteso un nome");
    const std::string_view n = m_tok.text;
    advance();
    return n;
}

// Also hands back the quote character of the string, which the tree keeps beside the file name.
std::string_view Parser::fileString(char* quote) {
    if (m_tok.kind != TokenKind::String) fail(m_exprError, "Atteso il nome del file");
    *quote = m_tok.quote;
    const std::string_view f = m_tok.text;
    advance();
    return f;
}

// ---------------------------------------------------------------- statements

Statement Parser::statement() {
    Statement st;
    // An opening bracket can only start a bracketed SELECT at this point, such as the first arm of
    // a union.
    if (isWord("SELECT") || isSymbol("(")) {
        st.select = select();
        // The first core decides between a plain query and one that creates a table, since INTO is
        // stored there. select() returns with at least one core or throws, so front() is valid.
        st.kind = st.select->cores.front().intoTable.empty() ? StatementKind::Select
                                                             : StatementKind::SelectInto;
        expectEnd(code::Expression);
    } else if (isWord("INSERT")) {
        st.kind = StatementKind::Insert;
        st.insert = insert();
    } else if (isWord("UPDATE")) {
        st.kind = StatementKind::Update;
        st.update = update();
    } else if (isWord("DELETE")) {
        st.kind = StatementKind::Delete;
        st.del = del();
    } else if (isWord("TRANSFORM")) {
        st.kind = StatementKind::Transform;
        st.transform = transform();
    } else if (isWord("CREATE")) {
        advance();
        if (acceptWord("TABLE")) {
            st.kind = StatementKind::CreateTable;
            st.ddl = createTable();
        } else {
            // TABLE has already been ruled out, so after UNIQUE only INDEX is accepted and CREATE
            // UNIQUE TABLE raises an error.
            const bool unique = acceptWord("UNIQUE");
            if (!isWord("INDEX"))
                fail(code::CreateTable, "Errore di sintassi nell'istruzione CREATE");
            advance();
            st.kind = StatementKind::CreateIndex;
            st.ddl = createIndex(unique);
        }
    } else if (isWord("ALTER")) {
        advance();
        expectWord("TABLE", code::AlterTable);
        st.kind = StatementKind::AlterTable;
        st.ddl = alterTable();
    } else if (isWord("DROP")) {
        advance();
        if (acceptWord("TABLE")) {
            st.kind = StatementKind::DropTable;
            st.ddl = DropTablePlan{toQString(name(code::DropStatement))};
        } else if (acceptWord("INDEX")) {
            DropIndexPlan p;
            p.index = toQString(name(code::DropStatement));
            expectWord("ON", code::DropStatement);
            p.table = toQString(name(code::DropStatement));
            st.kind = StatementKind::DropIndex;
            st.ddl = p;
        } else {
            fail(code::DropStatement, "Errore di sintassi nell'istruzione DROP");
        }
        // The DROP forms share this end check. The other data and DDL methods make their own, with
        // the number that belongs to their statement.
        expectEnd(code::DropStatement);
    } else {
        fail(code::Statement,
             "Istruzione SQL non valida: prevista DELETE, INSERT, PROCEDURE, SELECT o UPDATE");
    }
    return st;
}

ExprPtr Parser::criterion() {
    ExprPtr e = expr();
    expectEnd(code::Expression);
    return e;
}

std::vector<OrderItem> Parser::sortList() {
    auto items = orderList();
    expectEnd(code::OrderBy);
    return items;
}

// ---------------------------------------------------------------- SELECT

SelectPtr Parser::select() {
    const Depth guard(*this);
    auto s = std::make_unique<Select>();
    for (;;) {
        if (acceptSymbol("(")) {  // (SELECT …) UNION (SELECT …)
            auto inner = select();
            expectSymbol(")", code::Expression);
            // Bracketed arms are flattened into one list, where unionAll[i] joins cores[i] to
            // cores[i + 1]. For "A UNION ALL (B UNION C)" the outer flag is stored first, then the
            // inner one, giving cores A, B, C and flags true, false.
            for (auto& c : inner->cores) s->cores.push_back(std::move(c));
            for (bool all : inner->unionAll) s->unionAll.push_back(all);
        } else {
            expectWord("SELECT", code::Statement);
            s->cores.push_back(selectCore());
        }
        if (!acceptWord("UNION")) break;
        s->unionAll.push_back(acceptWord("ALL"));
    }
    // ORDER BY is read after the last arm and belongs to the whole union. Both words are checked
    // before either is consumed.
    if (isWord("ORDER") && isWordAt(m_peek, "BY")) {
        advance();
        advance();
        s->orderBy = orderList();
    }
    // Must come last, when cores and sort keys are complete, because enclosing nodes read the
    // height of this query as soon as it is returned.
    measure(*s);
    return s;
}

SelectCore Parser::selectCore() {
    SelectCore c;
    // The quantifier is optional, and ALL is skipped because it is the default behaviour of a
    // SELECT. DISTINCTROW and DISTINCT are separate tokens, so the order of the two tests doesn't
    // matter.
    if (acceptWord("DISTINCTROW"))
        c.quantifier = SelectCore::Quantifier::DistinctRow;
    else if (acceptWord("DISTINCT"))
        c.quantifier = SelectCore::Quantifier::Distinct;
    else
        acceptWord("ALL");
    if (acceptWord("TOP")) {
        if (m_tok.kind != TokenKind::Number) fail(code::Expression, "Atteso un numero dopo TOP");
        c.top = m_tok.text;
        advance();
        c.topPercent = acceptWord("PERCENT");
    }
    selectItems(c);
    if (acceptWord("INTO")) {
        c.intoTable = name(code::Expression);
        if (acceptWord("IN")) c.intoFile = fileString(&c.intoFileQuote);
    }
    if (acceptWord("FROM")) c.from = fromList();
    // fromList() leaves the FROM number behind. Without this reset a bad WHERE, GROUP BY or HAVING
    // expression would be reported as a FROM error.
    m_exprError = code::Expression;
    if (acceptWord("WHERE")) c.where = expr();
    if (isWord("GROUP")) {
        advance();
        expectWord("BY", code::Expression);
        do c.groupBy.push_back(expr());
        while (acceptSymbol(","));
    }
    if (acceptWord("HAVING")) c.having = expr();
    return c;
}

// A lone * is handled here because primary() doesn't accept it as an operand. The form T.* goes
// through expr() and is built by columnOrCall(). An empty list fails, since at least one item is
// read.
void Parser::selectItems(SelectCore& c) {
    do {
        SelectItem item;
        if (isSymbol("*")) {
            item.expr = make(Expr::Kind::Star, m_tok.pos);
            advance();
        } else {
            item.expr = expr();
        }
        if (acceptWord("AS"))
            item.alias = name(code::Expression);
        else if (isName())
            item.alias = name(code::Expression);
        c.items.push_back(std::move(item));
    } while (acceptSymbol(","));
}

std::vector<OrderItem> Parser::orderList() {
    std::vector<OrderItem> items;
    do {
        OrderItem o;
        o.expr = expr();
        if (acceptWord("DESC"))
            o.descending = true;
        else
            acceptWord("ASC");
        items.push_back(std::move(o));
    } while (acceptSymbol(","));
    return items;
}

std::vector<TableRefPtr> Parser::fromList() {
    // Left in force on return, so callers set their own number again before they parse the next
    // clause.
    m_exprError = code::FromClause;
    std::vector<TableRefPtr> list;
    do list.push_back(tableRef());
    while (acceptSymbol(","));
    return list;
}

// Joins associate to the left: "a JOIN b ON p JOIN c ON q" becomes the join of (a JOIN b) with c.
// The right side is read with tablePrimary(), so a join can stand there only in brackets.
TableRefPtr Parser::tableRef() {
    TableRefPtr left = tablePrimary();
    for (;;) {
        TableRef::JoinType type;
        // The position is taken before the join word is consumed, so the node points at INNER,
        // LEFT, RIGHT or the bare JOIN.
        const std::size_t pos = m_tok.pos;
        if (acceptWord("INNER"))
            type = TableRef::JoinType::Inner;
        else if (acceptWord("LEFT"))
            type = TableRef::JoinType::Left;
        else if (acceptWord("RIGHT"))
            type = TableRef::JoinType::Right;
        else if (isWord("JOIN"))
            type = TableRef::JoinType::Inner;
        else
            break;
        // OUTER is optional noise after LEFT and RIGHT. After INNER it is not skipped, so INNER
        // OUTER JOIN fails on the next line.
        if (type != TableRef::JoinType::Inner) acceptWord("OUTER");
        expectWord("JOIN", code::Join);
        auto j = std::make_unique<TableRef>();
        j->kind = TableRef::Kind::Join;
        j->pos = pos;
        j->join = type;
        j->left = std::move(left);
        j->right = tablePrimary();
        expectWord("ON", code::Join);
        // The ON condition reports errors under the join number, and the previous number comes
        // back afterwards because further tables of the same clause may follow.
        const int outer = m_exprError;
        m_exprError = code::Join;
        j->on = expr();
        m_exprError = outer;
        // The height has to cover both sides and the condition. With a chain of joins it grows at
        // each round, because the previous join becomes the left child of the next.
        j->height = raised(raised(raised(j->height, j->left->height), j->right->height),
                           j->on->height);
        left = std::move(j);
    }
    return left;
}

TableRefPtr Parser::tablePrimary() {
    const Depth guard(*this);
    auto t = std::make_unique<TableRef>();
    t->pos = m_tok.pos;
    if (acceptSymbol("(")) {
        // One word after the bracket tells a derived table from a bracketed join. In the second
        // case the node made above is replaced by the one from tableRef(), with its own position
        // and height.
        if (isWord("SELECT")) {
            t->kind = TableRef::Kind::Derived;
            t->sub = select();
            t->height = raised(t->height, t->sub->height);
            expectSymbol(")", code::FromClause);
        } else {
            t = tableRef();
            expectSymbol(")", code::FromClause);
            return t;  // a parenthesised join takes no alias
        }
    } else {
        tableSource(*t);
    }
    if (acceptWord("AS"))
        t->alias = name(code::FromClause);
    else if (isName())
        t->alias = name(code::FromClause);
    return t;
}

// name, [file].name, [;DATABASE=file].name, name IN 'file', name IN '' [Jet;DATABASE=file]
void Parser::tableSource(TableRef& t) {
    if (m_tok.kind != TokenKind::Word && m_tok.kind != TokenKind::Bracketed)
        fail(code::FromClause, "Errore di sintassi nella clausola FROM");
    // Copied because advance() overwrites m_tok, and only the next token shows whether this was
    // the file or the table.
    const Token first = m_tok;
    advance();
    // For [C:\a.mdb].Orders the first part becomes the file and Orders the name. Without a name
    // after the dot the first part is taken as the table, and the dot is left for the caller to
    // reject.
    if (isSymbol(".") && (m_peek.kind == TokenKind::Word || m_peek.kind == TokenKind::Bracketed)) {
        advance();
        t.file = first.text;
        t.name = m_tok.text;
        advance();
    } else {
        t.name = first.text;
    }
    if (isWord("IN") && m_peek.kind == TokenKind::String) {
        advance();
        t.file = fileString(&t.fileQuote);
        if (m_tok.kind == TokenKind::Bracketed) {  // connect string after an empty file name
            t.file = m_tok.text;
            // The connect string replaces the quoted file name, so the quote character read with
            // that name no longer applies.
            t.fileQuote = 0;
            advance();
        }
    }
}

// ---------------------------------------------------------------- data changes

std::unique_ptr<Insert> Parser::insert() {
    // Skips INSERT, which statement() has tested but not consumed. update(), del() and transform()
    // start in the same way.
    advance();
    m_exprError = code::InsertInto;
    expectWord("INTO", code::InsertInto);
    auto ins = std::make_unique<Insert>();
    ins->table = name(code::InsertInto);
    if (acceptWord("IN")) {
        ins->file = fileString(&ins->fileQuote);
        if (m_tok.kind == TokenKind::Bracketed) {
            ins->file = m_tok.text;
            ins->fileQuote = 0;
            advance();
        }
    }
    if (acceptSymbol("(")) {
        do ins->columns.push_back(name(code::InsertInto));
        while (acceptSymbol(","));
        expectSymbol(")", code::InsertInto);
    }
    // Reads one row of values or a query. The number of values is not compared with the number of
    // columns here.
    if (acceptWord("VALUES")) {
        expectSymbol("(", code::InsertInto);
        do ins->values.push_back(expr());
        while (acceptSymbol(","));
        expectSymbol(")", code::InsertInto);
    } else if (isWord("SELECT") || isSymbol("(")) {
        ins->select = select();
    } else {
        fail(code::InsertInto, "Errore di sintassi nell'istruzione INSERT INTO");
    }
    expectEnd(code::InsertInto);
    return ins;
}

std::unique_ptr<Update> Parser::update() {
    advance();
    m_exprError = code::Update;
    auto u = std::make_unique<Update>();
    u->target = tableRef();
    // Set a second time because tableRef() may have parsed a derived table, whose selectCore()
    // leaves the general expression number in place.
    m_exprError = code::Update;
    expectWord("SET", code::Update);
    do {
        Assignment a;
        // The target is not read with expr(), since that would take "a = 1" whole as a comparison.
        // After the equals sign expr() is right: "SET a = b = 1" assigns the result of b = 1 to a.
        a.column = columnOrCall();
        // columnOrCall() can also return a call or T.*, and neither can be assigned to.
        if (a.column->kind != Expr::Kind::Column) fail(code::Update, "Atteso il nome di un campo");
        expectSymbol("=", code::Update);
        a.value = expr();
        u->set.push_back(std::move(a));
    } while (acceptSymbol(","));
    if (acceptWord("WHERE")) u->where = expr();
    expectEnd(code::Update);
    return u;
}

std::unique_ptr<Delete> Parser::del() {
    advance();
    auto d = std::make_unique<Delete>();
    acceptWord("DISTINCTROW");
    // Three forms lead to FROM: "DELETE * FROM", "DELETE FROM" and "DELETE T.* FROM". Only the
    // last fills the qualifier, naming the table whose rows go when FROM holds a join.
    if (acceptSymbol("*")) {
    } else if (!isWord("FROM")) {
        d->qualifier = name(code::Statement);
        expectSymbol(".", code::Statement);
        expectSymbol("*", code::Statement);
    }
    expectWord("FROM", code::FromClause);
    d->from = fromList();
    m_exprError = code::Expression;
    if (acceptWord("WHERE")) d->where = expr();
    expectEnd(code::Expression);
    return d;
}

std::unique_ptr<Transform> Parser::transform() {
    advance();
    auto t = std::make_unique<Transform>();
    t->aggregate = expr();
    // The outermost node must be the call itself, so Sum(x) passes while Sum(x) * 2 is a Binary
    // node and fails. (Sum(x)) passes too, as brackets leave no node of their own.
    if (t->aggregate->kind != Expr::Kind::Call)
        fail(code::Transform, "Attesa una funzione di aggregazione");
    if (acceptWord("AS")) name(code::Transform);  // the value's name plays no part in the result
    if (!isWord("SELECT")) fail(code::Transform, "Atteso SELECT");
    // The query stops by itself before PIVOT, because that word is reserved and cannot be taken as
    // an alias of the last table.
    t->select = select();
    expectWord("PIVOT", code::Transform);
    t->pivot = concat();  // IN after the pivot lists the columns, it is no test
    if (acceptWord("IN")) {
        expectSymbol("(", code::Transform);
        do t->values.push_back(expr());
        while (acceptSymbol(","));
        expectSymbol(")", code::Transform);
    }
    expectEnd(code::Transform);
    return t;
}

// ---------------------------------------------------------------- expressions

ExprPtr Parser::make(Expr::Kind kind, std::size_t pos, std::string_view text) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->pos = pos;
    e->text = text;
    return e;
}

// The left operand always ends up as args[0] and the right one as args[1]. A height over the limit
// raises the error while the node is being built.
ExprPtr Parser::binary(std::string_view op, std::size_t pos, ExprPtr left, ExprPtr right) {
    auto e = make(Expr::Kind::Binary, pos, op);
    adopt(*e, std::move(left));
    adopt(*e, std::move(right));
    return e;
}

// Every node carries its height, so a long chain (A OR B OR …, built in a loop) and chains
// stacked in brackets, calls and sub-queries are all measured; the writer and the tree's own
// destruction recurse that deep.
int Parser::raised(int height, int childHeight) const {
    return vb::heightOver(height, childHeight, [this] {
        fail(code::TooComplex, "Query troppo complessa");
    });
}

void Parser::adopt(Expr& parent, ExprPtr child) {
    // The child's height has to be read before the pointer is moved on the next line, as the moved
    // pointer is null. adoptSub() keeps the same order.
    parent.height = raised(parent.height, child->height);
    parent.args.push_back(std::move(child));
}

void Parser::adoptSub(Expr& parent, SelectPtr sub) {
    parent.height = raised(parent.height, sub->height);
    parent.sub = std::move(sub);
}

// Brings the tallest part of a query up into one number for the node that will hold it. Arms taken
// from a bracketed union are measured again here, because only their cores were moved and not the
// height of the inner query. WHERE and HAVING may be absent and are then skipped.
void Parser::measure(Select& s) const {
    for (const SelectCore& c : s.cores) {
        for (const SelectItem& item : c.items) s.height = raised(s.height, item.expr->height);
        for (const TableRefPtr& t : c.from) s.height = raised(s.height, t->height);
        for (const ExprPtr& e : c.groupBy) s.height = raised(s.height, e->height);
        for (const Expr* e : {c.where.get(), c.having.get()})
            if (e) s.height = raised(s.height, e->height);
    }
    for (const OrderItem& o : s.orderBy) s.height = raised(s.height, o.expr->height);
}

// Nesting is bounded so that no text, however deep, can exhaust the stack.
Parser::Depth::Depth(Parser& p)
    : vb::NestingGuard(p.m_depth, [&p] { p.fail(code::TooComplex, "Query troppo complessa"); }) {}

// Every bracket, call argument and list element comes back through here, so the guard counts each
// nested level once.
ExprPtr Parser::expr() {
    const Depth guard(*this);
    return binaryLevel(0);
}

// IMP < EQV < XOR < OR < AND, all left-associative
ExprPtr Parser::binaryLevel(int level) {
    static constexpr std::array<std::string_view, 5> kOps{"IMP"sv, "EQV"sv, "XOR"sv, "OR"sv,
                                                          "AND"sv};
    if (level == static_cast<int>(kOps.size())) return notLevel();
    ExprPtr left = binaryLevel(level + 1);
    while (isWord(kOps[static_cast<std::size_t>(level)])) {
        const std::size_t pos = m_tok.pos;
        advance();
        // The operator text comes from the table and not from the source, so the tree holds OR
        // even when the query says "or".
        left = binary(kOps[static_cast<std::size_t>(level)], pos, std::move(left),
                      binaryLevel(level + 1));
    }
    return left;
}

// NOT binds more loosely than comparisons and tighter than AND: "NOT a = b AND c" reads as (NOT (a
// = b)) AND c. Repeated NOTs recurse without passing expr(), which is why they need a guard of
// their own.
ExprPtr Parser::notLevel() {
    if (isWord("NOT")) {
        const Depth guard(*this);
        const std::size_t pos = m_tok.pos;
        advance();
        auto e = make(Expr::Kind::Unary, pos, "NOT");
        adopt(*e, notLevel());
        return e;
    }
    return comparison();
}

// The tests share one level and are applied from left to right, so "a = b = c" becomes (a = b) =
// c. Operands come from concat(), which leaves AND, OR and the comparison signs unread.
ExprPtr Parser::comparison() {
    ExprPtr left = concat();
    for (;;) {
        const std::size_t pos = m_tok.pos;
        if (m_tok.kind == TokenKind::Symbol &&
            (m_tok.text == "=" || m_tok.text == "<>" || m_tok.text == "<" || m_tok.text == ">" ||
             m_tok.text == "<=" || m_tok.text == ">=")) {
            const std::string_view op = m_tok.text;
            advance();
            left = binary(op, pos, std::move(left), concat());
            continue;
        }
        if (acceptWord("IS")) {
            auto e = make(Expr::Kind::IsNull, pos);
            e->negated = acceptWord("NOT");
            expectWord("NULL", m_exprError);
            adopt(*e, std::move(left));
            left = std::move(e);
            continue;
        }
        bool negated = false;
        // The next token is checked before NOT is consumed, so a NOT that doesn't belong to one of
        // these three tests stays in place.
        if (isWord("NOT") &&
            (isWordAt(m_peek, "LIKE") || isWordAt(m_peek, "BETWEEN") || isWordAt(m_peek, "IN"))) {
            advance();
            negated = true;
        }
        if (acceptWord("LIKE")) {
            auto e = make(Expr::Kind::Like, pos);
            e->negated = negated;
            adopt(*e, std::move(left));
            adopt(*e, concat());
            left = std::move(e);
        } else if (acceptWord("BETWEEN")) {
            auto e = make(Expr::Kind::Between, pos);
            e->negated = negated;
            adopt(*e, std::move(left));
            // The bounds are read with concat() so that AND remains a separator. "x BETWEEN 1 AND
            // 5 AND y" gives args x, 1, 5, and the second AND is left to binaryLevel(). With
            // expr() the lower bound would swallow "1 AND 5".
            adopt(*e, concat());
            expectWord("AND", m_exprError);
            adopt(*e, concat());
            left = std::move(e);
        } else if (isWord("IN") && m_peek.kind == TokenKind::Symbol && m_peek.text == "(") {
            advance();
            advance();
            if (isWord("SELECT")) {
                auto e = make(Expr::Kind::InSelect, pos);
                e->negated = negated;
                adopt(*e, std::move(left));
                adoptSub(*e, select());
                left = std::move(e);
            } else {
                // args[0] is the tested value and the list follows: "x IN (1, 2)" gives x, 1, 2.
                // An empty list fails in primary(), which finds the closing bracket instead of an
                // operand.
                auto e = make(Expr::Kind::InList, pos);
                e->negated = negated;
                adopt(*e, std::move(left));
                do adopt(*e, expr());
                while (acceptSymbol(","));
                left = std::move(e);
            }
            expectSymbol(")", m_exprError);
        } else {
            // Reached after NOT when IN has no bracket behind it. NOT is already consumed and
            // cannot be given back, so this is an error and not the end of the expression.
            if (negated) fail(m_exprError, "Errore di sintassi");
            return left;
        }
    }
}

// & binds more loosely than + and -, so "a" & 1 + 2 joins "a" with the sum 3.
ExprPtr Parser::concat() {
    ExprPtr left = additive();
    while (isSymbol("&")) {
        const std::size_t pos = m_tok.pos;
        advance();
        left = binary("&", pos, std::move(left), additive());
    }
    return left;
}

ExprPtr Parser::additive() {
    ExprPtr left = modulo();
    while (isSymbol("+") || isSymbol("-")) {
        const std::string_view op = m_tok.text;
        const std::size_t pos = m_tok.pos;
        advance();
        left = binary(op, pos, std::move(left), modulo());
    }
    return left;
}

ExprPtr Parser::modulo() {
    ExprPtr left = intDivision();
    while (isWord("MOD")) {
        const std::size_t pos = m_tok.pos;
        advance();
        left = binary("MOD", pos, std::move(left), intDivision());
    }
    return left;
}

ExprPtr Parser::intDivision() {
    ExprPtr left = multiplicative();
    while (isSymbol("\\")) {
        const std::size_t pos = m_tok.pos;
        advance();
        left = binary("\\", pos, std::move(left), multiplicative());
    }
    return left;
}

ExprPtr Parser::multiplicative() {
    ExprPtr left = unary();
    while (isSymbol("*") || isSymbol("/")) {
        const std::string_view op = m_tok.text;
        const std::size_t pos = m_tok.pos;
        advance();
        left = binary(op, pos, std::move(left), unary());
    }
    return left;
}

// A sign binds tighter than * but more loosely than ^, so "-2 ^ 2" is -(2 ^ 2), that is -4. A run
// of signs recurses here and is counted by the guard.
ExprPtr Parser::unary() {
    if (isSymbol("-") || isSymbol("+")) {
        const Depth guard(*this);
        const std::string_view op = m_tok.text;
        const std::size_t pos = m_tok.pos;
        advance();
        auto e = make(Expr::Kind::Unary, pos, op);
        adopt(*e, unary());
        return e;
    }
    return power();
}

// Powers associate to the left, so "2 ^ 3 ^ 2" is 8 ^ 2 = 64 and not 2 ^ 9.
ExprPtr Parser::power() {
    ExprPtr left = primary();
    while (isSymbol("^")) {
        const std::size_t pos = m_tok.pos;
        advance();
        left = binary("^", pos, std::move(left), primary());
    }
    return left;
}

ExprPtr Parser::primary() {
    // Copied because the branches call advance() before they build the node from the token's text
    // and position. A branch that breaks out of the switch ends in the syntax error below.
    const Token t = m_tok;
    switch (t.kind) {
    case TokenKind::Number: advance(); return make(Expr::Kind::Number, t.pos, t.text);
    case TokenKind::String: {
        advance();
        auto e = make(Expr::Kind::String, t.pos, t.text);
        e->quote = t.quote;
        return e;
    }
    case TokenKind::Date: {
        // Checked before advance(), so that the error points at the literal itself.
        const auto serial = parseDateLiteral(t.text);
        if (!serial) fail(m_exprError, "Data non valida");
        advance();
        auto e = make(Expr::Kind::Date, t.pos, t.text);
        e->number = *serial;
        return e;
    }
    case TokenKind::Param: {
        advance();
        auto e = make(Expr::Kind::Param, t.pos, t.text);
        // Parameters are numbered from 1 in the order they are read: "a = ? AND b = ?" gives 1 and
        // 2. The last number is also what parameterCount() returns.
        e->param = ++m_params;
        return e;
    }
    case TokenKind::Symbol:
        if (t.text == "(") {
            advance();
            if (isWord("SELECT")) {
                auto e = make(Expr::Kind::Scalar, t.pos);
                adoptSub(*e, select());
                expectSymbol(")", m_exprError);
                return e;
            }
            ExprPtr inner = expr();
            expectSymbol(")", m_exprError);
            // Brackets leave no node behind, as the shape of the tree already expresses the
            // grouping.
            return inner;
        }
        break;
    case TokenKind::Word:
        if (equalsNoCase(t.text, "NULL")) {
            advance();
            return make(Expr::Kind::Null, t.pos, t.text);
        }
        // These words are constants unless a dot or bracket follows, so No.Price still names a
        // column. The test must come before isReserved(), because ON is reserved and would be
        // refused there.
        if (equalsNoCase(t.text, "TRUE") || equalsNoCase(t.text, "FALSE") ||
            equalsNoCase(t.text, "YES") || equalsNoCase(t.text, "NO") ||
            equalsNoCase(t.text, "ON") || equalsNoCase(t.text, "OFF")) {
            if (!(m_peek.kind == TokenKind::Symbol && (m_peek.text == "." || m_peek.text == "("))) {
                advance();
                auto e = make(Expr::Kind::Bool, t.pos, t.text);
                // True is stored as -1, the value it has in VB and Jet.
                e->number = (equalsNoCase(t.text, "TRUE") || equalsNoCase(t.text, "YES") ||
                             equalsNoCase(t.text, "ON"))
                                ? -1
                                : 0;
                return e;
            }
        }
        if (equalsNoCase(t.text, "EXISTS")) {
            advance();
            expectSymbol("(", m_exprError);
            auto e = make(Expr::Kind::Exists, t.pos);
            adoptSub(*e, select());
            expectSymbol(")", m_exprError);
            return e;
        }
        if (isReserved(t.text)) {
            // LEFT and RIGHT are join words and, before '(', the text functions
            const bool call = m_peek.kind == TokenKind::Symbol && m_peek.text == "(" &&
                              (equalsNoCase(t.text, "LEFT") || equalsNoCase(t.text, "RIGHT"));
            if (!call) break;
        }
        // A word that is not reserved may be a column, a qualified column or a call, and
        // columnOrCall() decides by what follows it.
        return columnOrCall();
    case TokenKind::Bracketed: return columnOrCall();
    default: break;
    }
    fail(m_exprError, t.kind == TokenKind::End ? "Espressione incompleta" : "Errore di sintassi");
}

ExprPtr Parser::columnOrCall() {
    const Token first = m_tok;
    if (first.kind != TokenKind::Word && first.kind != TokenKind::Bracketed)
        fail(m_exprError, "Atteso un nome");
    advance();
    // A bracketed name is never a call, so [Sum](x) leaves the opening bracket unread.
    if (first.kind == TokenKind::Word && isSymbol("(")) {
        advance();
        auto call = make(Expr::Kind::Call, first.pos, first.text);
        if (!isSymbol(")")) {
            do {
                // The star of Count(*) becomes an argument node of its own, since expr() would
                // reject it. ALL before an argument is skipped as the default.
                if (isSymbol("*")) {
                    adopt(*call, make(Expr::Kind::Star, m_tok.pos));
                    advance();
                } else {
                    acceptWord("ALL");
                    adopt(*call, expr());
                }
            } while (acceptSymbol(","));
        }
        expectSymbol(")", m_exprError);
        return call;
    }
    // qualifier.name, qualifier!name, qualifier.*; with [file].T.F the last two parts count
    Token qual{}, last = first;
    while ((isSymbol(".") || isSymbol("!"))) {
        if (m_peek.kind == TokenKind::Symbol && m_peek.text == "*") {
            advance();
            const std::size_t pos = m_tok.pos;
            advance();
            auto star = make(Expr::Kind::Star, pos);
            // The name just before the star qualifies it, so both T.* and [file].T.* carry T.
            star->qualifier = last.text;
            return star;
        }
        if (m_peek.kind != TokenKind::Word && m_peek.kind != TokenKind::Bracketed) break;
        advance();
        // The pair shifts by one name per round. For [file].T.F it goes from (none, file) to
        // (file, T) to (T, F), so the column is F qualified by T and the file part drops out.
        qual = last;
        last = m_tok;
        advance();
    }
    auto col = make(Expr::Kind::Column, first.pos, last.text);
    if (qual.kind != TokenKind::End) col->qualifier = qual.text;
    return col;
}

}  // namespace ordivo::db::internal::sql
