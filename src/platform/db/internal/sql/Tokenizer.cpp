// Jet's lexical rules: [bracketed names], '…' and "…" strings with doubled quotes, #dates#.
#include "platform/db/internal/sql/Tokenizer.h"

#include "platform/db/internal/sql/SqlError.h"

namespace ordivo::db::internal::sql {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes from 0x80 up count as letters, so an accented UTF-8 name stays one word without being
// decoded.
bool isWordStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}
// Digits and $ continue a word but cannot open one: A1$ is a single Word, while a leading $ is
// refused by next().
bool isWordPart(char c) { return isWordStart(c) || isDigit(c) || c == '$'; }

}  // namespace

Token Tokenizer::next() {
    while (m_pos < m_text.size() && isSpace(m_text[m_pos])) ++m_pos;
    const std::size_t start = m_pos;
    // The position stays put here, so calling again after the end keeps giving End.
    if (m_pos >= m_text.size()) return {TokenKind::End, {}, start};
    const char c = m_text[m_pos];
    if (isWordStart(c)) return word(start);
    // A dot opens a number only when a digit follows: .5 is one Number, but T.F gives Word,
    // Symbol, Word.
    if (isDigit(c) || (c == '.' && m_pos + 1 < m_text.size() && isDigit(m_text[m_pos + 1])))
        return number(start);
    switch (c) {
    case '[': return delimited(start, ']', TokenKind::Bracketed);
    case '#': return delimited(start, '#', TokenKind::Date);
    case '\'':
    case '"': {
        ++m_pos;
        for (;;) {
            if (m_pos >= m_text.size())
                throwSyntax(code::Expression, "Stringa non terminata", m_text, start);
            if (m_text[m_pos] == c) {
                // A doubled quote belongs to the string, so both characters are passed over and
                // stay in the slice: 'it''s' gives it''s. The other kind of quote needs no
                // doubling.
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == c) {
                    m_pos += 2;
                    continue;
                }
                break;
            }
            ++m_pos;
        }
        // With the opening quote of 'ab' at offset 4, m_pos is 7 at the closing one, and the
        // length is 7 - 4 - 1 = 2.
        Token t{TokenKind::String, m_text.substr(start + 1, m_pos - start - 1), start, c};
        ++m_pos;
        return t;
    }
    case '?': ++m_pos; return {TokenKind::Param, m_text.substr(start, 1), start};
    case '<':
        if (m_pos + 1 < m_text.size() && (m_text[m_pos + 1] == '>' || m_text[m_pos + 1] == '=')) {
            m_pos += 2;
            return {TokenKind::Symbol, m_text.substr(start, 2), start};
        }
        break;
    case '>':
        if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '=') {
            m_pos += 2;
            return {TokenKind::Symbol, m_text.substr(start, 2), start};
        }
        break;
    case '=':
    case '+':
    case '-':
    case '*':
    case '/':
    case '\\':
    case '&':
    case '^':
    case '(':
    case ')':
    case ',':
    case '.':
    case ';':
    case '!': break;
    // throwSyntax does not return, so no unknown character reaches the one-character Symbol below.
    default: throwSyntax(code::Expression, "Carattere non valido", m_text, start);
    }
    ++m_pos;
    return {TokenKind::Symbol, m_text.substr(start, 1), start};
}

Token Tokenizer::word(std::size_t start) {
    while (m_pos < m_text.size() && isWordPart(m_text[m_pos])) ++m_pos;
    return {TokenKind::Word, m_text.substr(start, m_pos - start), start};
}

// A sign is never part of the number: -5 arrives as a Symbol and a Number.
Token Tokenizer::number(std::size_t start) {
    while (m_pos < m_text.size() && isDigit(m_text[m_pos])) ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == '.') {
        ++m_pos;
        while (m_pos < m_text.size() && isDigit(m_text[m_pos])) ++m_pos;
    }
    if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
        std::size_t p = m_pos + 1;
        if (p < m_text.size() && (m_text[p] == '+' || m_text[p] == '-')) ++p;
        // m_pos moves past the e only once a digit is found: 2E+3 is one Number, while 2E+ gives
        // 2, then the Word E and the Symbol +.
        if (p < m_text.size() && isDigit(m_text[p])) {
            m_pos = p;
            while (m_pos < m_text.size() && isDigit(m_text[m_pos])) ++m_pos;
        }
    }
    return {TokenKind::Number, m_text.substr(start, m_pos - start), start};
}

Token Tokenizer::delimited(std::size_t start, char close, TokenKind kind) {
    // Searching from start + 1 keeps an opening # from closing itself. The first closing character
    // ends the token, with no doubling as in strings, and [] gives an empty text.
    const std::size_t end = m_text.find(close, start + 1);
    if (end == std::string_view::npos)
        throwSyntax(code::Expression,
                    kind == TokenKind::Date ? "Data non terminata" : "Nome non terminato", m_text,
                    start);
    m_pos = end + 1;
    return {kind, m_text.substr(start + 1, end - start - 1), start};
}

}  // namespace ordivo::db::internal::sql
