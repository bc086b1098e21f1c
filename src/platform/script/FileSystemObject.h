// Scripting.FileSystemObject, the basics scripts use: files, folders, names and text files.
#pragma once

#include "platform/script/ScriptObject.h"

namespace ordivo::script {

class FileSystemObject : public ScriptObject {
public:
    QString typeName() const override { return QStringLiteral("FileSystemObject"); }
    Value get(const QString& name, const std::vector<Value>& args) override;

    // Script paths may use "\"; they are read with the platform separator.
    static QString localPath(const QString& path);
};

}  // namespace ordivo::script
