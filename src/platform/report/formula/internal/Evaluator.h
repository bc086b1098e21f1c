// Runs a parsed formula against a resolver.
#pragma once

#include "platform/report/formula/FieldResolver.h"
#include "platform/report/formula/internal/Node.h"
#include "platform/report/formula/internal/Value.h"

namespace ordivo::report::formula::internal {

// shared: the store of Global and Shared variables (not null).
Value evaluateProgram(const Program& program, FieldResolver& resolver, VariableTable& shared);

}  // namespace ordivo::report::formula::internal
