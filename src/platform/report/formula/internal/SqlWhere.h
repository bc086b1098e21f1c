// A record selection as a Jet WHERE condition, where every piece of it has the same meaning in
// SQL.
#pragma once

#include "platform/report/formula/internal/Node.h"

#include <QString>

#include <optional>

namespace ordivo::report::formula::internal {

// Nothing when any piece (a formula, a variable, &, if, a function SQL writes otherwise) has no
// translation with the same result.
std::optional<QString> sqlWhere(const Node& root);

}  // namespace ordivo::report::formula::internal
