// The output object and runners the script tests share.
#include "ScriptTestHost.h"

#include "platform/script/ScriptArray.h"
#include "platform/script/ScriptError.h"
#include "platform/vb/Convert.h"

namespace ordivo::script::test {

namespace {

// Gives script tests one readable string for all that a script did. Scripts call Out.Add, which
// turns its arguments into text and stores them as one entry in lines; runScript joins the entries
// with "|" and returns them with the error, if one was thrown. Values without plain text get marks
// in angle brackets, so a test can tell Null or Empty from an empty string.
QString textOf(const Value& v)
{
    if (v.isArray())
        return QStringLiteral("<array>");
    if (v.isNothing())
        return QStringLiteral("<Nothing>");
    if (v.isObject() && v.object()->typeName() == u"ErrObject")
        return QStringLiteral("<ErrObject>");
    const vb::Variant value = ScriptObject::plain(v);  // a record's field gives its value
    if (value.isNull())
        return QStringLiteral("<Null>");
    if (value.isEmpty())
        return QStringLiteral("<Empty>");
    return vb::CStr(value);
}

}  // namespace

Value OutputObject::get(const QString& name, const std::vector<Value>& args)
{
    if (name.compare(u"Add", Qt::CaseInsensitive) == 0) {
        QStringList parts;
        for (const Value& a : args)
            parts << textOf(a);
        lines << parts.join(u',');
        return {};
    }
    if (name.compare(u"Count", Qt::CaseInsensitive) == 0 && args.empty())
        return vb::Variant(static_cast<int>(lines.size()));
    if (name.compare(u"Caption", Qt::CaseInsensitive) == 0 && args.empty())
        return vb::Variant(caption);
    // shared_from_this needs the object to be held by a shared_ptr already, as runScript does with
    // make_shared.
    if (name.compare(u"Self", Qt::CaseInsensitive) == 0 && args.empty())
        return ObjectRef(shared_from_this());
    return ScriptObject::get(name, args);
}

void OutputObject::set(const QString& name, const std::vector<Value>& args, const Value& value)
{
    if (name.compare(u"Caption", Qt::CaseInsensitive) == 0 && args.empty())
        caption = vb::CStr(plain(value));
    else
        ScriptObject::set(name, args, value);
}

Value OutputObject::defaultMember(const std::vector<Value>& args)
{
    // Out without an index reads as the caption; one argument is a zero-based index into lines, so
    // with two entries Out(2) raises SubscriptOutOfRange.
    if (args.size() != 1)
        return vb::Variant(caption);
    const int i = vb::CLng(plain(args[0]));
    if (i < 0 || i >= lines.size())
        throw ScriptError(ScriptError::Kind::Runtime, err::SubscriptOutOfRange);
    return vb::Variant(lines[i]);
}

std::vector<Value> OutputObject::enumerate()
{
    std::vector<Value> out;
    for (const QString& l : lines)
        out.emplace_back(vb::Variant(l));
    return out;
}

Ran runScript(const QString& code, const QString& procedure, std::vector<Value> args,
              int timeoutMs)
{
    ScriptControl host;
    host.setTimeout(timeoutMs);
    auto out = std::make_shared<OutputObject>();
    host.addObject(QStringLiteral("Out"), out);
    Ran ran;
    try {
        host.addCode(code);
        if (!procedure.isEmpty()) {
            const Value v = host.run(procedure, std::move(args));
            // The procedure's result becomes the last entry, after those it added itself.
            out->get(QStringLiteral("Add"), {v});
        }
    } catch (const ScriptError& e) {
        ran.error = e;
    }
    // Filled after the catch, so entries added before an error are still reported beside it.
    ran.output = out->lines.join(u'|');
    return ran;
}

}  // namespace ordivo::script::test
