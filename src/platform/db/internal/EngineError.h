// The engine errors every back end reports alike, with the legacy numbers callers test.
#pragma once

#include <QString>

namespace ordivo::db::internal {

[[noreturn]] void throwDuplicateKey(const QString& detail);
[[noreturn]] void throwFieldRequired(const QString& field);
// A CHECK constraint the table builder named "<field>:<rule>".
[[noreturn]] void throwRuleBroken(const QString& constraintName);
// A relation trigger's refusal, "relation:<name>:<rule>".
[[noreturn]] void throwRelationRefused(const QString& message);
[[noreturn]] void throwNoSuchTable(const QString& name);
[[noreturn]] void throwLocked();

}  // namespace ordivo::db::internal
