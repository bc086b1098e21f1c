// Scripting.Dictionary for scripts that gather values by key.
#include "platform/script/Dictionary.h"

#include "platform/script/ScriptArray.h"
#include "platform/script/ScriptError.h"
#include "platform/vb/Convert.h"

namespace ordivo::script {

namespace {

// Keeps entries in the order they were added, in m_entries, with m_index mapping a normalised text
// of each key to its position there. lookupKey() makes that text, and every search goes through
// it, so it alone decides which keys are equal. Adding extends both containers, while removing or
// renaming an entry rebuilds the index through reindex(). Reading a missing item creates it, so
// scripts should ask Exists when they only want to test.
constexpr int kElementNotFound = 32811;

[[noreturn]] void fail(int number, const QString& text = {})
{
    if (text.isEmpty())
        throw ScriptError(ScriptError::Kind::Runtime, number);
    throw ScriptError(ScriptError::Kind::Runtime, number, text);
}

void needArgs(const std::vector<Value>& args, std::size_t count)
{
    if (args.size() != count)
        fail(err::WrongArgumentCount);
}

}  // namespace

// Numbers of any sub-type are one key (1 and 1.0), texts are another kind from numbers.
QString Dictionary::lookupKey(const Value& key) const
{
    // Objects are compared by identity: two references to one object match, two objects with equal
    // content do not.
    if (key.isObject())
        return QStringLiteral("o:%1").arg(reinterpret_cast<quintptr>(key.object().get()));
    if (key.isArray())
        fail(err::TypeMismatch);
    const vb::Variant& v = key.variant();
    // The prefix keeps kinds apart, so text "1" and number 1 are two keys. In compare mode 1,
    // "Rossi" and "ROSSI" become the same key.
    if (v.isString())
        return QStringLiteral("s:") + (m_compareMode == 1 ? v.text().toUpper() : v.text());
    // Empty has a key of its own, distinct from 0 and from an empty text.
    if (v.isEmpty())
        return QStringLiteral("e:");
    if (v.isNull())
        return QStringLiteral("n:");
    // Tested before the general number case, so a date and a number with the same serial value
    // stay different keys.
    if (v.type() == vb::VarType::Date)
        return QStringLiteral("d:") + vb::numberText(v.dateSerial());
    return QStringLiteral("#:") + vb::numberText(vb::CDbl(v));
}

// Returns a reference into m_entries for immediate use; a later addition or removal may move the
// entry. A key not found is added with an empty value.
Value& Dictionary::item(const Value& key)
{
    const QString k = lookupKey(key);
    if (const auto it = m_index.constFind(k); it != m_index.constEnd())
        return m_entries[*it].item;
    // The size before push_back is the position the new entry will get, so the two lines must keep
    // this order.
    m_index.insert(k, m_entries.size());
    m_entries.push_back({key, Value()});
    return m_entries.back().item;
}

// Needed after a removal because later entries move down: without the second of three, the third
// goes from position 2 to 1.
void Dictionary::reindex()
{
    m_index.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_index.insert(lookupKey(m_entries[i].key), i);
}

Value Dictionary::get(const QString& name, const std::vector<Value>& args)
{
    const QString key = name.toUpper();
    if (key == u"ADD") {
        needArgs(args, 2);
        const QString k = lookupKey(args[0]);
        // Unlike assigning through Item, Add refuses a key that exists and leaves its value as it
        // was.
        if (m_index.contains(k))
            fail(err::KeyAlreadyExists);
        m_index.insert(k, m_entries.size());
        m_entries.push_back({args[0], args[1]});
        return {};
    }
    if (key == u"EXISTS") {
        needArgs(args, 1);
        return vb::Variant(m_index.contains(lookupKey(args[0])));
    }
    if (key == u"ITEM")
        return defaultMember(args);
    if (key == u"COUNT" && args.empty())
        return vb::Variant(static_cast<int>(m_entries.size()));
    if ((key == u"KEYS" || key == u"ITEMS") && args.empty()) {
        std::vector<Value> out;
        // Both lists follow the entry order, so Keys and Items match position by position.
        for (const Entry& e : m_entries)
            out.push_back(key == u"KEYS" ? e.key : e.item);
        return Value(ScriptArray::fromValues(std::move(out)));
    }
    if (key == u"REMOVE") {
        needArgs(args, 1);
        const auto it = m_index.constFind(lookupKey(args[0]));
        if (it == m_index.constEnd())
            fail(kElementNotFound, QStringLiteral("Elemento non trovato"));
        // The position is read from the index before reindex() clears it and makes the iterator
        // invalid.
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(*it));
        reindex();
        return {};
    }
    if (key == u"REMOVEALL" && args.empty()) {
        m_entries.clear();
        m_index.clear();
        return {};
    }
    if (key == u"COMPAREMODE" && args.empty())
        return vb::Variant(m_compareMode);
    return ScriptObject::get(name, args);
}

void Dictionary::set(const QString& name, const std::vector<Value>& args, const Value& value)
{
    const QString key = name.toUpper();
    if (key == u"ITEM") {
        setDefaultMember(args, value);
    } else if (key == u"KEY") {
        needArgs(args, 1);
        const auto it = m_index.constFind(lookupKey(args[0]));
        if (it == m_index.constEnd())
            fail(kElementNotFound, QStringLiteral("Elemento non trovato"));
        // Checked before the change, so a refused rename leaves the dictionary untouched. A
        // successful one keeps the entry's value and place.
        if (m_index.contains(lookupKey(value)))
            fail(err::KeyAlreadyExists);
        m_entries[*it].key = value;
        reindex();
    } else if (key == u"COMPAREMODE" && args.empty()) {
        if (!m_entries.empty())
            fail(err::InvalidProcedureCall);  // only on an empty dictionary, as the original
        // Keys indexed under one mode would not be found under the other, as "Rossi" is stored as
        // typed or in upper case.
        m_compareMode = vb::CLng(plain(value));
    } else {
        ScriptObject::set(name, args, value);
    }
}

Value Dictionary::defaultMember(const std::vector<Value>& args)
{
    needArgs(args, 1);
    return item(args[0]);
}

// Replaces the value of an existing key, or adds the key with this value.
void Dictionary::setDefaultMember(const std::vector<Value>& args, const Value& value)
{
    needArgs(args, 1);
    item(args[0]) = value;
}

// For Each walks the keys, not the items. The list is a copy, so a script may remove entries
// inside the loop.
std::vector<Value> Dictionary::enumerate()
{
    std::vector<Value> keys;
    for (const Entry& e : m_entries)
        keys.push_back(e.key);
    return keys;
}

}  // namespace ordivo::script
