// Text order for the binary and the text compare methods.
#pragma once

#include "platform/vb/Operators.h"

#include <QString>

namespace ordivo::vb::internal {

// Binary: code units. Text: letters first without case or accents, then accents; case never.
int compareText(const QString& a, const QString& b, CompareMethod method);
Qt::CaseSensitivity caseOf(CompareMethod method);

}  // namespace ordivo::vb::internal
