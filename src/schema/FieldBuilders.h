// Short constructors that keep the table definitions readable, one field per line.
#pragma once

#include "schema/TableSpec.h"

namespace ordivo::schema::internal {

// Text and Memo accept the empty text unless a definition says otherwise.
constexpr FieldSpec text(std::string_view name, int size, std::string_view description = {},
    std::string_view since = {})
{
    return {name, db::FieldType::Text, size, false, true, false, {}, description, since};
}

constexpr FieldSpec memo(
    std::string_view name, std::string_view description = {}, std::string_view since = {})
{
    return {name, db::FieldType::Memo, 0, false, true, false, {}, description, since};
}

constexpr FieldSpec field(std::string_view name, db::FieldType type,
    std::string_view description = {}, std::string_view since = {})
{
    return {name, type, 0, false, false, false, {}, description, since};
}

constexpr FieldSpec counter(
    std::string_view name, std::string_view description = {}, std::string_view since = {})
{
    return {name, db::FieldType::Long, 0, true, false, false, {}, description, since};
}

} // namespace ordivo::schema::internal
