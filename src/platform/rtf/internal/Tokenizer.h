// Splits RTF bytes into groups, control words, symbols and text, never reading past the end.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace ordivo::rtf::internal {

enum class TokenKind { End, GroupStart, GroupEnd, Word, Symbol, Hex, Text };

struct Token {
    TokenKind kind = TokenKind::End;
    QByteArray word;       // control word name, or the symbol character
    bool hasParam = false;
    int param = 0;         // clamped to the 32-bit range
    QByteArray data;       // text bytes, or the byte of \'hh
};

class Tokenizer {
public:
    explicit Tokenizer(QByteArrayView input) : m_in(input) {}

    Token next();
    // Raw bytes for \binN, read right after that word; shorter when the input ends first.
    QByteArray takeBinary(qint64 count);
    qint64 position() const { return m_pos; }

private:
    Token readControl();
    Token readText();

    QByteArrayView m_in;
    qint64 m_pos = 0;
};

}  // namespace ordivo::rtf::internal
