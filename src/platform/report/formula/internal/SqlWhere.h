// A record selection as a Jet WHERE condition, where every piece of it has the same meaning in
// SQL.
#pragma once

#include "platform/report/formula/FieldResolver.h"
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

// A translated term as a record is checked against it: a comparison of two operands (a field,
// or a literal or Date(y,m,d) worked out once), or IsNull / Not IsNull of a field.
struct SettleOperand {
    const Node* field = nullptr;
    vb::Variant literal;
};
struct SettleTerm {
    enum class Kind { Compare, IsNull, NotIsNull };
    Kind kind = Kind::Compare;
    QString op;  // Compare: = <> < <= > >=
    SettleOperand left, right;
};
// The top-level AND terms, when sqlConditions translates every one of them; else nothing.
std::optional<std::vector<SettleTerm>> settleTerms(const Node& root);
// Whether a record SQLite returned for those terms meets each of them as the formula compares,
// seen from its values alone (record gives Empty for a field whose stored form it does not
// read back unchanged): numbers any way (Currency aside); dates from day 0 on by =, <= and >=,
// as reading rounds them to the second; texts equal, or compared any way when both are plain
// ASCII, as NOCASE folds ASCII letters alone; IsNull by the value. False: evaluate the record.
bool settles(const std::vector<SettleTerm>& terms, FieldResolver& record);

}  // namespace ordivo::report::formula::internal
