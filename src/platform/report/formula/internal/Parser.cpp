// Recursive descent over the tokens, loosest binding first: statements, assignment and if,
// eqv/imp, or/xor, and, not, comparisons and in, &, + -, * / % \ mod, unary sign, ^, [index].
#include "platform/report/formula/internal/Parser.h"

#include "platform/report/formula/FormulaError.h"
#include "platform/report/formula/internal/Functions.h"
#include "platform/report/formula/internal/Lexer.h"
#include "platform/vb/ExpressionLimits.h"

#include <algorithm>
#include <map>

namespace ordivo::report::formula::internal {

namespace {

using NodePtr = std::unique_ptr<Node>;

struct Declared {
    Scope scope;
    VarType type;
    bool isArray;
};

// Keys are upper case here and in the two maps below, so look them up with toUpper(). Each map is
// built on first use and then shared by all parsers.
const std::map<QString, VarType>& varTypes()
{
    static const std::map<QString, VarType> types{
        {QStringLiteral("NUMBERVAR"), VarType::Number},
        {QStringLiteral("CURRENCYVAR"), VarType::Currency},
        {QStringLiteral("STRINGVAR"), VarType::String},
        {QStringLiteral("DATEVAR"), VarType::Date},
        {QStringLiteral("DATETIMEVAR"), VarType::DateTime},
        {QStringLiteral("TIMEVAR"), VarType::Time},
        {QStringLiteral("BOOLEANVAR"), VarType::Boolean}};
    return types;
}

const std::map<QString, SpecialField>& specialFields()
{
    static const std::map<QString, SpecialField> fields{
        {QStringLiteral("PAGENUMBER"), SpecialField::PageNumber},
        {QStringLiteral("TOTALPAGECOUNT"), SpecialField::TotalPageCount},
        {QStringLiteral("RECORDNUMBER"), SpecialField::RecordNumber},
        {QStringLiteral("GROUPNUMBER"), SpecialField::GroupNumber}};
    return fields;
}

const std::map<QString, SummaryKind>& summaryKinds()
{
    static const std::map<QString, SummaryKind> kinds{
        {QStringLiteral("SUM"), SummaryKind::Sum},
        {QStringLiteral("COUNT"), SummaryKind::Count},
        {QStringLiteral("AVERAGE"), SummaryKind::Average},
        {QStringLiteral("MINIMUM"), SummaryKind::Minimum},
        {QStringLiteral("MAXIMUM"), SummaryKind::Maximum},
        {QStringLiteral("DISTINCTCOUNT"), SummaryKind::DistinctCount},
        {QStringLiteral("VARIANCE"), SummaryKind::Variance},
        {QStringLiteral("STDDEV"), SummaryKind::StdDev},
        {QStringLiteral("POPULATIONVARIANCE"), SummaryKind::PopulationVariance},
        {QStringLiteral("POPULATIONSTDDEV"), SummaryKind::PopulationStdDev}};
    return kinds;
}

bool isNoOpStatement(const QString& upper)
{
    return upper == u"WHILEPRINTINGRECORDS" || upper == u"WHILEREADINGRECORDS" ||
           upper == u"BEFOREREADINGRECORDS";
}

// Binary levels take their operands from the next tighter level and, except for ^, loop over their
// own operators: a + b * c becomes a + (b * c), and a - b - c becomes (a - b) - c. Fields,
// formulas, parameters and summaries met on the way are entered in m_program. An object parses
// once, since m_pos and m_declared are not reset.
class Parser {
public:
    explicit Parser(const QString& source) : m_tokens(tokenize(source)) {}

    std::shared_ptr<const Program> run()
    {
        auto program = std::make_shared<Program>();
        // Must be set before sequence() runs, because the node builders write their references
        // straight into it. The shared pointer owns the program; m_program only borrows it.
        m_program = program.get();
        program->root = sequence(/*inParens=*/false);
        if (peek().kind != TokenKind::End) fail(QStringLiteral("Operatore atteso"));
        return program;
    }

private:
    // --- token helpers
    const Token& peek(int ahead = 0) const
    {
        // Clamping to the last token lets callers look ahead without a bounds check: with 5 tokens
        // and m_pos at 4, peek(2) reads index 4, not 6. The list must hold at least one token, or
        // size() - 1 would wrap round.
        return m_tokens[std::min(m_pos + ahead, m_tokens.size() - 1)];
    }
    // At the end this returns the last token again while m_pos keeps growing, which peek()
    // tolerates. The reference stays valid across later calls because m_tokens is not changed once
    // built.
    const Token& take() { return m_tokens[std::min(m_pos++, m_tokens.size() - 1)]; }
    bool isSymbol(const char* s, int ahead = 0) const
    {
        return peek(ahead).kind == TokenKind::Symbol && peek(ahead).text == QLatin1String(s);
    }
    bool isWord(const char* w, int ahead = 0) const
    {
        return peek(ahead).kind == TokenKind::Name &&
               peek(ahead).text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool acceptSymbol(const char* s)
    {
        if (!isSymbol(s)) return false;
        ++m_pos;
        return true;
    }
    bool acceptWord(const char* w)
    {
        if (!isWord(w)) return false;
        ++m_pos;
        return true;
    }
    void expectSymbol(const char* s)
    {
        if (!acceptSymbol(s)) fail(QStringLiteral("Atteso %1").arg(QLatin1String(s)));
    }
    // Reports the token at m_pos, in the message and as the position. A method that has already
    // taken the offending token must step m_pos back first, as assignment() and call() do.
    [[noreturn]] void fail(const QString& message) const
    {
        const Token& t = peek();
        QString found = t.kind == TokenKind::End ? QStringLiteral("la fine della formula")
                                                 : QStringLiteral("'%1'").arg(tokenText(t));
        throw FormulaError(QStringLiteral("%1, trovato %2").arg(message, found), t.position);
    }
    static QString tokenText(const Token& t)
    {
        switch (t.kind) {
        case TokenKind::Field: return QStringLiteral("{%1.%2}").arg(t.text, t.text2);
        case TokenKind::FormulaRef: return QStringLiteral("{@%1}").arg(t.text);
        case TokenKind::Parameter: return QStringLiteral("{?%1}").arg(t.text);
        default: return t.text;
        }
    }
    NodePtr make(NodeKind kind, int position) const
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->position = position;
        return n;
    }

    // --- statements
    bool atSequenceEnd(bool inParens) const
    {
        return peek().kind == TokenKind::End || (inParens && isSymbol(")"));
    }

    // Empty statements are skipped, so a;;b gives two children. A lone statement is returned bare,
    // which is why (a + b) leaves no node of its own. With no statement at all the result is a
    // Sequence without children, which primary() refuses inside parentheses.
    NodePtr sequence(bool inParens)
    {
        auto seq = make(NodeKind::Sequence, peek().position);
        while (!atSequenceEnd(inParens)) {
            if (acceptSymbol(";")) continue;
            adopt(*seq, expression());
            if (!inParens && isSymbol(")")) fail(QStringLiteral("Parentesi ) senza apertura"));
            if (!atSequenceEnd(inParens) && !isSymbol(";")) fail(QStringLiteral("Atteso ;"));
        }
        if (seq->children.size() == 1) return std::move(seq->children.front());
        return seq;
    }

    // Counts nesting while a rule recurses.
    struct Nesting : vb::NestingGuard {
        // Guards are held by expression(), notLevel() and unary(). Every cycle in the grammar
        // passes through at least one of them, so a new recursive rule needs such a path or a
        // guard of its own.
        explicit Nesting(Parser& p)
            : vb::NestingGuard(p.m_depth, [&p] { p.fail(QStringLiteral("Formula troppo annidata")); })
        {
        }
    };

    // Attaches a child, carrying its height up: a chain of thousands of terms is refused here,
    // before evaluating, translating or freeing it could run out of stack.
    void adopt(Node& parent, NodePtr child) const
    {
        // Loops such as the one in additive() build 1 + 1 + 1 without recursing, so m_depth stays
        // flat while the tree deepens on its left; the height catches that. The child must already
        // have its own children, as its height is read here once.
        parent.height = vb::heightOver(parent.height, child->height,
                                       [this] { fail(QStringLiteral("Formula troppo complessa")); });
        parent.children.push_back(std::move(child));
    }

    // Parentheses, if branches, arguments and array elements all come back here, so an assignment
    // or a declaration can stand in any of those places. The first word settles if, declarations
    // and no-op statements, the := after a name settles an assignment, and the rest goes down the
    // operator levels.
    NodePtr expression()
    {
        const Nesting nesting(*this);
        const Token& t = peek();
        if (t.kind == TokenKind::Name) {
            const QString upper = t.text.toUpper();
            if (upper == u"IF") return ifExpression();
            if (upper == u"LOCAL" || upper == u"GLOBAL" || upper == u"SHARED" ||
                varTypes().count(upper))
                return declaration();
            if (isNoOpStatement(upper)) {
                ++m_pos;
                if (upper == u"WHILEPRINTINGRECORDS") m_program->whilePrintingRecords = true;
                return make(NodeKind::NoOp, t.position);
            }
            if (isSymbol(":=", 1)) return assignment();
        }
        return eqv();
    }

    // Without a scope word the variable is Global, and SHARED is stored as Global too. For
    // example, local numberVar array x records Local, Number and isArray true.
    NodePtr declaration()
    {
        const int position = peek().position;
        Scope scope = Scope::Global;
        if (acceptWord("LOCAL")) scope = Scope::Local;
        else if (acceptWord("GLOBAL") || acceptWord("SHARED")) scope = Scope::Global;
        const auto type = varTypes().find(peek().text.toUpper());
        // The kind is tested as well because a quoted "NumberVar" has the same text as the
        // keyword.
        if (peek().kind != TokenKind::Name || type == varTypes().end())
            fail(QStringLiteral("Atteso il tipo della variabile"));
        ++m_pos;
        const bool isArray = acceptWord("ARRAY");
        if (peek().kind != TokenKind::Name || isReserved(peek().text.toUpper()))
            fail(QStringLiteral("Atteso il nome della variabile"));
        auto n = make(NodeKind::Declare, position);
        n->name = take().text.toUpper();
        n->scope = scope;
        n->varType = type->second;
        n->isArray = isArray;
        // Entered before the initial value is parsed, so that value may already name the variable.
        // Declaring a name again overwrites its entry, while nodes built earlier keep the old
        // scope and type.
        m_declared[n->name] = {scope, type->second, isArray};
        if (acceptSymbol(":=")) adopt(*n, expression());
        return n;
    }

    // The target must be declared earlier in the same formula, even when it is Global, since
    // m_declared starts empty for each parser. The value goes through expression(), so x := y := 1
    // groups as x := (y := 1).
    NodePtr assignment()
    {
        const Token& name = take();
        const auto found = m_declared.find(name.text.toUpper());
        if (found == m_declared.end()) {
            --m_pos;
            fail(QStringLiteral("Variabile non dichiarata"));
        }
        take();  // :=
        auto n = make(NodeKind::Assign, name.position);
        n->name = found->first;
        n->scope = found->second.scope;
        n->varType = found->second.type;
        adopt(*n, expression());
        return n;
    }

    // Children are the condition, the then branch and, if written, the else branch; without an
    // else, varType records the guessed type of the then branch. Each part is a full expression(),
    // so an else goes to the nearest open if, and if a then 1 else 2 + 3 has 2 + 3 as its else
    // branch.
    NodePtr ifExpression()
    {
        auto n = make(NodeKind::If, take().position);
        adopt(*n, expression());
        if (!acceptWord("THEN")) fail(QStringLiteral("Atteso then"));
        adopt(*n, expression());
        if (acceptWord("ELSE")) adopt(*n, expression());
        else n->varType = guessType(*n->children[1]);
        return n;
    }

    // Judges from the tree alone, without values. + and - take the type of their left operand: "a"
    // + "b" is String, while {t.f} + 1 is Unknown because a field's type is not known here. Binary
    // operators not listed, such as = and AND, count as Boolean.
    VarType guessType(const Node& n) const
    {
        switch (n.kind) {
        case NodeKind::Literal:
            if (n.value.isString()) return VarType::String;
            if (n.value.type() == vb::VarType::Boolean) return VarType::Boolean;
            if (n.value.type() == vb::VarType::Date) return VarType::Date;
            return VarType::Number;
        case NodeKind::Variable:
        case NodeKind::Assign:
        case NodeKind::Declare: return n.isArray ? VarType::Unknown : n.varType;
        case NodeKind::Binary:
            if (n.op == u"&") return VarType::String;
            if (n.op == u"+" || n.op == u"-") return guessType(*n.children[0]);
            if (n.op == u"*" || n.op == u"/" || n.op == u"^" || n.op == u"%" ||
                n.op == u"\\" || n.op == u"MOD")
                return VarType::Number;
            return VarType::Boolean;
        case NodeKind::Unary: return n.op == u"NOT" ? VarType::Boolean : VarType::Number;
        case NodeKind::In: return VarType::Boolean;
        case NodeKind::If: return guessType(*n.children[1]);
        default: return VarType::Unknown;
        }
    }

    // --- operators
    NodePtr binary(const QString& op, NodePtr left, NodePtr right, int position) const
    {
        auto n = make(NodeKind::Binary, position);
        n->op = op;
        n->code = opFromText(op);
        adopt(*n, std::move(left));
        adopt(*n, std::move(right));
        return n;
    }

    // Left-associative level for word operators, with next as the tighter level. hit points to the
    // spelling in words, not the one in the source, so or and Or are both stored as OR and later
    // tests on op need only one form. As OR and XOR share a level, a or b xor c becomes (a or b)
    // xor c.
    template <typename Next>
    NodePtr wordLevel(std::initializer_list<const char*> words, Next next)
    {
        NodePtr left = (this->*next)();
        for (;;) {
            const char* hit = nullptr;
            for (const char* w : words)
                if (isWord(w)) hit = w;
            if (!hit) return left;
            const int position = take().position;
            left = binary(QLatin1String(hit), std::move(left), (this->*next)(), position);
        }
    }

    NodePtr eqv() { return wordLevel({"EQV"}, &Parser::imp); }
    NodePtr imp() { return wordLevel({"IMP"}, &Parser::orLevel); }
    NodePtr orLevel() { return wordLevel({"OR", "XOR"}, &Parser::andLevel); }
    NodePtr andLevel() { return wordLevel({"AND"}, &Parser::notLevel); }

    // Looser than comparisons, so not a = b means not (a = b). For the same reason a = not b is
    // refused: the operand after = is parsed further down, where NOT is a reserved word.
    NodePtr notLevel()
    {
        const Nesting nesting(*this);
        if (isWord("NOT")) {
            auto n = make(NodeKind::Unary, take().position);
            n->op = QStringLiteral("NOT");
            n->code = Op::Not;
            adopt(*n, notLevel());
            return n;
        }
        return comparison();
    }

    // Comparisons chain to the left: a < b < c compares the result of a < b with c. isSymbol()
    // matches whole tokens, so < cannot hit on <= and the order of ops does not matter.
    NodePtr comparison()
    {
        NodePtr left = concat();
        for (;;) {
            static const char* const ops[] = {"=", "<>", "<", "<=", ">", ">="};
            const char* hit = nullptr;
            for (const char* op : ops)
                if (isSymbol(op)) hit = op;
            if (hit) {
                const int position = take().position;
                left = binary(QLatin1String(hit), std::move(left), concat(), position);
            } else if (isWord("IN")) {
                auto n = make(NodeKind::In, take().position);
                adopt(*n, std::move(left));
                adopt(*n, inSet());
                left = std::move(n);
            } else if (isWord("STARTSWITH")) {
                const int position = take().position;
                left = binary(QStringLiteral("STARTSWITH"), std::move(left), concat(), position);
            } else {
                return left;
            }
        }
    }

    // "to", "_to", "to_", "_to_": a range, the underscore leaving that end out.
    bool rangeWord(bool& lowOpen, bool& highOpen)
    {
        if (peek().kind != TokenKind::Name) return false;
        const QString w = peek().text.toUpper();
        if (w != u"TO" && w != u"_TO" && w != u"TO_" && w != u"_TO_") return false;
        lowOpen = w.startsWith(u'_');
        highOpen = w.endsWith(u'_');
        ++m_pos;
        return true;
    }

    // Without a range word the operand is returned as it is, be it an array, a text or a variable.
    // Both bounds stop at concat(), so in x in 1 to 5 and y the and stays outside the range.
    NodePtr inSet()
    {
        NodePtr low = concat();
        bool lowOpen = false, highOpen = false;
        const int position = peek().position;
        if (!rangeWord(lowOpen, highOpen)) return low;
        auto range = make(NodeKind::Range, position);
        range->lowOpen = lowOpen;
        range->highOpen = highOpen;
        adopt(*range, std::move(low));
        adopt(*range, concat());
        return range;
    }

    NodePtr concat()
    {
        NodePtr left = additive();
        while (isSymbol("&")) {
            const int position = take().position;
            left = binary(QStringLiteral("&"), std::move(left), additive(), position);
        }
        return left;
    }

    NodePtr additive()
    {
        NodePtr left = multiplicative();
        while (isSymbol("+") || isSymbol("-")) {
            const Token& op = take();
            left = binary(op.text, std::move(left), multiplicative(), op.position);
        }
        return left;
    }

    NodePtr multiplicative()
    {
        NodePtr left = unary();
        for (;;) {
            QString op;
            if (isSymbol("*") || isSymbol("/") || isSymbol("%") || isSymbol("\\")) op = peek().text;
            else if (isWord("MOD")) op = QStringLiteral("MOD");
            else return left;
            const int position = take().position;
            left = binary(op, std::move(left), unary(), position);
        }
    }

    // Signs bind looser than ^, so -2 ^ 2 is -(2 ^ 2). A sign makes a Unary node even before a
    // number: -1 is not a Literal, so folded() leaves Date(2024,-1,1) as a call.
    NodePtr unary()
    {
        const Nesting nesting(*this);
        if (isSymbol("-") || isSymbol("+")) {
            const Token& op = take();
            auto n = make(NodeKind::Unary, op.position);
            n->op = op.text;
            n->code = op.text == u"-" ? Op::Negate : Op::Plus;
            adopt(*n, unary());
            return n;
        }
        return power();
    }

    // The exponent is read by unary(), which allows 2 ^ -1 and, as unary() comes back here, groups
    // to the right: 2 ^ 3 ^ 2 is 2 ^ (3 ^ 2), that is 2 ^ 9 = 512.
    NodePtr power()
    {
        NodePtr base = postfix();
        if (isSymbol("^")) {
            const int position = take().position;
            return binary(QStringLiteral("^"), std::move(base), unary(), position);
        }
        return base;
    }

    NodePtr postfix()
    {
        NodePtr value = primary();
        while (isSymbol("[")) {
            auto n = make(NodeKind::Subscript, take().position);
            adopt(*n, std::move(value));
            NodePtr index = expression();
            bool lowOpen = false, highOpen = false;
            const int position = peek().position;
            if (rangeWord(lowOpen, highOpen)) {
                auto range = make(NodeKind::Range, position);
                adopt(*range, std::move(index));
                adopt(*range, expression());
                index = std::move(range);
            }
            adopt(*n, std::move(index));
            expectSymbol("]");
            value = std::move(n);
        }
        return value;
    }

    // --- primaries
    NodePtr literal(vb::Variant value, int position) const
    {
        auto n = make(NodeKind::Literal, position);
        n->value = std::move(value);
        return n;
    }

    NodePtr primary()
    {
        const Token& t = peek();
        switch (t.kind) {
        case TokenKind::Number: ++m_pos; return literal(vb::Variant(t.number), t.position);
        case TokenKind::Text: ++m_pos; return literal(vb::Variant(t.text), t.position);
        case TokenKind::Field: ++m_pos; return fieldNode(t);
        case TokenKind::FormulaRef: ++m_pos; return formulaNode(t);
        case TokenKind::Parameter: ++m_pos; return parameterNode(t);
        case TokenKind::Name: return named();
        case TokenKind::Symbol:
            if (acceptSymbol("(")) {
                NodePtr inner = sequence(/*inParens=*/true);
                // Refuses () and (;), which give a Sequence with no children. (a;b) stays a
                // Sequence, while (a) and (a;) come back as a alone.
                if (inner->kind == NodeKind::Sequence && inner->children.empty())
                    fail(QStringLiteral("Espressione attesa"));
                expectSymbol(")");
                return inner;
            }
            if (isSymbol("[")) return arrayLiteral();
            break;
        case TokenKind::End: break;
        }
        fail(QStringLiteral("Espressione attesa"));
    }

    // Enters each field once in the program's fields, ignoring case: {Orders.Id} + {orders.ID}
    // makes one entry, in the first spelling, and both nodes get its slot. The nodes keep their
    // own spelling in name and name2.
    NodePtr fieldNode(const Token& t)
    {
        auto n = make(NodeKind::Field, t.position);
        n->name = t.text;
        n->name2 = t.text2;
        const FieldRef ref{t.text, t.text2};
        auto& fields = m_program->fields;
        const auto known = std::find_if(fields.begin(), fields.end(), [&](const FieldRef& f) {
            return f.table.compare(ref.table, Qt::CaseInsensitive) == 0 &&
                   f.field.compare(ref.field, Qt::CaseInsensitive) == 0;
        });
        // Taken before push_back, which may move the vector and invalidate known. For a new field
        // known is end(), so slot is the old size, which is the index the entry is about to get.
        n->slot = int(known - fields.begin());
        if (known == fields.end()) fields.push_back(ref);
        return n;
    }

    // The name's place in names, added when new.
    static int addName(std::vector<QString>& names, const QString& name)
    {
        const auto known = std::find_if(names.begin(), names.end(), [&](const QString& s) {
            return s.compare(name, Qt::CaseInsensitive) == 0;
        });
        const int slot = int(known - names.begin());
        if (known == names.end()) names.push_back(name);
        return slot;
    }

    NodePtr formulaNode(const Token& t)
    {
        auto n = make(NodeKind::FormulaRef, t.position);
        n->name = t.text;
        n->slot = addName(m_program->formulas, t.text);
        return n;
    }

    NodePtr parameterNode(const Token& t)
    {
        auto n = make(NodeKind::Parameter, t.position);
        n->name = t.text;
        addName(m_program->parameters, t.text);
        return n;
    }

    NodePtr arrayLiteral()
    {
        auto n = make(NodeKind::ArrayLiteral, take().position);
        if (acceptSymbol("]")) return n;
        do {
            adopt(*n, expression());
        } while (acceptSymbol(","));
        expectSymbol("]");
        return n;
    }

    // Words that can neither name a variable nor start an operand, except that named() deals with
    // TRUE, FALSE and IF before asking. Function names are absent, so a variable may be called
    // Count.
    static bool isReserved(const QString& upper)
    {
        static const QStringList words{
            QStringLiteral("AND"),  QStringLiteral("OR"),   QStringLiteral("XOR"),
            QStringLiteral("EQV"),  QStringLiteral("IMP"),  QStringLiteral("NOT"),
            QStringLiteral("IF"),   QStringLiteral("THEN"), QStringLiteral("ELSE"),
            QStringLiteral("IN"),   QStringLiteral("TO"),   QStringLiteral("_TO"),
            QStringLiteral("TO_"),  QStringLiteral("_TO_"), QStringLiteral("MOD"),
            QStringLiteral("TRUE"), QStringLiteral("FALSE"), QStringLiteral("ARRAY"),
            QStringLiteral("STARTSWITH")};
        return words.contains(upper);
    }

    // The order of the tests decides what a name means. A declared variable hides a special field
    // of the same name, and it hides a function or summary unless a ( follows: after numberVar
    // count, count + 1 reads the variable while count({t.f}) is a summary.
    NodePtr named()
    {
        const Token& t = peek();
        const QString upper = t.text.toUpper();
        if (upper == u"TRUE" || upper == u"FALSE") {
            ++m_pos;
            return literal(vb::Variant(upper == u"TRUE"), t.position);
        }
        if (upper == u"IF") return ifExpression();
        if (isReserved(upper)) fail(QStringLiteral("Espressione attesa"));
        if (auto v = m_declared.find(upper); v != m_declared.end() && !isSymbol("(", 1)) {
            ++m_pos;
            auto n = make(NodeKind::Variable, t.position);
            n->name = upper;
            n->scope = v->second.scope;
            n->varType = v->second.type;
            n->isArray = v->second.isArray;
            return n;
        }
        if (auto s = specialFields().find(upper); s != specialFields().end()) {
            ++m_pos;
            auto n = make(NodeKind::Special, t.position);
            n->special = s->second;
            return n;
        }
        if (upper == u"EVALUATEAFTER") {  // only orders evaluation, which we do on demand
            ++m_pos;
            expectSymbol("(");
            // The parsed node is dropped, but any field or formula in it has already been entered
            // in m_program.
            expression();
            expectSymbol(")");
            return make(NodeKind::NoOp, t.position);
        }
        // Only a field or formula right after the ( makes a summary; Sum([1,2]) goes on to call()
        // and is looked up as a function.
        if (summaryKinds().count(upper) && isSymbol("(", 1) && isSummaryArgument(peek(2)))
            return summary(summaryKinds().at(upper));
        return call();
    }

    static bool isSummaryArgument(const Token& t)
    {
        return t.kind == TokenKind::Field || t.kind == TokenKind::FormulaRef;
    }

    // named() has already checked the name, the ( and the first argument, so the first three
    // take() calls need no test. Field and group are stored as text in the SummaryRef and are not
    // added to the program's fields or formulas. A condition can only follow a group.
    NodePtr summary(SummaryKind kind)
    {
        auto n = make(NodeKind::Summary, take().position);
        take();  // (
        SummaryRef ref;
        ref.kind = kind;
        ref.field = tokenText(take());
        if (acceptSymbol(",")) {
            if (peek().kind != TokenKind::Field && peek().kind != TokenKind::FormulaRef)
                fail(QStringLiteral("Atteso il campo del gruppo"));
            ref.group = tokenText(take());
            if (acceptSymbol(",")) {
                if (peek().kind != TokenKind::Text) fail(QStringLiteral("Attesa la condizione"));
                ref.condition = take().text;
            }
        }
        expectSymbol(")");
        auto& list = m_program->summaries;
        auto found = std::find(list.begin(), list.end(), ref);
        n->summary = int(found - list.begin());
        if (found == list.end()) list.push_back(ref);
        return n;
    }

    // Parentheses are optional, so a function that accepts no arguments can be written as a bare
    // name; the count check then sees 0.
    NodePtr call()
    {
        const Token& t = take();
        const FunctionDef* def = findFunction(t.text);
        if (!def) {
            --m_pos;
            fail(QStringLiteral("Nome sconosciuto"));
        }
        auto n = make(NodeKind::Call, t.position);
        n->function = def;
        n->name = t.text;
        if (acceptSymbol("(")) {
            if (!acceptSymbol(")")) {
                do {
                    adopt(*n, expression());
                } while (acceptSymbol(","));
                expectSymbol(")");
            }
        }
        const int count = int(n->children.size());
        if (count < def->minArgs || count > def->maxArgs) {
            // Thrown directly because fail() would point at the token after the call.
            throw FormulaError(QStringLiteral("Numero di argomenti errato per %1").arg(t.text),
                               t.position);
        }
        return folded(std::move(n));
    }

    // Date(2024,1,1) and its kin with plain numbers are computed once here, not per record;
    // a date that cannot be made is left to fail when evaluated.
    NodePtr folded(NodePtr call) const
    {
        // List only functions whose result depends on nothing but their arguments, since the value
        // found now replaces the call for every later evaluation.
        static const QStringList pure{QStringLiteral("DATE"), QStringLiteral("DATETIME"),
                                      QStringLiteral("TIME"), QStringLiteral("DATESERIAL")};
        if (!pure.contains(QString::fromLatin1(call->function->name).toUpper())) return call;
        std::vector<Value> args;
        for (const auto& child : call->children) {
            if (child->kind != NodeKind::Literal || !child->value.isNumber()) return call;
            args.emplace_back(child->value);
        }
        try {
            // args holds copies, so the call node is still whole if the function throws and can be
            // returned unchanged.
            const Value v = call->function->call(args);
            return literal(v.scalar, call->position);
        } catch (const ordivo::Error&) {
            return call;
        }
    }

    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    Program* m_program = nullptr;
    // Keyed by upper-case name. Entries are not removed, so a variable declared inside parentheses
    // or an if branch stays known to the rest of the formula.
    std::map<QString, Declared> m_declared;
    int m_depth = 0;
};

}  // namespace

// Knows binary operators only: + and - map to Add and Subtract, so unary() and notLevel() set
// their codes themselves. Words must come in upper case; text not in the map gives Op::None.
Op opFromText(const QString& upper)
{
    static const std::map<QString, Op> ops{
        {QStringLiteral("+"), Op::Add},          {QStringLiteral("-"), Op::Subtract},
        {QStringLiteral("*"), Op::Multiply},     {QStringLiteral("/"), Op::Divide},
        {QStringLiteral("%"), Op::Percent},      {QStringLiteral("\\"), Op::IntDivide},
        {QStringLiteral("MOD"), Op::Mod},        {QStringLiteral("^"), Op::Power},
        {QStringLiteral("&"), Op::Concat},       {QStringLiteral("="), Op::Equal},
        {QStringLiteral("<>"), Op::NotEqual},    {QStringLiteral("<"), Op::Less},
        {QStringLiteral("<="), Op::LessEqual},   {QStringLiteral(">"), Op::Greater},
        {QStringLiteral(">="), Op::GreaterEqual}, {QStringLiteral("STARTSWITH"), Op::StartsWith},
        {QStringLiteral("AND"), Op::And},        {QStringLiteral("OR"), Op::Or},
        {QStringLiteral("XOR"), Op::Xor},        {QStringLiteral("EQV"), Op::Eqv},
        {QStringLiteral("IMP"), Op::Imp}};
    const auto found = ops.find(upper);
    return found == ops.end() ? Op::None : found->second;
}

std::shared_ptr<const Program> parseProgram(const QString& source)
{
    return Parser(source).run();
}

}  // namespace ordivo::report::formula::internal
