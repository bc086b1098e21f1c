// The script's Err object: the last trapped error, Clear and Raise.
#pragma once

#include "platform/script/ScriptObject.h"

namespace ordivo::script {

class ErrObject : public ScriptObject {
public:
    QString typeName() const override { return QStringLiteral("ErrObject"); }
    Value get(const QString& name, const std::vector<Value>& args) override;
    void set(const QString& name, const std::vector<Value>& args, const Value& value) override;
    Value defaultMember(const std::vector<Value>& args) override;

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }
    void fill(int number, const QString& description, const QString& source);
    void clear() { fill(0, {}, {}); }

private:
    [[noreturn]] void raise(const std::vector<Value>& args);

    int m_number = 0;
    QString m_description;
    QString m_source;
};

}  // namespace ordivo::script
