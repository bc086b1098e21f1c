// Recordset members for scripts, mapped one to one onto the database layer's Recordset.
#include "platform/script/RecordsetObject.h"

#include "platform/db/Error.h"
#include "platform/script/FieldObject.h"
#include "platform/script/FieldsObject.h"
#include "platform/script/ScriptError.h"
#include "platform/vb/Convert.h"

namespace ordivo::script {

namespace {

QString textArg(const std::vector<Value>& args, std::size_t i = 0)
{
    if (i >= args.size())
        throw ScriptError(ScriptError::Kind::Runtime, err::WrongArgumentCount);
    return vb::CStr(ScriptObject::plain(args[i]));
}

const Value& firstArg(const std::vector<Value>& args)
{
    if (args.empty())
        throw ScriptError(ScriptError::Kind::Runtime, err::WrongArgumentCount);
    return args[0];
}

}  // namespace

RecordsetObject::RecordsetObject(db::Recordset recordset)
    : m_rs(std::make_shared<db::Recordset>(std::move(recordset)))
{
}

int RecordsetObject::fieldIndex(const Value& nameOrPosition) const
{
    const vb::Variant key = plain(nameOrPosition);
    const int index = key.isString() ? m_rs->fieldIndex(key.text()) : vb::CLng(key);
    if (index < 0 || index >= m_rs->fieldCount())
        throw db::Error(db::err::ItemNotFound,
                        QStringLiteral("Elemento non trovato in questo insieme: ") + vb::CStr(key));
    return index;
}

Value RecordsetObject::moveOrEdit(const QString& key, const std::vector<Value>& args,
                                  bool& handled)
{
    handled = true;
    if (key == u"MOVEFIRST") m_rs->moveFirst();
    else if (key == u"MOVELAST") m_rs->moveLast();
    else if (key == u"MOVENEXT") m_rs->moveNext();
    else if (key == u"MOVEPREVIOUS") m_rs->movePrevious();
    else if (key == u"MOVE") m_rs->move(static_cast<int>(vb::CLng(plain(firstArg(args)))));
    else if (key == u"ADDNEW") m_rs->addNew();
    else if (key == u"EDIT") m_rs->edit();
    else if (key == u"UPDATE") m_rs->update();
    else if (key == u"CANCELUPDATE") m_rs->cancelUpdate();
    else if (key == u"DELETE") m_rs->deleteRecord();
    else if (key == u"REQUERY") m_rs->requery();
    else if (key == u"CLOSE") m_rs->close();
    else handled = false;
    return {};
}

Value RecordsetObject::find(const QString& key, const std::vector<Value>& args, bool& handled)
{
    handled = true;
    if (key == u"FINDFIRST") return vb::Variant(m_rs->findFirst(textArg(args)));
    if (key == u"FINDNEXT") return vb::Variant(m_rs->findNext(textArg(args)));
    if (key == u"FINDLAST") return vb::Variant(m_rs->findLast(textArg(args)));
    if (key == u"FINDPREVIOUS") return vb::Variant(m_rs->findPrevious(textArg(args)));
    if (key == u"SEEK") {
        QVariantList keys;
        for (std::size_t i = 1; i < args.size(); ++i)
            keys << FieldObject::toStored(plain(args[i]));
        return vb::Variant(m_rs->seek(textArg(args), keys));
    }
    handled = false;
    return {};
}

Value RecordsetObject::get(const QString& name, const std::vector<Value>& args)
{
    const QString key = name.toUpper();
    bool handled = false;
    if (Value v = moveOrEdit(key, args, handled); handled)
        return v;
    if (Value v = find(key, args, handled); handled)
        return v;
    if (key == u"FIELDS") {
        auto fields = std::make_shared<FieldsObject>(
            std::static_pointer_cast<RecordsetObject>(shared_from_this()));
        return args.empty() ? Value(ObjectRef(fields)) : fields->defaultMember(args);
    }
    if (!args.empty())
        return ScriptObject::get(name, args);
    if (key == u"EOF") return vb::Variant(m_rs->eof());
    if (key == u"BOF") return vb::Variant(m_rs->bof());
    if (key == u"RECORDCOUNT") return vb::Variant(m_rs->recordCount());
    if (key == u"ABSOLUTEPOSITION") return vb::Variant(m_rs->absolutePosition());
    if (key == u"NOMATCH") return vb::Variant(m_rs->noMatch());
    if (key == u"EDITMODE") return vb::Variant(static_cast<int>(m_rs->editMode()));
    if (key == u"BOOKMARK") return vb::Variant(static_cast<double>(m_rs->bookmark()));
    if (key == u"LASTMODIFIED") return vb::Variant(static_cast<double>(m_rs->lastModified()));
    if (key == u"FILTER") return vb::Variant(m_rs->filter());
    if (key == u"SORT") return vb::Variant(m_rs->sort());
    if (key == u"INDEX") return vb::Variant(m_rs->index());
    if (key == u"CLONE")
        return ObjectRef(std::make_shared<RecordsetObject>(m_rs->clone()));
    if (key == u"OPENRECORDSET")
        return ObjectRef(std::make_shared<RecordsetObject>(m_rs->openRecordset()));
    return ScriptObject::get(name, args);
}

void RecordsetObject::set(const QString& name, const std::vector<Value>& args, const Value& value)
{
    const QString key = name.toUpper();
    if (key == u"FIELDS" && args.size() == 1) {
        setDefaultMember(args, value);
        return;
    }
    if (!args.empty()) {
        ScriptObject::set(name, args, value);
        return;
    }
    const vb::Variant v = plain(value);
    if (key == u"ABSOLUTEPOSITION") m_rs->setAbsolutePosition(vb::CLng(v));
    else if (key == u"BOOKMARK") m_rs->setBookmark(static_cast<db::Bookmark>(vb::CDbl(v)));
    else if (key == u"FILTER") m_rs->setFilter(vb::CStr(v));
    else if (key == u"SORT") m_rs->setSort(vb::CStr(v));
    else if (key == u"INDEX") m_rs->setIndex(vb::CStr(v));
    else ScriptObject::set(name, args, value);
}

Value RecordsetObject::defaultMember(const std::vector<Value>& args)
{
    if (args.size() != 1)
        throw ScriptError(ScriptError::Kind::Runtime, err::WrongArgumentCount);
    return ObjectRef(std::make_shared<FieldObject>(m_rs, fieldIndex(args[0])));
}

void RecordsetObject::setDefaultMember(const std::vector<Value>& args, const Value& value)
{
    if (args.size() != 1)
        throw ScriptError(ScriptError::Kind::Runtime, err::WrongArgumentCount);
    Value plain = value;
    while (plain.isObject() && plain.object())
        plain = plain.object()->defaultMember({});
    m_rs->setValue(fieldIndex(args[0]), FieldObject::toStored(plain.variant()));
}

}  // namespace ordivo::script
