// Scripting.Dictionary: keys and items in insertion order, text keys compared by CompareMode.
#pragma once

#include "platform/script/ScriptObject.h"

#include <QHash>

namespace ordivo::script {

class Dictionary : public ScriptObject {
public:
    QString typeName() const override { return QStringLiteral("Dictionary"); }
    Value get(const QString& name, const std::vector<Value>& args) override;
    void set(const QString& name, const std::vector<Value>& args, const Value& value) override;
    Value defaultMember(const std::vector<Value>& args) override;
    void setDefaultMember(const std::vector<Value>& args, const Value& value) override;
    std::vector<Value> enumerate() override;  // the keys

private:
    struct Entry {
        Value key;
        Value item;
    };
    QString lookupKey(const Value& key) const;
    Value& item(const Value& key);  // added, Empty, when missing
    void reindex();

    std::vector<Entry> m_entries;
    QHash<QString, std::size_t> m_index;
    int m_compareMode = 0;
};

}  // namespace ordivo::script
