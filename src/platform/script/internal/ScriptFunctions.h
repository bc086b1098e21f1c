// The functions and constants every script sees: the run time's functions from platform/vb, plus
// those that need arrays, objects or the prompter.
#pragma once

#include "platform/script/Value.h"

#include <QString>

#include <optional>
#include <vector>

namespace ordivo::script::internal {

class Interpreter;

// key is the upper-case name; argCount the arguments given.
bool hasFunction(const QString& key, int argCount);
Value callFunction(Interpreter& interpreter, const QString& key, std::vector<Value>& args);
std::optional<vb::Variant> constant(const QString& key);

}  // namespace ordivo::script::internal
