// Jet's #…# literals: month first (#12/31/2024#), ISO (#2024-12-31#), optional time of day.
#pragma once

#include <optional>
#include <string_view>

namespace ordivo::db::internal::sql {

// The day number (days since 30/12/1899, time as the fraction), or nothing when not a date.
std::optional<double> parseDateLiteral(std::string_view text);

}  // namespace ordivo::db::internal::sql
