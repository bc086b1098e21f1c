// One lexical unit of a Jet SQL text: a slice of the text, never a copy.
#pragma once

#include <cstddef>
#include <string_view>

namespace ordivo::db::internal::sql {

enum class TokenKind {
    End,
    Word,       // identifier or keyword: ABC, Sum, DEFAULT
    Bracketed,  // [C/C], [;DATABASE=x.db]; text is the inside
    String,     // 'x' or "x"; text is the inside, doubled quotes still doubled
    Number,     // 12, 1.5, 2E3
    Date,       // #12/31/2024#; text is the inside
    Param,      // ?
    Symbol,     // = <> <= >= < > + - * / \ & ^ ( ) , . ; !
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;
    std::size_t pos = 0;  // byte offset of the token in the statement
    char quote = 0;       // ' or " for String tokens
};

}  // namespace ordivo::db::internal::sql
