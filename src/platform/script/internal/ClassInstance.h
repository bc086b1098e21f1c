// An object made with New from a class the script declares; its members run in the interpreter.
#pragma once

#include "platform/script/ScriptObject.h"
#include "platform/script/internal/Syntax.h"

#include <QHash>

namespace ordivo::script::internal {

class Interpreter;
using Cell = std::shared_ptr<Value>;

class ClassInstance : public ScriptObject {
public:
    // The interpreter is reached through a link that dies with it, so an instance a host kept
    // longer gives error 91 instead of touching a freed interpreter.
    ClassInstance(std::weak_ptr<Interpreter*> interpreter, std::shared_ptr<const ClassDef> def)
        : m_interpreter(std::move(interpreter)), m_def(std::move(def)) {}
    // The last reference gone: Class_Terminate runs, unless the interpreter is gone too.
    ~ClassInstance() override;

    QString typeName() const override { return m_def->name; }
    Value get(const QString& name, const std::vector<Value>& args) override;
    void set(const QString& name, const std::vector<Value>& args, const Value& value) override;
    Value defaultMember(const std::vector<Value>& args) override;
    void setDefaultMember(const std::vector<Value>& args, const Value& value) override;

    const ClassDef& def() const { return *m_def; }
    QHash<QString, Cell> fields;  // by upper-case name, private ones too

private:
    Interpreter& interpreter() const;

    std::weak_ptr<Interpreter*> m_interpreter;
    std::shared_ptr<const ClassDef> m_def;
};

}  // namespace ordivo::script::internal
