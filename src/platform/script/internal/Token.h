// One token of script source, with where it starts.
#pragma once

#include "platform/vb/Variant.h"

#include <QString>

namespace ordivo::script::internal {

enum class TokenKind {
    Identifier,  // names and keywords alike; the parser tells them apart, case-insensitively
    Number,
    String,
    Date,
    Symbol,      // ( ) , . = < > <= >= <> + - * / \ ^ &
    EndOfLine,   // a line break or ':'
    EndOfFile
};

struct Token {
    TokenKind kind = TokenKind::EndOfFile;
    QString text;           // as written (symbols, names); the literal's value in value
    vb::Variant value;
    int line = 1;           // 1-based
    int column = 0;         // 0-based
    bool spaceBefore = false;

    bool is(TokenKind k, QStringView t) const {
        return kind == k && text.compare(t, Qt::CaseInsensitive) == 0;
    }
    bool isWord(QStringView word) const { return is(TokenKind::Identifier, word); }
    bool isSymbol(QStringView symbol) const { return is(TokenKind::Symbol, symbol); }
    bool endsStatement() const {
        return kind == TokenKind::EndOfLine || kind == TokenKind::EndOfFile;
    }
};

}  // namespace ordivo::script::internal
