// The script parser's expressions, by precedence from Imp down to literals and names.
#include "platform/script/internal/Parser.h"

#include "platform/script/ScriptError.h"
#include "platform/script/internal/Keywords.h"

#include <array>

namespace ordivo::script::internal {

namespace {

// Turns tokens into an expression tree by recursive descent. parseExpression enters at the lowest
// level of kLevels, and parseBinaryLevel climbs the rows until parseUnary, parsePower and
// parsePrimary take over; parentheses and argument lists lead back to parseExpression. The methods
// share the token position m_pos, and a token is consumed when it is recognised. Nesting bounds
// the parser's recursion, while measured bounds the height of the finished tree, which loops can
// make tall without recursing. Rows are addressed by index, so a new row also means changing the 5
// and 6 written into parseBinaryLevel and parseNot.
struct OpEntry {
    QStringView text;
    bool word;
    BinaryOp op;
};

// Lowest first; level 5 is Not, handled apart.
const std::array<std::vector<OpEntry>, 12> kLevels = {{
    {{u"Imp", true, BinaryOp::Imp}},
    {{u"Eqv", true, BinaryOp::Eqv}},
    {{u"Xor", true, BinaryOp::Xor}},
    {{u"Or", true, BinaryOp::Or}},
    {{u"And", true, BinaryOp::And}},
    {},
    {{u"=", false, BinaryOp::Equal}, {u"<>", false, BinaryOp::NotEqual},
     {u"<", false, BinaryOp::Less}, {u"<=", false, BinaryOp::LessEqual},
     {u">", false, BinaryOp::Greater}, {u">=", false, BinaryOp::GreaterEqual},
     {u"Is", true, BinaryOp::Is}},
    {{u"&", false, BinaryOp::Concat}},
    {{u"+", false, BinaryOp::Add}, {u"-", false, BinaryOp::Subtract}},
    {{u"Mod", true, BinaryOp::Mod}},
    {{u"\\", false, BinaryOp::IntDivide}},
    {{u"*", false, BinaryOp::Multiply}, {u"/", false, BinaryOp::Divide}},
}};

}  // namespace

// A node takes its height from the children it was built with: a chain of thousands of terms
// is a compile error here, before running or freeing it could exhaust the stack.
ExprPtr Parser::measured(ExprPtr expr) const
{
    const auto tooTall = [this] { fail(err::OutOfStackSpace); };
    // Children must be attached before this call, as a child added later would not count in the
    // height. Null children and null arguments, which stand for omitted ones, are skipped.
    for (const Expr* child : {expr->target.get(), expr->right.get()})
        if (child)
            expr->height = vb::heightOver(expr->height, child->height, tooTall);
    for (const ExprPtr& arg : expr->args)
        if (arg)
            expr->height = vb::heightOver(expr->height, arg->height, tooTall);
    return expr;
}

ExprPtr Parser::parseChain(bool stopBeforeFinalParen)
{
    ExprPtr e;
    // A chain that starts with a dot becomes a Member node without a target, the form used inside
    // a With block.
    if (cur().isSymbol(u".")) {
        e = make(Expr::Kind::Member, next());
        // fail never returns; the comma with an empty QString just gives both branches of the
        // conditional the same type.
        e->name = cur().kind == TokenKind::Identifier ? next().text
                                                      : (fail(err::ExpectedIdentifier), QString());
    } else {
        e = make(Expr::Kind::Name, cur());
        e->name = expectName();
        e->key = e->name.toUpper();
    }
    return parsePostfix(std::move(e), stopBeforeFinalParen);
}

ExprPtr Parser::parsePostfix(ExprPtr e, bool stopBeforeFinalParen)
{
    // Each round wraps what was parsed so far as the target of a new node, so a.b(1).c becomes
    // Member c over Apply over Member b over Name a.
    for (;;) {
        // For a statement's callee, a blank before the dot ends the chain: in "Show .Title" the
        // second part is an argument, not a member of Show.
        if (cur().isSymbol(u".") && !(stopBeforeFinalParen && cur().spaceBefore)) {
            const Token& dot = next();
            if (cur().kind != TokenKind::Identifier)
                fail(err::ExpectedIdentifier);
            auto m = make(Expr::Kind::Member, dot);
            m->name = next().text;
            m->target = std::move(e);
            e = measured(std::move(m));
        } else if (cur().isSymbol(u"(")) {
            const std::size_t before = m_pos;
            const Token& open = next();
            auto a = make(Expr::Kind::Apply, open);
            a->args = parseArguments();
            // The arguments have to be parsed to see what follows the closing parenthesis. In
            // "obj.Items(1).Add (x)" the group (1) is followed by a dot and stays in the chain,
            // while (x) is last, so m_pos goes back to its "(" and the caller reads it again. e
            // must not be moved from before this decision, because it is returned as it was.
            if (stopBeforeFinalParen && !cur().isSymbol(u".") && !cur().isSymbol(u"(")) {
                m_pos = before;
                return e;
            }
            a->target = std::move(e);
            e = measured(std::move(a));
        } else {
            return e;
        }
    }
}

std::vector<ExprPtr> Parser::parseArguments()
{
    std::vector<ExprPtr> args;
    if (acceptSymbol(u")"))
        return args;
    for (;;) {
        // An omitted argument keeps its place as a null entry: "(, 2)" gives null and 2, "(1,)"
        // gives 1 and null, whereas "()" gives an empty list.
        if (cur().isSymbol(u",") || cur().isSymbol(u")"))
            args.push_back(nullptr);
        else
            args.push_back(parseExpression());
        if (acceptSymbol(u")"))
            return args;
        expectSymbol(u",", err::ExpectedCloseParen);
    }
}

ExprPtr Parser::parseExpression()
{
    const Nesting nesting(*this);
    return parseBinaryLevel(0);
}

ExprPtr Parser::parseBinaryLevel(int level)
{
    if (level == 5)
        return parseNot();
    if (level >= static_cast<int>(kLevels.size()))
        return parseUnary();
    // Both operands come from the next tighter level and the loop folds to the left, so 10 - 4 - 3
    // becomes (10 - 4) - 3, which is 3.
    ExprPtr left = parseBinaryLevel(level + 1);
    for (;;) {
        const OpEntry* found = nullptr;
        for (const OpEntry& op : kLevels[static_cast<std::size_t>(level)])
            if (cur().is(op.word ? TokenKind::Identifier : TokenKind::Symbol, op.text))
                found = &op;
        if (!found)
            return left;
        auto b = make(Expr::Kind::Binary, next());
        b->binaryOp = found->op;
        b->target = std::move(left);
        b->right = parseBinaryLevel(level + 1);
        left = measured(std::move(b));
    }
}

ExprPtr Parser::parseNot()
{
    // A guard of its own is needed, because a run of Not words recurses here without passing
    // through parseExpression.
    const Nesting nesting(*this);
    if (cur().isWord(u"Not")) {
        auto u = make(Expr::Kind::Unary, next());
        u->unaryOp = UnaryOp::Not;
        u->target = parseNot();
        return measured(std::move(u));
    }
    // The operand starts at the comparison row, so Not a = b means Not (a = b), while And and the
    // looser operators stay outside it.
    return parseBinaryLevel(6);
}

// Unary minus binds looser than "^": -2 ^ 2 is -4.
ExprPtr Parser::parseUnary()
{
    const Nesting nesting(*this);
    if (cur().isSymbol(u"-") || cur().isSymbol(u"+")) {
        auto u = make(Expr::Kind::Unary, cur());
        u->unaryOp = next().isSymbol(u"-") ? UnaryOp::Negate : UnaryOp::Plus;
        u->target = parseUnary();
        return measured(std::move(u));
    }
    return parsePower();
}

ExprPtr Parser::parsePower()
{
    ExprPtr left = parsePrimary();
    while (cur().isSymbol(u"^")) {
        auto b = make(Expr::Kind::Binary, next());
        b->binaryOp = BinaryOp::Power;
        b->target = std::move(left);
        // A sign is accepted directly after "^" and covers one primary: 2 ^ -3 ^ 2 is read as (2 ^
        // -3) ^ 2, since the loop, not the operand, picks up the next "^".
        if (cur().isSymbol(u"-") || cur().isSymbol(u"+")) {
            auto u = make(Expr::Kind::Unary, cur());
            u->unaryOp = next().isSymbol(u"-") ? UnaryOp::Negate : UnaryOp::Plus;
            u->target = parsePrimary();
            b->right = measured(std::move(u));
        } else {
            b->right = parsePrimary();
        }
        left = measured(std::move(b));
    }
    return left;
}

ExprPtr Parser::parsePrimary()
{
    const Token& t = cur();
    switch (t.kind) {
    case TokenKind::Number:
    case TokenKind::String:
    case TokenKind::Date: {
        auto e = make(Expr::Kind::Literal, t);
        e->literal = next().value;
        return e;
    }
    case TokenKind::Symbol:
        if (t.isSymbol(u"(")) {
            // The parentheses stay in the tree as a node of their own, so later stages can tell
            // (x) from x; a member or call may follow the closing one.
            auto e = make(Expr::Kind::Paren, next());
            e->target = parseExpression();
            expectSymbol(u")", err::ExpectedCloseParen);
            return parsePostfix(measured(std::move(e)), false);
        }
        if (t.isSymbol(u"."))
            return parseChain(false);
        fail(err::ExpectedExpression);
    case TokenKind::Identifier: {
        // The node starts as a Literal and is then adapted: Empty leaves its value untouched,
        // Nothing and New change its kind, and an ordinary name drops it for the node parseChain
        // builds.
        auto e = make(Expr::Kind::Literal, t);
        if (t.isWord(u"True") || t.isWord(u"False")) {
            e->literal = vb::Variant(next().isWord(u"True"));
            return e;
        }
        if (t.isWord(u"Null")) {
            next();
            e->literal = vb::Variant::null();
            return e;
        }
        if (t.isWord(u"Empty")) {
            next();
            return e;
        }
        if (t.isWord(u"Nothing")) {
            next();
            e->kind = Expr::Kind::Nothing;
            return e;
        }
        if (t.isWord(u"New")) {
            next();
            e->kind = Expr::Kind::New;
            e->name = expectName();
            e->key = e->name.toUpper();
            return e;
        }
        // Comes after the words that are values in themselves; any other reserved word cannot
        // begin an expression.
        if (isReserved(t.text))
            fail(err::ExpectedExpression);
        return parseChain(false);
    }
    default: fail(err::ExpectedExpression);
    }
}

}  // namespace ordivo::script::internal
