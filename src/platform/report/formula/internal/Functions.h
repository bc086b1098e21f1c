// The functions a formula can call, by name: text, number, date and conversion functions.
#pragma once

#include "platform/report/formula/internal/Value.h"

#include <QStringView>

#include <span>

namespace ordivo::report::formula::internal {

struct FunctionDef {
    const char* name;
    int minArgs;
    int maxArgs;
    // Null-aware functions see Null arguments; for the others a Null argument gives Null.
    bool nullAware;
    Value (*call)(std::span<const Value> args);
};

// Names are matched case-insensitively; nothing when the language has no such function.
const FunctionDef* findFunction(QStringView name);

// ToText's rules, shared with the & operator on numbers and dates.
QString toText(const vb::Variant& value);

}  // namespace ordivo::report::formula::internal
