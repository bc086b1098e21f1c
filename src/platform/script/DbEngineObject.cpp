// The engine's members scripts use; other databases open through the same layer as the main one.
#include "platform/script/DbEngineObject.h"

#include "platform/script/DatabaseObject.h"
#include "platform/script/FileSystemObject.h"
#include "platform/script/ScriptError.h"
#include "platform/vb/Convert.h"

namespace ordivo::script {

// Opens and creates databases for scripts and passes transaction calls to the main database. The
// new databases come back as DatabaseObjects of their own, and BeginTrans, CommitTrans and
// Rollback act on m_main, not on them. A name with an unsuitable number of arguments falls through
// to ScriptObject.
Value DbEngineObject::get(const QString& name, const std::vector<Value>& args)
{
    const QString key = name.toUpper();
    // A missing argument reads as Empty, so the branches need no size checks of their own.
    const auto argument = [&args](std::size_t i) {
        return i < args.size() ? plain(args[i]) : vb::Variant();
    };
    if (key == u"OPENDATABASE" && !args.empty() && args.size() <= 4) {
        db::OpenOptions options;
        // An omitted or Empty option counts as false without going through CBool.
        options.exclusive = !argument(1).isEmpty() && vb::CBool(argument(1));
        options.readOnly = !argument(2).isEmpty() && vb::CBool(argument(2));
        const QString path = FileSystemObject::localPath(vb::CStr(argument(0)));
        return ObjectRef(std::make_shared<DatabaseObject>(db::Database::open(path, options)));
    }
    if (key == u"CREATEDATABASE" && !args.empty() && args.size() <= 3) {
        const QString path = FileSystemObject::localPath(vb::CStr(argument(0)));
        return ObjectRef(std::make_shared<DatabaseObject>(db::Database::create(path)));
    }
    // Index 0 is the sole workspace and is this same object, so Workspaces(0).BeginTrans reaches
    // the branch below. shared_from_this() needs the engine to be held by a shared pointer.
    if (key == u"WORKSPACES" && args.size() == 1) {
        if (vb::CLng(argument(0)) != 0)
            throw ScriptError(ScriptError::Kind::Runtime, err::SubscriptOutOfRange);
        return ObjectRef(shared_from_this());
    }
    if (args.empty()) {
        if (key == u"BEGINTRANS") {
            m_main.beginTrans();
            return {};
        }
        if (key == u"COMMITTRANS") {
            m_main.commitTrans();
            return {};
        }
        if (key == u"ROLLBACK") {
            m_main.rollback();
            return {};
        }
    }
    return ScriptObject::get(name, args);
}

}  // namespace ordivo::script
