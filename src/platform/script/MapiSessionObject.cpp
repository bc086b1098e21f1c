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
    if (const auto stored = readStoredProperty(storedProperties(), key)) return *stored;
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
    if (writeStoredProperty(storedProperties(), key, v)) return;
    if (key == u"SESSIONID") throw ScriptError(ScriptError::Kind::Runtime, 383);  // read-only
    if (key != u"ACTION") {
        ScriptObject::set(name, args, value);
        return;
    }
    const int action = vb::CLng(v);
    if (action == 1) signOn();
    else if (action == 2) signOff();
    else throw ScriptError(ScriptError::Kind::Runtime, 380);  // invalid property value
}

StoredProperties MapiSessionObject::storedProperties()
{
    return {{u"DOWNLOADMAIL", &m_downloadMail}, {u"LOGONUI", &m_logonUi},
            {u"NEWSESSION", &m_newSession},     {u"USERNAME", &m_userName},
            {u"PASSWORD", &m_password}};
}

}  // namespace ordivo::script
