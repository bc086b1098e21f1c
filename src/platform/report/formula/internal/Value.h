// A value while a formula runs: a Variant, an array of them, or a range for "in".
#pragma once

#include "platform/vb/Variant.h"

#include <QString>

#include <map>
#include <vector>

namespace ordivo::report::formula::internal {

struct Value {
    enum class Kind { Scalar, Array, Range };
    Kind kind = Kind::Scalar;
    vb::Variant scalar;
    std::vector<vb::Variant> items;  // Array; Range: low and high
    bool lowOpen = false, highOpen = false;

    Value() = default;
    Value(vb::Variant v) : scalar(std::move(v)) {}
    static Value array(std::vector<vb::Variant> items)
    {
        Value v;
        v.kind = Kind::Array;
        v.items = std::move(items);
        return v;
    }
    bool isScalar() const { return kind == Kind::Scalar; }
};

// Variables by upper-case name.
struct VariableTable {
    std::map<QString, Value> values;
};

}  // namespace ordivo::report::formula::internal
