// DbEngine as scripts see it: OpenDatabase, CreateDatabase, and transactions on the main database
// (its default workspace, also reached as Workspaces(0)).
#pragma once

#include "platform/db/Database.h"
#include "platform/script/ScriptObject.h"

namespace ordivo::script {

class DbEngineObject : public ScriptObject {
public:
    explicit DbEngineObject(db::Database main) : m_main(std::move(main)) {}

    QString typeName() const override { return QStringLiteral("DBEngine"); }
    Value get(const QString& name, const std::vector<Value>& args) override;

private:
    db::Database m_main;
};

}  // namespace ordivo::script
