// Helpers for script tests: an output object scripts write to, and one-call runners.
#pragma once

#include "platform/script/ScriptControl.h"
#include "platform/script/ScriptObject.h"
#include "support/QStringPrinter.h"

#include <QStringList>

#include <ostream>

namespace ordivo::script::test {

// Out.Add value appends the value's text; Out.Items gives the count, Out(i) an entry.
class OutputObject : public ScriptObject {
public:
    QString typeName() const override { return QStringLiteral("Output"); }
    Value get(const QString& name, const std::vector<Value>& args) override;
    void set(const QString& name, const std::vector<Value>& args, const Value& value) override;
    Value defaultMember(const std::vector<Value>& args) override;
    std::vector<Value> enumerate() override;

    QStringList lines;
    QString caption;  // a property scripts can read and write
};

struct Ran {
    QString output;  // the Out lines joined with "|"
    std::optional<ScriptError> error;
};

// Adds the code to a fresh host with Out and, when given, runs a procedure.
Ran runScript(const QString& code, const QString& procedure = {}, std::vector<Value> args = {},
              int timeoutMs = 10000);

}  // namespace ordivo::script::test

