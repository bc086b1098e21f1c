// A script value: a vb::Variant, an object reference (Nothing when empty) or an array.
#pragma once

#include "platform/vb/Variant.h"

#include <memory>
#include <variant>

namespace ordivo::script {

class ScriptObject;
class ScriptArray;
using ObjectRef = std::shared_ptr<ScriptObject>;

class Value {
public:
    Value() = default;  // Empty
    Value(const vb::Variant& value) : m_v(value) {}
    Value(vb::Variant&& value) : m_v(std::move(value)) {}
    Value(ObjectRef object) : m_v(std::move(object)) {}
    Value(std::shared_ptr<ScriptArray> array) : m_v(std::move(array)) {}
    template <typename T>
    Value(T value) requires std::is_constructible_v<vb::Variant, T>
        : m_v(vb::Variant(value)) {}

    static Value nothing() { return Value(ObjectRef()); }

    bool isVariant() const { return std::holds_alternative<vb::Variant>(m_v); }
    bool isObject() const { return std::holds_alternative<ObjectRef>(m_v); }  // Nothing too
    bool isNothing() const { return isObject() && !std::get<ObjectRef>(m_v); }
    bool isArray() const { return std::holds_alternative<std::shared_ptr<ScriptArray>>(m_v); }

    // The plain value; 13 for an array, 438 for an object without a default member is the
    // caller's business (see Interpreter), here objects and arrays are 13.
    const vb::Variant& variant() const;
    const ObjectRef& object() const { return std::get<ObjectRef>(m_v); }
    const std::shared_ptr<ScriptArray>& array() const {
        return std::get<std::shared_ptr<ScriptArray>>(m_v);
    }

    // Arrays are values in the language: assignment copies them, objects stay shared.
    Value copied() const;

private:
    std::variant<vb::Variant, ObjectRef, std::shared_ptr<ScriptArray>> m_v;
};

}  // namespace ordivo::script
