// ScriptHelper.Sleep msec: a pause the script asks for; it returns Empty.
#include "platform/script/internal/ScriptHelper.h"

#include "platform/script/FScripting.h"
#include "platform/script/ScriptError.h"
#include "platform/vb/Convert.h"

namespace ordivo::script::internal {

Value ScriptHelper::get(const QString& name, const std::vector<Value>& args)
{
    if (name.compare(u"Sleep", Qt::CaseInsensitive) != 0)
        return ScriptObject::get(name, args);
    if (args.size() != 1)
        throw ScriptError(ScriptError::Kind::Runtime, err::WrongArgumentCount);
    FScripting::Sleep(vb::CLng(plain(args[0])));
    return {};
}

}  // namespace ordivo::script::internal
