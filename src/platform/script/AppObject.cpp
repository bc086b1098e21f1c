// The application object's read-only members.
#include "platform/script/AppObject.h"

namespace ordivo::script {

// Answers argument-free reads of the program's details from the AppInfo copy, matching names in
// upper case so that scripts may write them in any case, and leaves everything else to
// ScriptObject.
Value AppObject::get(const QString& name, const std::vector<Value>& args)
{
    const QString key = name.toUpper();
    if (!args.empty())
        return ScriptObject::get(name, args);
    if (key == u"PATH") {
        QString path = m_info.path;
        // Strips repeated separators of both kinds, but keeps the last character so that "/" does
        // not become empty.
        while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
            path.chop(1);
        return vb::Variant(path);
    }
    if (key == u"TITLE") return vb::Variant(m_info.title);
    if (key == u"EXENAME") return vb::Variant(m_info.exeName);
    if (key == u"MAJOR") return vb::Variant::integer(static_cast<std::int16_t>(m_info.major));
    if (key == u"MINOR") return vb::Variant::integer(static_cast<std::int16_t>(m_info.minor));
    if (key == u"REVISION")
        return vb::Variant::integer(static_cast<std::int16_t>(m_info.revision));
    return ScriptObject::get(name, args);
}

}  // namespace ordivo::script
