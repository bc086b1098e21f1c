// Sessions are numbers handed to the messages control; a closed one no longer sends.
#include "platform/script/MapiSessionObject.h"

#include "platform/script/ScriptError.h"
#include "platform/vb/Convert.h"

#include <QSet>

namespace ordivo::script {

namespace {

// Never destroyed: the scripting window's session may end after static objects are gone.
QSet<int>& openSessions()
{
    static auto* open = new QSet<int>;
    return *open;
}

int nextSessionId()
{
    static int last = 0;
    return ++last;
}

}  // namespace

MapiSessionObject::~MapiSessionObject() { signOff(); }

bool MapiSessionObject::isOpen(int id) { return id != 0 && openSessions().contains(id); }

void MapiSessionObject::signOn()
{
    if (m_sessionId != 0 && !m_newSession)
        return;
    signOff();
    m_sessionId = nextSessionId();
    openSessions().insert(m_sessionId);
}

void MapiSessionObject::signOff()
{
    openSessions().remove(m_sessionId);
    m_sessionId = 0;
}

Value MapiSessionObject::get(const QString& name, const std::vector<Value>& args)
{
    const QString key = name.toUpper();
    if (!args.empty())
        return ScriptObject::get(name, args);
    if (key == u"SIGNON") {
        signOn();
        return Value();
    }
    if (key == u"SIGNOFF") {
        signOff();
        return Value();
    }
    if (key == u"SESSIONID") return vb::Variant(m_sessionId);
    if (key == u"DOWNLOADMAIL") return vb::Variant(m_downloadMail);
    if (key == u"LOGONUI") return vb::Variant(m_logonUi);
    if (key == u"NEWSESSION") return vb::Variant(m_newSession);
    if (key == u"USERNAME") return vb::Variant(m_userName);
    if (key == u"PASSWORD") return vb::Variant(m_password);
    if (key == u"ACTION") return vb::Variant(0);
    return ScriptObject::get(name, args);
}

void MapiSessionObject::set(const QString& name, const std::vector<Value>& args,
                            const Value& value)
{
    const QString key = name.toUpper();
    if (!args.empty()) {
        ScriptObject::set(name, args, value);
        return;
    }
    const vb::Variant v = plain(value);
    if (key == u"DOWNLOADMAIL") m_downloadMail = vb::CBool(v);
    else if (key == u"LOGONUI") m_logonUi = vb::CBool(v);
    else if (key == u"NEWSESSION") m_newSession = vb::CBool(v);
    else if (key == u"USERNAME") m_userName = vb::CStr(v);
    else if (key == u"PASSWORD") m_password = vb::CStr(v);
    else if (key == u"SESSIONID") throw ScriptError(ScriptError::Kind::Runtime, 383);  // read-only
    else if (key == u"ACTION") {
        const int action = vb::CLng(v);
        if (action == 1) signOn();
        else if (action == 2) signOff();
        else throw ScriptError(ScriptError::Kind::Runtime, 380);  // invalid property value
    } else {
        ScriptObject::set(name, args, value);
    }
}

}  // namespace ordivo::script
