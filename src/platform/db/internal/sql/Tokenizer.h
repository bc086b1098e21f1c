// Splits a Jet SQL text into tokens, one look-ahead at a time, without allocating.
#pragma once

#include "platform/db/internal/sql/Token.h"

#include <string_view>

namespace ordivo::db::internal::sql {

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : m_text(text) {}

    // The next token; throws a syntax error for an unterminated string, bracket or date.
    Token next();

private:
    Token word(std::size_t start);
    Token number(std::size_t start);
    Token delimited(std::size_t start, char close, TokenKind kind);

    std::string_view m_text;
    std::size_t m_pos = 0;
};

}  // namespace ordivo::db::internal::sql
