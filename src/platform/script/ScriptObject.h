// The one interface through which scripts reach program objects: members by name, default member,
// and enumeration for For Each. Hosts derive from it to hand their own objects to scripts.
#pragma once

#include "platform/script/Value.h"

#include <QString>

#include <memory>
#include <vector>

namespace ordivo::script {

class ScriptObject : public std::enable_shared_from_this<ScriptObject> {
public:
    virtual ~ScriptObject() = default;

    // TypeName's text for the object.
    virtual QString typeName() const { return QStringLiteral("Object"); }

    // Reading a property or calling a method used as a value (obj.Name, obj.Item(1)).
    // The default raises 438, so an object only implements what it supports.
    virtual Value get(const QString& name, const std::vector<Value>& args);
    // obj.Name = value, obj.Name(args) = value; Set obj.Name = object arrives the same way.
    virtual void set(const QString& name, const std::vector<Value>& args, const Value& value);
    // A method called as a statement, its result dropped; by default the same as get.
    virtual Value call(const QString& name, const std::vector<Value>& args);
    // obj(args) and the value of obj where a plain value is needed; the default raises 438.
    virtual Value defaultMember(const std::vector<Value>& args);
    virtual void setDefaultMember(const std::vector<Value>& args, const Value& value);
    // The items For Each walks; the default raises 451 (not a collection).
    virtual std::vector<Value> enumerate();

    // The plain value of an argument: an object gives its default member's value (a record's
    // field its value), Nothing is 91, an array 13.
    static vb::Variant plain(const Value& value);
};

}  // namespace ordivo::script
