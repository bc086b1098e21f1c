// Builds the parsed form of a script from its tokens; compile errors carry line and column.
#pragma once

#include "platform/script/internal/Syntax.h"
#include "platform/script/internal/Token.h"
#include "platform/script/ScriptError.h"
#include "platform/vb/ExpressionLimits.h"

#include <vector>

namespace ordivo::script::internal {

class Parser {
public:
    explicit Parser(const QString& source);
    std::unique_ptr<Program> parse();

private:
    const Token& cur() const { return m_tokens[m_pos]; }
    const Token& next() { return m_tokens[m_pos++]; }
    bool acceptWord(QStringView word);
    bool acceptSymbol(QStringView symbol);
    void expectWord(QStringView word, int number);
    void expectSymbol(QStringView symbol, int number);
    QString expectName();
    void expectEndOfStatement();
    void skipEndsOfLine();
    [[noreturn]] void fail(int number) const;
    [[noreturn]] void failAt(int number, const Token& at) const;

    std::shared_ptr<Procedure> parseProcedure();
    void parseClass();
    void addProcedure(std::shared_ptr<Procedure> proc, const Token& nameToken);
    Block parseBlock(std::initializer_list<QStringView> terminators);
    bool atTerminator(std::initializer_list<QStringView> terminators) const;
    std::unique_ptr<Stmt> parseStatement();
    std::unique_ptr<Stmt> startStmt(Stmt::Kind kind) const;
    std::unique_ptr<Stmt> parseDim(bool constant);
    std::unique_ptr<Stmt> parseReDim();
    std::unique_ptr<Stmt> parseIf();
    void parseSingleLineIf(Stmt& stmt);
    std::unique_ptr<Stmt> parseSelect();
    std::unique_ptr<Stmt> parseFor();
    std::unique_ptr<Stmt> parseDo();
    std::unique_ptr<Stmt> parseWhile();
    std::unique_ptr<Stmt> parseExit();
    std::unique_ptr<Stmt> parseWith();
    std::unique_ptr<Stmt> parseOnError();
    std::unique_ptr<Stmt> parseSimple(bool isSet, bool isCall);

    ExprPtr parseExpression();
    ExprPtr parseBinaryLevel(int level);
    ExprPtr parseNot();
    ExprPtr parseUnary();
    ExprPtr parsePower();
    ExprPtr parsePrimary();
    ExprPtr parseChain(bool stopBeforeFinalParen);
    ExprPtr parsePostfix(ExprPtr expr, bool stopBeforeFinalParen);
    std::vector<ExprPtr> parseArguments();  // after '(' up to and including ')'
    ExprPtr make(Expr::Kind kind, const Token& at) const;
    ExprPtr measured(ExprPtr expr) const;
    class Nesting;

    QString m_source;
    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    Program* m_program = nullptr;
    int m_loopDo = 0;
    int m_loopFor = 0;
    int m_singleLineIf = 0;
    int m_nesting = 0;  // guards the parser's own recursion against absurdly nested source
    QString m_procKind;  // "Sub", "Function" or empty at top level
};

// Counts one level of nesting for as long as it lives; too deep is a compile error, not a crash.
class Parser::Nesting : public vb::NestingGuard {
public:
    explicit Nesting(Parser& parser)
        : vb::NestingGuard(parser.m_nesting, [&parser] { parser.fail(err::OutOfStackSpace); })
    {
    }
};

}  // namespace ordivo::script::internal
