// The object scripts see as ScriptHelper: offers Sleep.
#pragma once

#include "platform/script/ScriptObject.h"

namespace ordivo::script::internal {

class ScriptHelper : public ScriptObject {
public:
    QString typeName() const override { return QStringLiteral("FScripting"); }
    Value get(const QString& name, const std::vector<Value>& args) override;
};

}  // namespace ordivo::script::internal
