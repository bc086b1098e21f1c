// Splits a formula text into tokens with their offsets.
#pragma once

#include <QString>

#include <vector>

namespace ordivo::report::formula::internal {

enum class TokenKind { Number, Text, Field, FormulaRef, Parameter, Name, Symbol, End };

struct Token {
    TokenKind kind = TokenKind::End;
    int position = 0;
    QString text;   // Name as written; Symbol ("<=", ":="); Text without quotes; Field table
    QString text2;  // Field: the field name
    double number = 0;
};

// Throws FormulaError at an unclosed text or brace, or a character the language lacks.
std::vector<Token> tokenize(const QString& source);

}  // namespace ordivo::report::formula::internal
