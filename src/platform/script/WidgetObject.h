// A window or one of its controls as scripts see it (Frm): named controls, the legacy control
// properties, the object's Qt properties and its invokable methods.
#pragma once

#include "platform/script/ScriptObject.h"

#include <QPointer>

class QObject;

namespace ordivo::script {

class WidgetObject : public ScriptObject {
public:
    explicit WidgetObject(QObject* object) : m_object(object) {}

    QString typeName() const override;
    // Order: a legacy property (Text, Caption, Value, Enabled, Visible, ListIndex, ListCount,
    // List(i), Tag, Name), SetFocus, a control named so (any depth, any case), a Qt property,
    // an invokable method. A window that is gone is error 91.
    Value get(const QString& name, const std::vector<Value>& args) override;
    void set(const QString& name, const std::vector<Value>& args, const Value& value) override;
    // Text for text boxes and lists, Value for check boxes and option buttons, Caption else.
    Value defaultMember(const std::vector<Value>& args) override;
    void setDefaultMember(const std::vector<Value>& args, const Value& value) override;

private:
    QObject& object() const;
    QString defaultName() const;
    std::optional<Value> legacyGet(const QString& key, const std::vector<Value>& args) const;
    bool legacySet(const QString& key, const vb::Variant& value);
    QObject* child(const QString& name) const;
    std::optional<Value> invoke(const QString& name, const std::vector<Value>& args);

    QPointer<QObject> m_object;
};

}  // namespace ordivo::script
