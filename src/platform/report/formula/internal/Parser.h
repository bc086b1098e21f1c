// Builds the node tree of a formula and lists what it reads.
#pragma once

#include "platform/report/formula/internal/Node.h"

#include <QString>

#include <memory>

namespace ordivo::report::formula::internal {

// Throws FormulaError with the position of the first fault.
std::shared_ptr<const Program> parseProgram(const QString& source);

}  // namespace ordivo::report::formula::internal
