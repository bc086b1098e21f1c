// Err: what On Error Resume Next trapped, and Err.Raise for scripts' own errors.
#include "platform/script/ErrObject.h"

#include "platform/script/ScriptError.h"
#include "platform/vb/Convert.h"

namespace ordivo::script {

void ErrObject::fill(int number, const QString& description, const QString& source)
{
    m_number = number;
    m_description = description;
    m_source = source;
}

Value ErrObject::get(const QString& name, const std::vector<Value>& args)
{
    const QString key = name.toUpper();
    if (key == u"NUMBER" && args.empty())
        return vb::Variant(m_number);
    if (key == u"DESCRIPTION" && args.empty())
        return vb::Variant(m_description);
    if (key == u"SOURCE" && args.empty())
        return vb::Variant(m_source);
    if (key == u"HELPFILE" && args.empty())
        return vb::Variant(QString());
    if (key == u"HELPCONTEXT" && args.empty())
        return vb::Variant(0);
    if (key == u"CLEAR" && args.empty()) {
        clear();
        return {};
    }
    if (key == u"RAISE")
        raise(args);
    return ScriptObject::get(name, args);
}

void ErrObject::set(const QString& name, const std::vector<Value>& args, const Value& value)
{
    const QString key = name.toUpper();
    if (!args.empty())
        ScriptObject::set(name, args, value);
    if (key == u"NUMBER")
        m_number = vb::CLng(plain(value));
    else if (key == u"DESCRIPTION")
        m_description = vb::CStr(plain(value));
    else if (key == u"SOURCE")
        m_source = vb::CStr(plain(value));
    else
        ScriptObject::set(name, args, value);
}

Value ErrObject::defaultMember(const std::vector<Value>& args)
{
    return get(QStringLiteral("Number"), args);
}

// Err.Raise number [, source [, description]]; a known number without a text takes its own text.
void ErrObject::raise(const std::vector<Value>& args)
{
    if (args.empty() || args.size() > 5)
        throw ScriptError(ScriptError::Kind::Runtime, err::WrongArgumentCount);
    const int number = vb::CLng(plain(args[0]));
    if (number == 0)
        throw ScriptError(ScriptError::Kind::Runtime, err::InvalidProcedureCall);
    const bool hasText = args.size() > 2 && !args[2].isVariant() ? false
                         : args.size() > 2 && !plain(args[2]).isEmpty();
    const QString text = hasText ? vb::CStr(plain(args[2])) : describe(number);
    ScriptError e(ScriptError::Kind::Runtime, number, text);
    if (args.size() > 1 && args[1].isVariant() && !plain(args[1]).isEmpty())
        e.setSource(vb::CStr(plain(args[1])));
    throw e;
}

}  // namespace ordivo::script
