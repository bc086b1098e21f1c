// The run time's functions by name over Variants, for the SQL functions, formulas and scripts.
#pragma once

#include "platform/vb/Variant.h"

#include <QStringView>

#include <span>

namespace ordivo::vb {

struct Builtin {
    const char* name;  // "Left"; "Left$" is found too and never returns Null (94 instead)
    int minArgs;
    int maxArgs;
    Variant (*call)(std::span<const Variant> args);
};

// Null rules as the run time: text functions give Null for a Null text, numeric arguments that
// are Null raise 94. Names are matched case-insensitively, with or without a trailing "$".
const Builtin* findBuiltin(QStringView name);
std::span<const Builtin> builtins();
// Checks the argument count (error 450 when wrong) and calls; unknown names are error 5.
Variant callBuiltin(QStringView name, std::span<const Variant> args);

}  // namespace ordivo::vb
