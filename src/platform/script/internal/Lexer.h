// Splits script source into tokens: names, literals, symbols and statement ends.
#pragma once

#include "platform/script/internal/Token.h"

#include <optional>
#include <vector>

namespace ordivo::script::internal {

class Lexer {
public:
    explicit Lexer(const QString& source);
    // Compile errors (1031, 1032, 1033) are ScriptErrors with line and column.
    std::vector<Token> tokens();
    // The text of a 1-based line, for error reports.
    static QString lineText(const QString& source, int line);

private:
    QChar peek(int ahead = 0) const;
    bool atLineBreak() const;
    void skipLineBreak();
    bool skipContinuation();
    void skipComment();
    Token lexNumber();
    Token lexHexOrOctal();
    Token lexString();
    Token lexDate();
    Token lexName();
    Token lexSymbol(int column);
    [[noreturn]] void fail(int number, int column) const;

    QString m_src;
    int m_pos = 0;
    int m_line = 1;
    int m_lineStart = 0;
};

// #m/d/yyyy[ h:nn[:ss] [AM|PM]]# or #yyyy-mm-dd ...#: date literals are read month first.
std::optional<double> parseDateLiteral(const QString& text);

}  // namespace ordivo::script::internal
