// A record selection as a Jet WHERE condition, where every piece of it has the same meaning in
// SQL.
#pragma once

#include "platform/report/formula/internal/Node.h"

#include <QString>

#include <QStringList>

#include <optional>
#include <vector>

namespace ordivo::report::formula::internal {

// Nothing when any piece (a formula, a variable, &, if, a function SQL writes otherwise) has no
// translation with the same result.
std::optional<QString> sqlWhere(const Node& root);

// A condition a record must meet for the selection to pick it, and the tables it names.
struct SqlCondition {
    QString sql;
    QStringList tables;  // upper case
};
// The top-level AND terms that compare a field with a literal or another field (=, <>, <, <=,
// >, >=, IsNull, Not IsNull; Date(y,m,d) and UCase of a field as operands), translated; the
// other terms are left out, so the conditions never drop a record the selection picks.
std::vector<SqlCondition> sqlConditions(const Node& root);

}  // namespace ordivo::report::formula::internal
