// The script parser: programs, classes, procedures, blocks and statements.
#include "platform/script/internal/Parser.h"

#include "platform/script/ScriptError.h"
#include "platform/script/internal/Keywords.h"
#include "platform/script/internal/Lexer.h"

namespace ordivo::script::internal {

using namespace Qt::Literals::StringLiterals;

// Builds a Program from the token list by recursive descent. parse() sorts the top level into
// classes, procedures and loose statements; parseBlock and parseStatement then call each other for
// nested bodies, and each construct consumes its own closing words. The methods share the cursor
// m_pos. m_procKind, m_loopFor and m_loopDo record what encloses the current statement, so that
// parseExit can judge an Exit, and m_singleLineIf lets a statement end at Else. The first error
// throws with its position and source line, and there is no recovery.
Parser::Parser(const QString& source) : m_source(source) {}

std::unique_ptr<Program> Parser::parse()
{
    m_tokens = Lexer(m_source).tokens();
    m_pos = 0;
    auto program = std::make_unique<Program>();
    // A borrowed pointer through which addProcedure and parseClass reach the program under
    // construction; the local unique_ptr owns it.
    m_program = program.get();
    for (;;) {
        skipEndsOfLine();
        if (cur().kind == TokenKind::EndOfFile)
            break;
        if (cur().isWord(u"Option")) {
            next();
            expectWord(u"Explicit", err::SyntaxError);
            program->optionExplicit = true;
            expectEndOfStatement();
            continue;
        }
        if (cur().isWord(u"Class")) {
            parseClass();
            continue;
        }
        // Looks one token past Public or Private without consuming it, because the word may also
        // introduce a variable or constant, which parseStatement handles from the word itself.
        const bool scoped = cur().isWord(u"Public") || cur().isWord(u"Private");
        const Token& after = m_tokens[m_pos + (scoped ? 1 : 0)];
        if (after.isWord(u"Sub") || after.isWord(u"Function")) {
            if (scoped)
                next();
            // The cursor is on Sub or Function here, so the name is one further. It is noted now
            // because a redefinition is reported at the name, after the body has been parsed.
            const Token& nameToken = m_tokens[m_pos + 1];
            addProcedure(parseProcedure(), nameToken);
            continue;
        }
        program->top.push_back(parseStatement());
    }
    program->source = std::make_shared<const QString>(m_source);
    // Stamped once the whole source is read, when the Option Explicit setting is final. The
    // procedures share one copy of the text, which lives as long as one of them holds it.
    const auto stamp = [&program](Procedure& proc) {
        proc.optionExplicit = program->optionExplicit;
        proc.source = program->source;
    };
    for (auto& proc : program->procedures)
        stamp(*proc);
    for (auto& cls : program->classes)
        for (auto& proc : cls->members)
            stamp(*proc);
    return program;
}

// The accept methods move the cursor on a match and otherwise leave it alone, so alternatives can
// be tried in turn. The expect methods turn a miss into the given error.
bool Parser::acceptWord(QStringView word)
{
    if (!cur().isWord(word))
        return false;
    ++m_pos;
    return true;
}

bool Parser::acceptSymbol(QStringView symbol)
{
    if (!cur().isSymbol(symbol))
        return false;
    ++m_pos;
    return true;
}

void Parser::expectWord(QStringView word, int number)
{
    if (!acceptWord(word))
        fail(number);
}

void Parser::expectSymbol(QStringView symbol, int number)
{
    if (!acceptSymbol(symbol))
        fail(number);
}

QString Parser::expectName()
{
    if (cur().kind != TokenKind::Identifier || isReserved(cur().text))
        fail(err::ExpectedIdentifier);
    return next().text;
}

// Consumes at most one end of line, because parseSingleLineIf looks at the token just before the
// cursor to see whether it was a colon. In a single-line If, Else also ends the statement and is
// left for that If to read. The end of the file is not consumed either.
void Parser::expectEndOfStatement()
{
    if (m_singleLineIf > 0 && cur().isWord(u"Else"))
        return;
    if (!cur().endsStatement())
        fail(err::ExpectedEndOfStatement);
    if (cur().kind == TokenKind::EndOfLine)
        ++m_pos;
}

void Parser::skipEndsOfLine()
{
    while (cur().kind == TokenKind::EndOfLine)
        ++m_pos;
}

void Parser::fail(int number) const { failAt(number, cur()); }

void Parser::failAt(int number, const Token& at) const
{
    throw ScriptError(ScriptError::Kind::Compile, number, at.line, at.column,
                      Lexer::lineText(m_source, at.line));
}

ExprPtr Parser::make(Expr::Kind kind, const Token& at) const
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->line = at.line;
    e->column = at.column;
    return e;
}

std::unique_ptr<Stmt> Parser::startStmt(Stmt::Kind kind) const
{
    auto s = std::make_unique<Stmt>();
    s->kind = kind;
    s->line = cur().line;
    s->column = cur().column;
    return s;
}

// Keys are upper case, so Foo and FOO collide. Since the procedure is parsed by now, an error in
// its body is reported ahead of a duplicate name.
void Parser::addProcedure(std::shared_ptr<Procedure> proc, const Token& nameToken)
{
    for (const auto& other : m_program->procedures)
        if (other->key == proc->key)
            failAt(err::NameRedefined, nameToken);
    m_program->procedures.push_back(std::move(proc));
}

// Sub, Function or Property Get/Let/Set, from its keyword to its End line.
std::shared_ptr<Procedure> Parser::parseProcedure()
{
    auto proc = std::make_shared<Procedure>();
    proc->line = cur().line;
    const Token& keyword = next();
    // kind is the word that must follow End, and the word parseExit allows after Exit. It is
    // Property for Get, Let and Set alike.
    QString kind = keyword.isWord(u"Function") ? u"Function"_s : u"Sub"_s;
    proc->kind = keyword.isWord(u"Function") ? Procedure::Kind::Function : Procedure::Kind::Sub;
    if (keyword.isWord(u"Property")) {
        kind = u"Property"_s;
        if (acceptWord(u"Get"))
            proc->kind = Procedure::Kind::PropertyGet;
        else if (acceptWord(u"Let"))
            proc->kind = Procedure::Kind::PropertyLet;
        else if (acceptWord(u"Set"))
            proc->kind = Procedure::Kind::PropertySet;
        else
            fail(err::SyntaxError);
    }
    proc->isFunction = proc->kind == Procedure::Kind::Function
                       || proc->kind == Procedure::Kind::PropertyGet;
    proc->name = expectName();
    proc->key = proc->name.toUpper();
    if (acceptSymbol(u"(")) {
        while (!cur().isSymbol(u")")) {
            Parameter p;
            if (acceptWord(u"ByVal"))
                p.byVal = true;
            else
                acceptWord(u"ByRef");
            p.name = expectName();
            // Empty brackets after a parameter name are accepted and leave no trace in the
            // Parameter.
            if (acceptSymbol(u"("))
                expectSymbol(u")", err::ExpectedCloseParen);
            proc->params.push_back(p);
            if (!acceptSymbol(u","))
                break;
        }
        expectSymbol(u")", err::ExpectedCloseParen);
    }
    expectEndOfStatement();
    // Set for the body alone, so Exit Sub is valid there and not at the top level. The block can
    // stop at a bare End because If, Select and With inside it consume their own End lines.
    m_procKind = kind;
    proc->body = parseBlock({u"End"});
    m_procKind.clear();
    expectWord(u"End", err::ExpectedEnd);
    expectWord(kind, kind == u"Function" ? err::ExpectedFunction
                     : kind == u"Sub"    ? err::ExpectedSub
                                         : err::SyntaxError);
    expectEndOfStatement();
    return proc;
}

// Class name: fields (Dim, Public, Private), Sub, Function and Property members, End Class.
void Parser::parseClass()
{
    auto cls = std::make_shared<ClassDef>();
    cls->line = cur().line;
    next();
    const Token& nameToken = cur();
    cls->name = expectName();
    cls->key = cls->name.toUpper();
    for (const auto& other : m_program->classes)
        if (other->key == cls->key)
            failAt(err::NameRedefined, nameToken);
    expectEndOfStatement();
    for (;;) {
        skipEndsOfLine();
        if (cur().isWord(u"End") || cur().kind == TokenKind::EndOfFile)
            break;
        bool isPublic = true;
        const bool scoped = cur().isWord(u"Public") || cur().isWord(u"Private");
        if (scoped)
            isPublic = next().isWord(u"Public");
        const bool isDefault = acceptWord(u"Default");
        if (cur().isWord(u"Sub") || cur().isWord(u"Function") || cur().isWord(u"Property")) {
            // After Property comes Get, Let or Set, which puts the name two tokens ahead instead
            // of one.
            const Token& memberName = m_tokens[m_pos + (cur().isWord(u"Property") ? 2 : 1)];
            auto proc = parseProcedure();
            proc->isPublic = isPublic;
            proc->isDefault = isDefault;
            // The >= tests need the three property kinds to stand last in the Kind enumeration.
            // Get X beside Let X passes, while a second Get X, or a Sub X beside Get X, is a
            // redefinition.
            for (const auto& other : cls->members) {
                // Get, Let and Set of one property share its name; nothing else may.
                const bool properties = other->kind >= Procedure::Kind::PropertyGet
                                        && proc->kind >= Procedure::Kind::PropertyGet;
                if (other->key == proc->key && (!properties || other->kind == proc->kind))
                    failAt(err::NameRedefined, memberName);
            }
            cls->members.push_back(std::move(proc));
            continue;
        }
        // A field has to begin with Dim, Public or Private, and Default does not apply to fields.
        if (isDefault || (!scoped && !cur().isWord(u"Dim")))
            fail(err::ExpectedStatement);
        acceptWord(u"Dim");
        const auto dims = parseDim(false);
        for (auto& item : dims->dims)
            cls->fields.push_back(ClassField{std::move(item), isPublic});
    }
    expectWord(u"End", err::ExpectedEnd);
    expectWord(u"Class", err::SyntaxError);
    expectEndOfStatement();
    m_program->classes.push_back(std::move(cls));
}

bool Parser::atTerminator(std::initializer_list<QStringView> terminators) const
{
    for (QStringView t : terminators)
        if (cur().isWord(t))
            return true;
    return false;
}

// Stops in front of the terminator and leaves it to the caller. It stops at the end of the file
// too without complaint, so the caller's expectWord reports the closing word that is absent, such
// as Loop or Wend.
Block Parser::parseBlock(std::initializer_list<QStringView> terminators)
{
    Block block;
    for (;;) {
        skipEndsOfLine();
        if (cur().kind == TokenKind::EndOfFile || atTerminator(terminators))
            return block;
        block.push_back(parseStatement());
    }
}

std::unique_ptr<Stmt> Parser::parseStatement()
{
    // Held until this statement is finished, including its nested blocks, since parseBlock comes
    // back here for the statements inside them.
    const Nesting nesting(*this);
    const Token& t = cur();
    if (t.kind != TokenKind::Identifier && !t.isSymbol(u"."))
        fail(err::ExpectedStatement);
    // The keyword is passed before parseDim starts its statement, so the recorded position is that
    // of the first name. Set and Call work the same way, whereas If or For is recorded at its
    // keyword.
    if (t.isWord(u"Dim"))
        return next(), parseDim(false);
    if (t.isWord(u"Class"))
        fail(err::ExpectedStatement);  // only at the top level
    if (t.isWord(u"Const"))
        return next(), parseDim(true);
    if (t.isWord(u"Public") || t.isWord(u"Private")) {
        next();
        return acceptWord(u"Const") ? parseDim(true) : parseDim(false);
    }
    if (t.isWord(u"ReDim"))
        return parseReDim();
    if (t.isWord(u"If"))
        return parseIf();
    if (t.isWord(u"Select"))
        return parseSelect();
    if (t.isWord(u"For"))
        return parseFor();
    if (t.isWord(u"Do"))
        return parseDo();
    if (t.isWord(u"While"))
        return parseWhile();
    if (t.isWord(u"Exit"))
        return parseExit();
    if (t.isWord(u"With"))
        return parseWith();
    if (t.isWord(u"On"))
        return parseOnError();
    if (t.isWord(u"Set"))
        return next(), parseSimple(true, false);
    if (t.isWord(u"Call"))
        return next(), parseSimple(false, true);
    if (t.isWord(u"Erase")) {
        auto s = startStmt(Stmt::Kind::Erase);
        next();
        s->target = make(Expr::Kind::Name, cur());
        s->target->name = expectName();
        s->target->key = s->target->name.toUpper();
        expectEndOfStatement();
        return s;
    }
    if (t.isWord(u"Stop")) {  // a breakpoint for a debugger; without one it does nothing
        auto s = startStmt(Stmt::Kind::Nop);
        next();
        expectEndOfStatement();
        return s;
    }
    if (t.isWord(u"Randomize")) {
        auto s = startStmt(Stmt::Kind::Randomize);
        next();
        if (!cur().endsStatement())
            s->value = parseExpression();
        expectEndOfStatement();
        return s;
    }
    if (t.isWord(u"Option"))
        fail(err::ExpectedStatement);  // only before everything else
    // Reached by a stray Next, Loop or Then, and by a Sub inside another procedure.
    if (isReserved(t.text))
        fail(err::ExpectedStatement);
    return parseSimple(false, false);
}

// A constant's value is kept as the single entry of bounds, with isArray left false. For a
// variable, Dim a() sets isArray with no bounds, and Dim a(3) adds one bound.
std::unique_ptr<Stmt> Parser::parseDim(bool constant)
{
    auto s = startStmt(constant ? Stmt::Kind::Const : Stmt::Kind::Dim);
    do {
        DimItem item;
        item.name = expectName();
        if (constant) {
            expectSymbol(u"=", err::ExpectedEquals);
            item.bounds.push_back(parseExpression());
        } else if (acceptSymbol(u"(")) {
            item.isArray = true;
            if (!cur().isSymbol(u")")) {
                do {
                    // Bounds here must be number literals, so Dim a(n) and Dim a(-1) are refused.
                    // parseReDim takes full expressions.
                    if (cur().kind != TokenKind::Number)
                        fail(err::ExpectedIntegerConstant);
                    item.bounds.push_back(parseUnary());
                } while (acceptSymbol(u","));
            }
            expectSymbol(u")", err::ExpectedCloseParen);
        }
        s->dims.push_back(std::move(item));
    } while (acceptSymbol(u","));
    expectEndOfStatement();
    return s;
}

std::unique_ptr<Stmt> Parser::parseReDim()
{
    auto s = startStmt(Stmt::Kind::ReDim);
    next();
    s->preserve = acceptWord(u"Preserve");
    do {
        DimItem item;
        item.name = expectName();
        item.isArray = true;
        expectSymbol(u"(", err::ExpectedOpenParen);
        do {
            item.bounds.push_back(parseExpression());
        } while (acceptSymbol(u","));
        expectSymbol(u")", err::ExpectedCloseParen);
        s->dims.push_back(std::move(item));
    } while (acceptSymbol(u","));
    expectEndOfStatement();
    return s;
}

std::unique_ptr<Stmt> Parser::parseIf()
{
    auto s = startStmt(Stmt::Kind::If);
    next();
    Branch first;
    first.condition = parseExpression();
    expectWord(u"Then", err::ExpectedThen);
    s->branches.push_back(std::move(first));
    // Something after Then on the same line makes this the single-line form, which has no End If
    // and whose last statement has already consumed the line end.
    if (!cur().endsStatement()) {
        parseSingleLineIf(*s);
        return s;
    }
    s->branches.back().body = parseBlock({u"ElseIf", u"Else", u"End"});
    while (acceptWord(u"ElseIf")) {
        Branch b;
        b.condition = parseExpression();
        expectWord(u"Then", err::ExpectedThen);
        expectEndOfStatement();
        b.body = parseBlock({u"ElseIf", u"Else", u"End"});
        s->branches.push_back(std::move(b));
    }
    // The Else branch is the last one and has no condition. Its block ends at End alone, so an
    // ElseIf after it is rejected as a statement.
    if (acceptWord(u"Else")) {
        Branch b;
        b.body = parseBlock({u"End"});
        s->branches.push_back(std::move(b));
    }
    expectWord(u"End", err::ExpectedEnd);
    expectWord(u"If", err::ExpectedIf);
    expectEndOfStatement();
    return s;
}

// If c Then a : b Else d : e, all on one line.
void Parser::parseSingleLineIf(Stmt& stmt)
{
    Block* body = &stmt.branches.back().body;
    // A count and not a flag, since one single-line If can stand inside another and leaving the
    // inner one must not end the outer.
    ++m_singleLineIf;
    for (;;) {
        if (cur().isWord(u"Else") && stmt.branches.size() == 1) {
            next();
            stmt.branches.push_back(Branch{});
            // Fetched again because adding a branch can move the earlier ones in memory.
            body = &stmt.branches.back().body;
            continue;
        }
        body->push_back(parseStatement());  // its own end of statement is consumed there
        if (cur().isWord(u"Else"))
            continue;
        // The statement has consumed its own end, so the token behind the cursor tells how it
        // ended. In If c Then a : b, the colon after a keeps the loop going and the line break
        // after b stops it. Nested single-line Ifs see the same token and stop together.
        const Token& end = m_tokens[m_pos - 1];
        if (end.kind != TokenKind::EndOfLine || end.text != u":"
            || cur().kind == TokenKind::EndOfFile)
            break;
    }
    --m_singleLineIf;
}

std::unique_ptr<Stmt> Parser::parseSelect()
{
    auto s = startStmt(Stmt::Kind::Select);
    next();
    expectWord(u"Case", err::ExpectedCase);
    s->target = parseExpression();
    expectEndOfStatement();
    skipEndsOfLine();
    while (acceptWord(u"Case")) {
        CaseClause c;
        // Case Else is stored as a clause with no values.
        if (!acceptWord(u"Else")) {
            do {
                c.values.push_back(parseExpression());
            } while (acceptSymbol(u","));
        }
        expectEndOfStatement();
        c.body = parseBlock({u"Case", u"End"});
        s->cases.push_back(std::move(c));
    }
    expectWord(u"End", err::ExpectedEnd);
    expectWord(u"Select", err::ExpectedSelect);
    expectEndOfStatement();
    return s;
}

std::unique_ptr<Stmt> Parser::parseFor()
{
    auto s = startStmt(Stmt::Kind::For);
    next();
    if (acceptWord(u"Each")) {
        s->kind = Stmt::Kind::ForEach;
        s->name = expectName();
        expectWord(u"In", err::ExpectedIn);
        s->value = parseExpression();
    } else {
        s->name = expectName();
        expectSymbol(u"=", err::ExpectedEquals);
        s->value = parseExpression();
        expectWord(u"To", err::ExpectedTo);
        s->to = parseExpression();
        if (acceptWord(u"Step"))
            s->step = parseExpression();
    }
    expectEndOfStatement();
    // Raised for the body alone, which makes Exit For valid there. It is a count because loops
    // nest.
    ++m_loopFor;
    s->body = parseBlock({u"Next"});
    --m_loopFor;
    expectWord(u"Next", err::ExpectedNext);
    // The name after Next is optional and is not kept.
    if (!cur().endsStatement())
        expectName();
    expectEndOfStatement();
    return s;
}

std::unique_ptr<Stmt> Parser::parseDo()
{
    auto s = startStmt(Stmt::Kind::Do);
    next();
    if (acceptWord(u"While"))
        s->loop = Stmt::Loop::WhileBefore;
    else if (acceptWord(u"Until"))
        s->loop = Stmt::Loop::UntilBefore;
    if (s->loop != Stmt::Loop::Plain)
        s->value = parseExpression();
    expectEndOfStatement();
    ++m_loopDo;
    s->body = parseBlock({u"Loop"});
    --m_loopDo;
    expectWord(u"Loop", err::ExpectedLoop);
    // The condition may stand after Do or after Loop, but not at both ends; with neither, the loop
    // remains Plain.
    const bool after = cur().isWord(u"While") || cur().isWord(u"Until");
    if (after && s->loop != Stmt::Loop::Plain)
        fail(err::ExpectedEndOfStatement);
    if (after) {
        s->loop = next().isWord(u"While") ? Stmt::Loop::WhileAfter : Stmt::Loop::UntilAfter;
        s->value = parseExpression();
    }
    expectEndOfStatement();
    return s;
}

std::unique_ptr<Stmt> Parser::parseWhile()
{
    auto s = startStmt(Stmt::Kind::Do);
    next();
    // A While loop becomes a Do with its condition in front, and the name While marks the
    // difference. m_loopDo is not raised, so Exit Do is accepted inside it only when a real Do
    // encloses them.
    s->loop = Stmt::Loop::WhileBefore;
    s->name = QStringLiteral("While");
    s->value = parseExpression();
    expectEndOfStatement();
    s->body = parseBlock({u"Wend"});  // Exit Do does not leave a While loop
    expectWord(u"Wend", err::ExpectedWend);
    expectEndOfStatement();
    return s;
}

std::unique_ptr<Stmt> Parser::parseExit()
{
    auto s = startStmt(Stmt::Kind::Exit);
    next();
    const Token& what = cur();
    // Exit must name something that encloses it: a Do or For being parsed, or the current kind of
    // procedure. Exit Function inside a Sub is refused.
    const bool ok = (what.isWord(u"Do") && m_loopDo > 0) || (what.isWord(u"For") && m_loopFor > 0)
                    || (!m_procKind.isEmpty() && what.isWord(m_procKind));  // Property too
    if (!ok)
        fail(err::InvalidExit);
    s->name = next().text;
    expectEndOfStatement();
    return s;
}

std::unique_ptr<Stmt> Parser::parseWith()
{
    auto s = startStmt(Stmt::Kind::With);
    next();
    s->target = parseExpression();
    expectEndOfStatement();
    s->body = parseBlock({u"End"});
    expectWord(u"End", err::ExpectedEnd);
    expectWord(u"With", err::ExpectedWith);
    expectEndOfStatement();
    return s;
}

std::unique_ptr<Stmt> Parser::parseOnError()
{
    auto s = startStmt(Stmt::Kind::OnErrorResumeNext);
    next();
    expectWord(u"Error", err::SyntaxError);
    if (acceptWord(u"Resume")) {
        expectWord(u"Next", err::ExpectedNext);
    } else {
        expectWord(u"GoTo", err::SyntaxError);
        // Only the literal 0 is accepted after GoTo; there are no labels to jump to.
        if (cur().kind != TokenKind::Number || cur().text != u"0")
            fail(err::SyntaxError);
        next();
        s->kind = Stmt::Kind::OnErrorGoto0;
    }
    expectEndOfStatement();
    return s;
}

// Assignment, Set, Call, or a procedure called with its arguments after the name.
std::unique_ptr<Stmt> Parser::parseSimple(bool isSet, bool isCall)
{
    auto s = startStmt(isSet ? Stmt::Kind::Set : Stmt::Kind::Call);
    // Remembered so that the tokens can be read a second time. In Foo (a), b the first reading
    // takes Foo(a) as a complete call and then meets a comma; the cursor goes back, and the second
    // reading leaves the brackets to the first argument.
    const std::size_t start = m_pos;
    ExprPtr chain = parseChain(false);
    // Set requires the equals sign; otherwise its presence after the chain makes this an
    // assignment.
    if (isSet || (!isCall && cur().isSymbol(u"="))) {
        expectSymbol(u"=", err::ExpectedEquals);
        if (!isSet)
            s->kind = Stmt::Kind::Assign;
        s->target = std::move(chain);
        s->value = parseExpression();
    } else if (isCall || cur().endsStatement() || cur().isWord(u"Else")) {
        if (chain->kind == Expr::Kind::Apply) {
            // Foo (x) without Call passes its one argument by value; Call Foo(x) and Foo(x, y) do
            // not set the flag. The count must be read before the arguments are moved out on the
            // next line.
            s->parenthesisedCall = !isCall && chain->args.size() == 1;
            s->args = std::move(chain->args);
            s->target = std::move(chain->target);
        } else {
            s->target = std::move(chain);
        }
    } else {
        m_pos = start;
        s->target = parseChain(true);
        do {
            // A comma where an argument should begin means it was left out; the null entry keeps
            // the position for evalArgs.
            if (cur().isSymbol(u","))
                s->args.push_back(nullptr);
            else
                s->args.push_back(parseExpression());
        } while (acceptSymbol(u","));
    }
    expectEndOfStatement();
    return s;
}

}  // namespace ordivo::script::internal
