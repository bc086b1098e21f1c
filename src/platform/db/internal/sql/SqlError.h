// Syntax errors of the translator, raised as engine errors that name where the text went wrong.
#pragma once

#include <cstddef>
#include <string_view>

namespace ordivo::db::internal::sql {

// Jet's numbers for a statement it cannot read.
namespace code {
inline constexpr int Expression = 3075;  // syntax error in an expression
inline constexpr int FromClause = 3131;
inline constexpr int InsertInto = 3134;
inline constexpr int Update = 3144;
inline constexpr int Statement = 3129;  // not DELETE, INSERT, PROCEDURE, SELECT or UPDATE
inline constexpr int CreateTable = 3290;
inline constexpr int FieldDefinition = 3292;
inline constexpr int Constraint = 3289;
inline constexpr int AlterTable = 3293;
inline constexpr int DropStatement = 3295;
inline constexpr int CreateIndex = 3320;
inline constexpr int UnknownFunction = 3085;
inline constexpr int UnknownInsertField = 3127;
inline constexpr int OrderBy = 3138;
inline constexpr int Join = 3135;
inline constexpr int Transform = 3130;
inline constexpr int TooComplex = 3360;
}  // namespace code

// Throws db::Error(number): "<what> (posizione n, vicino a '<text>')".
[[noreturn]] void throwSyntax(int number, std::string_view what, std::string_view statement,
                              std::size_t pos);

}  // namespace ordivo::db::internal::sql
