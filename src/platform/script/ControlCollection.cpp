// Control arrays have no object of their own in Qt: their elements are found by name.
#include "platform/script/ControlCollection.h"

#include "platform/script/ScriptError.h"
#include "platform/script/WidgetObject.h"
#include "platform/vb/Convert.h"

#include <QAction>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>

namespace ordivo::script {

namespace {

// Finds controls by searching the window's children at each request, so controls added or removed
// since the last one are taken into account. items() does the search and yields pairs of index and
// control, on which lookup, Count, bounds and enumeration all rest. An empty array name selects
// the whole window, with positions as indexes; otherwise the index is read from the end of the
// object name. Controls reach scripts wrapped in a new WidgetObject each time.
[[noreturn]] void fail(int number) { throw ScriptError(ScriptError::Kind::Runtime, number); }

// The index of a control array element, when name is arrayName followed by one.
std::optional<int> indexIn(const QString& name, const QString& arrayName)
{
    if (name.size() <= arrayName.size() || !name.startsWith(arrayName, Qt::CaseInsensitive))
        return std::nullopt;
    // The whole rest of the name must be an index: for array txtMail, "txtMail_12" leaves "_12"
    // and gives 12, while "txtMailing1" leaves "ing1" and is no element. The parenthesised form
    // lands in the second capture.
    static const QRegularExpression suffix(QStringLiteral(R"(^(?:_?(\d+)|\((\d+)\))$)"));
    const auto m = suffix.match(name.mid(arrayName.size()));
    if (!m.hasMatch())
        return std::nullopt;
    return (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toInt();
}

// Qt gives its own helper children names that start with "qt_"; counting them would shift the
// positions scripts use. Actions are not widgets, so they are tested separately.
bool isNamedControl(const QObject* o)
{
    return !o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")) &&
           (o->isWidgetType() || qobject_cast<const QAction*>(o));
}

}  // namespace

ControlCollection::ControlCollection(QObject* window, QString arrayName)
    : m_window(window), m_arrayName(std::move(arrayName))
{
}

QObject& ControlCollection::window() const
{
    // The QPointer turns null when the window is destroyed, so a script that kept the collection
    // gets an error instead of a dangling pointer.
    if (!m_window)
        fail(err::ObjectVariableNotSet);
    return *m_window;
}

std::vector<std::pair<int, QObject*>> ControlCollection::items() const
{
    std::vector<std::pair<int, QObject*>> out;
    const QList<QObject*> all = window().findChildren<QObject*>();
    for (QObject* o : all) {
        if (!isNamedControl(o))
            continue;
        if (m_arrayName.isEmpty())
            out.emplace_back(int(out.size()), o);
        else if (const auto i = indexIn(o->objectName(), m_arrayName))
            out.emplace_back(*i, o);
    }
    if (!m_arrayName.isEmpty())
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

QObject* ControlCollection::element(QObject& window, const QString& arrayName, int index)
{
    // items() returns its vector by value, so the loop stays valid after the temporary collection
    // is gone.
    for (const auto& [i, o] : ControlCollection(&window, arrayName).items())
        if (i == index)
            return o;
    return nullptr;
}

bool ControlCollection::isArray(QObject& window, const QString& arrayName)
{
    return !ControlCollection(&window, arrayName).items().empty();
}

Value ControlCollection::item(const Value& which)
{
    const vb::Variant key = plain(which);
    const auto all = items();
    // Text is a control name only in the whole-window collection; for an array it is converted to
    // a number below, so "2" means element 2.
    if (key.isString() && m_arrayName.isEmpty()) {
        for (const auto& [i, o] : all)
            if (o->objectName().compare(key.text(), Qt::CaseInsensitive) == 0)
                return ObjectRef(std::make_shared<WidgetObject>(o));
        fail(err::ControlNotFound);
    }
    const int index = vb::CLng(key);
    for (const auto& [i, o] : all)
        if (i == index)
            return ObjectRef(std::make_shared<WidgetObject>(o));
    fail(m_arrayName.isEmpty() ? err::ControlNotFound : err::NoSuchArrayElement);
}

Value ControlCollection::get(const QString& name, const std::vector<Value>& args)
{
    const QString key = name.toUpper();
    if (key == u"ITEM" && args.size() == 1)
        return item(args[0]);
    if (!args.empty())
        return ScriptObject::get(name, args);
    const auto all = items();
    if (key == u"COUNT")
        return vb::Variant(int(all.size()));
    if (!m_arrayName.isEmpty() && (key == u"LBOUND" || key == u"UBOUND")) {
        if (all.empty())
            fail(err::NoSuchArrayElement);
        // These are real indexes, which may have gaps: elements 1 and 4 give bounds 1 and 4 but
        // Count 2.
        return vb::Variant(key == u"LBOUND" ? all.front().first : all.back().first);
    }
    return ScriptObject::get(name, args);
}

Value ControlCollection::defaultMember(const std::vector<Value>& args)
{
    if (args.size() != 1)
        return ScriptObject::defaultMember(args);
    return item(args[0]);
}

std::vector<Value> ControlCollection::enumerate()
{
    std::vector<Value> out;
    for (const auto& [i, o] : items())
        out.emplace_back(ObjectRef(std::make_shared<WidgetObject>(o)));
    return out;
}

}  // namespace ordivo::script
