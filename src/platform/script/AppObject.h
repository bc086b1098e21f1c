// App as scripts see it: the program folder (without the final separator), title, file name and
// version, as the shell hands them over.
#pragma once

#include "platform/script/ScriptObject.h"

namespace ordivo::script {

struct AppInfo {
    QString path;     // the program folder
    QString title;
    QString exeName;  // the program's file name without extension
    int major = 0;
    int minor = 0;
    int revision = 0;
};

class AppObject : public ScriptObject {
public:
    explicit AppObject(AppInfo info) : m_info(std::move(info)) {}

    QString typeName() const override { return QStringLiteral("App"); }
    Value get(const QString& name, const std::vector<Value>& args) override;

private:
    AppInfo m_info;
};

}  // namespace ordivo::script
