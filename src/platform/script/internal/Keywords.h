// The language's reserved words, which cannot name a variable or begin an expression.
#pragma once

#include <QString>

namespace ordivo::script::internal {

bool isReserved(const QString& word);

}  // namespace ordivo::script::internal
