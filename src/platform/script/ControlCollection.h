// A window's controls as one collection (Frm.Controls), or the elements of one control array
// (Frm.txtMail): For Each, Count, and items by name or by index.
#pragma once

#include "platform/script/ScriptObject.h"

#include <QPointer>

#include <optional>
#include <utility>

class QObject;

namespace ordivo::script {

class ControlCollection : public ScriptObject {
public:
    // arrayName empty: every named control of window, in the order they were made. Otherwise
    // the controls named arrayName followed by their index ("txtMail1", "txtMail_1" or
    // "txtMail(1)"), by index.
    explicit ControlCollection(QObject* window, QString arrayName = {});

    QString typeName() const override { return QStringLiteral("Object"); }
    // Count, Item(i), LBound and UBound (arrays).
    Value get(const QString& name, const std::vector<Value>& args) override;
    // Controls(i) is the i-th control (from 0) or the control named so; txtMail(i) is the
    // element with index i. A missing one is error 340 (array) or 730 (collection).
    Value defaultMember(const std::vector<Value>& args) override;
    std::vector<Value> enumerate() override;

    // The element of a control array: the control named arrayName with that index.
    static QObject* element(QObject& window, const QString& arrayName, int index);
    // Whether window holds a control array of that name.
    static bool isArray(QObject& window, const QString& arrayName);

private:
    QObject& window() const;
    std::vector<std::pair<int, QObject*>> items() const;  // index, control
    Value item(const Value& which);

    QPointer<QObject> m_window;
    QString m_arrayName;
};

}  // namespace ordivo::script
