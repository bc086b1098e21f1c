// Windows and controls reached from scripts through their names and the legacy property names.
#include "platform/script/WidgetObject.h"

#include "platform/script/ControlCollection.h"
#include "platform/script/ScriptError.h"
#include "platform/vb/Convert.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QWidget>

namespace ordivo::script {

namespace {

[[noreturn]] void fail(int number) { throw ScriptError(ScriptError::Kind::Runtime, number); }

// QWidget is the base of the classes above it, so it must stay last: the window title answers only
// for widgets that no earlier cast took. An object that is no widget raises 438.
QString textOf(const QObject& o)
{
    if (const auto* w = qobject_cast<const QLineEdit*>(&o)) return w->text();
    if (const auto* w = qobject_cast<const QPlainTextEdit*>(&o)) return w->toPlainText();
    if (const auto* w = qobject_cast<const QTextEdit*>(&o)) return w->toPlainText();
    if (const auto* w = qobject_cast<const QComboBox*>(&o)) return w->currentText();
    if (const auto* w = qobject_cast<const QLabel*>(&o)) return w->text();
    if (const auto* w = qobject_cast<const QAbstractButton*>(&o)) return w->text();
    if (const auto* w = qobject_cast<const QAbstractSpinBox*>(&o)) return w->text();
    if (const auto* w = qobject_cast<const QWidget*>(&o)) return w->windowTitle();
    fail(err::NotSupported);
}

void setTextOf(QObject& o, const QString& text)
{
    if (auto* w = qobject_cast<QLineEdit*>(&o)) w->setText(text);
    else if (auto* w = qobject_cast<QPlainTextEdit*>(&o)) w->setPlainText(text);
    else if (auto* w = qobject_cast<QTextEdit*>(&o)) w->setPlainText(text);
    else if (auto* w = qobject_cast<QComboBox*>(&o)) {
        // An editable box takes any text, a list-only one just the text of an existing item, case
        // included. With the items "Roma" and "Milano", "Milano" selects index 1, while "milano"
        // finds -1 and fails.
        const int i = w->findText(text);
        if (w->isEditable()) w->setEditText(text);
        else if (i >= 0) w->setCurrentIndex(i);
        else fail(383);  // 'Text' property is read-only on a list-only combo box
    } else if (auto* w = qobject_cast<QLabel*>(&o)) w->setText(text);
    else if (auto* w = qobject_cast<QAbstractButton*>(&o)) w->setText(text);
    else if (auto* w = qobject_cast<QWidget*>(&o)) w->setWindowTitle(text);
    else fail(err::NotSupported);
}

// Check boxes give 0, 1 or 2 (grey); option buttons and toggles give True or False.
std::optional<vb::Variant> valueOf(const QObject& o)
{
    // QCheckBox is itself a QAbstractButton, so it has to be tested first; the button branch would
    // reduce its three states to True or False.
    if (const auto* w = qobject_cast<const QCheckBox*>(&o)) {
        const Qt::CheckState s = w->checkState();
        return vb::Variant::integer(s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0);
    }
    if (const auto* w = qobject_cast<const QAbstractButton*>(&o))
        return vb::Variant(w->isChecked());
    if (const auto* w = qobject_cast<const QAbstractSlider*>(&o)) return vb::Variant(w->value());
    if (const auto* w = qobject_cast<const QSpinBox*>(&o)) return vb::Variant(w->value());
    if (const auto* w = qobject_cast<const QDoubleSpinBox*>(&o)) return vb::Variant(w->value());
    return std::nullopt;
}

// False means that the object has no value of this kind and lets the caller try other meanings of
// the name; a bad value raises an error instead.
bool setValueOf(QObject& o, const vb::Variant& v)
{
    if (auto* w = qobject_cast<QCheckBox*>(&o)) {
        const int state = vb::CLng(v);
        if (state < 0 || state > 2)
            fail(380);  // invalid property value
        // The script's numbers differ from Qt's enum, where PartiallyChecked is 1 and Checked is
        // 2, so a plain cast would swap the two. The range check above keeps the index inside the
        // table.
        static const Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        w->setCheckState(states[state]);
    } else if (auto* w = qobject_cast<QAbstractButton*>(&o)) w->setChecked(vb::CBool(v));
    else if (auto* w = qobject_cast<QAbstractSlider*>(&o)) w->setValue(vb::CLng(v));
    else if (auto* w = qobject_cast<QSpinBox*>(&o)) w->setValue(vb::CLng(v));
    else if (auto* w = qobject_cast<QDoubleSpinBox*>(&o)) w->setValue(vb::CDbl(v));
    else return false;
    return true;
}

}  // namespace

// m_object is a QPointer and turns null when Qt destroys the object, so a script still holding
// this wrapper gets error 91. Go through this method instead of dereferencing the pointer
// directly.
QObject& WidgetObject::object() const
{
    if (!m_object)
        fail(err::ObjectVariableNotSet);
    return *m_object;
}

QString WidgetObject::typeName() const
{
    // Reads the pointer directly, because asking for the type name of a destroyed object should
    // give a text and not an error.
    return m_object ? QString::fromLatin1(m_object->metaObject()->className())
                    : QStringLiteral("Nothing");
}

QString WidgetObject::defaultName() const
{
    const QObject& o = object();
    // Being checkable decides, not the class: a push button made checkable defaults to its value,
    // an ordinary one to its caption.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&o);
        button && button->isCheckable())
        return QStringLiteral("VALUE");
    if (qobject_cast<const QLabel*>(&o) || qobject_cast<const QAbstractButton*>(&o))
        return QStringLiteral("CAPTION");
    return QStringLiteral("TEXT");
}

// An empty result means the name is not handled here and sends get on to controls, Qt properties
// and methods. A returned Value ends the search, even when it is Empty as for SetFocus.
std::optional<Value> WidgetObject::legacyGet(const QString& key,
                                             const std::vector<Value>& args) const
{
    QObject& o = object();
    auto* widget = qobject_cast<QWidget*>(&o);
    auto* combo = qobject_cast<QComboBox*>(&o);
    auto* list = qobject_cast<QListWidget*>(&o);
    if (key == u"LIST" && args.size() == 1 && (combo || list)) {
        const int i = vb::CLng(plain(args[0]));
        // An index outside the list gives empty text instead of an error. The test also guards
        // list->item(i), which returns null for a row that does not exist.
        if (i < 0 || i >= (combo ? combo->count() : list->count()))
            return vb::Variant(QString());
        return vb::Variant(combo ? combo->itemText(i) : list->item(i)->text());
    }
    // From here on the names take no arguments, so a call such as Text(1) is left to control
    // arrays and invokable methods.
    if (!args.empty())
        return std::nullopt;
    if (key == u"TEXT" || key == u"CAPTION") return vb::Variant(textOf(o));
    if (key == u"VALUE") {
        if (const auto v = valueOf(o)) return *v;
        // Leaves the name open for the later steps of get: a QProgressBar, which valueOf does not
        // know, still answers Value through its Qt property "value".
        return std::nullopt;
    }
    if (key == u"NAME") return vb::Variant(o.objectName());
    // Tag lives in a Qt property of that name, which legacySet creates on the first write; before
    // that it reads as empty text.
    if (key == u"TAG") return vb::Variant(o.property("Tag").toString());
    if (widget && key == u"ENABLED") return vb::Variant(widget->isEnabled());
    // isHidden is used because isVisible is also false while a parent is not shown; a control that
    // was not itself hidden therefore reads True in a window not yet on screen.
    if (widget && key == u"VISIBLE") return vb::Variant(!widget->isHidden());
    // Indexes start at 0, and -1 means that no item is selected, for combo boxes and list widgets
    // alike.
    if (combo && key == u"LISTINDEX") return vb::Variant(combo->currentIndex());
    if (list && key == u"LISTINDEX") return vb::Variant(list->currentRow());
    if (combo && key == u"LISTCOUNT") return vb::Variant(combo->count());
    if (list && key == u"LISTCOUNT") return vb::Variant(list->count());
    if (widget && key == u"SETFOCUS") {
        widget->setFocus();
        return Value();
    }
    return std::nullopt;
}

// Returns false for a name it does not handle, so set can try a control or a Qt property next.
// Errors from converting the value pass through to the script.
bool WidgetObject::legacySet(const QString& key, const vb::Variant& v)
{
    QObject& o = object();
    auto* widget = qobject_cast<QWidget*>(&o);
    auto* combo = qobject_cast<QComboBox*>(&o);
    auto* list = qobject_cast<QListWidget*>(&o);
    if (key == u"TEXT" || key == u"CAPTION") setTextOf(o, vb::CStr(v));
    else if (key == u"VALUE") return setValueOf(o, v);
    else if (key == u"TAG") o.setProperty("Tag", vb::CStr(v));
    else if (widget && key == u"ENABLED") widget->setEnabled(vb::CBool(v));
    else if (widget && key == u"VISIBLE") widget->setVisible(vb::CBool(v));
    else if (combo && key == u"LISTINDEX") combo->setCurrentIndex(vb::CLng(v));
    else if (list && key == u"LISTINDEX") list->setCurrentRow(vb::CLng(v));
    else return false;
    return true;
}

QObject* WidgetObject::child(const QString& name) const
{
    // findChildren searches the whole tree below the object but not the object itself. When
    // several names differ only in case, the first one found wins.
    const QList<QObject*> all = object().findChildren<QObject*>();
    for (QObject* c : all)
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

// A method the window declares invokable (or as a slot), with arguments converted to its types.
std::optional<Value> WidgetObject::invoke(const QString& name, const std::vector<Value>& args)
{
    QObject& o = object();
    const QMetaObject* meta = o.metaObject();
    // Qt numbers inherited methods first, so counting down finds the most derived class's method
    // before one of its bases.
    for (int m = meta->methodCount() - 1; m >= 0; --m) {
        const QMetaMethod method = meta->method(m);
        // The argument count must match exactly, and four is the most the invoke call below
        // passes. Overloads with the same count are not told apart by type: the first one met is
        // used.
        if (method.access() != QMetaMethod::Public
            || QString::fromLatin1(method.name()).compare(name, Qt::CaseInsensitive) != 0
            || method.parameterCount() != static_cast<int>(args.size()) || args.size() > 4)
            continue;
        std::vector<QVariant> values;
        for (std::size_t i = 0; i < args.size(); ++i) {
            // Objects are reduced to their default member first, so passing a text box hands over
            // its text. A value that Qt cannot convert to the parameter's type ends the call with
            // 13, and no other overload is tried.
            QVariant v = plain(args[i]).toQVariant();
            if (!v.convert(method.parameterMetaType(static_cast<int>(i))))
                fail(err::TypeMismatch);
            values.push_back(std::move(v));
        }
        // These entries only point into values, so they are built in a second loop, once that
        // vector has stopped growing; a reallocation would leave the pointers dangling. The
        // entries not filled stay empty, which Qt takes as no argument.
        std::vector<QGenericArgument> generic(4);
        for (std::size_t i = 0; i < values.size(); ++i)
            generic[i] = QGenericArgument(values[i].metaType().name(), values[i].constData());
        QVariant result;
        QGenericReturnArgument ret;
        if (method.returnMetaType().id() != QMetaType::Void) {
            // A QVariant built from the return type provides the storage that the method writes
            // its result into. For a void method it stays invalid, and the script receives Empty.
            result = QVariant(method.returnMetaType());
            ret = QGenericReturnArgument(method.returnMetaType().name(), result.data());
        }
        // A direct connection runs the method before invoke returns, so the result and the
        // argument storage are still alive while it uses them.
        if (!method.invoke(&o, Qt::DirectConnection, ret, generic[0], generic[1], generic[2],
                           generic[3]))
            fail(err::NotSupported);
        return result.isValid() ? Value(vb::Variant::fromQVariant(result)) : Value();
    }
    return std::nullopt;
}

Value WidgetObject::get(const QString& name, const std::vector<Value>& args)
{
    const QString key = name.toUpper();
    // Legacy names come first, so a control that happens to be called Tag or Enabled does not hide
    // the property. This call also raises 91 at once if the object is gone.
    if (auto v = legacyGet(key, args))
        return *v;
    // A control really named Controls takes precedence over the collection. With arguments the
    // collection is indexed straight away, without them it is returned as an object.
    if (key == u"CONTROLS" && !child(name)) {
        auto controls = std::make_shared<ControlCollection>(&object());
        return args.empty() ? Value(ObjectRef(controls)) : controls->defaultMember(args);
    }
    // One argument on the name of a control array picks an element; a single control with exactly
    // that name rules this out.
    if (args.size() == 1 && !child(name) && ControlCollection::isArray(object(), name))
        return ControlCollection(&object(), name).defaultMember(args);
    if (args.empty()) {
        // Controls are tried before Qt properties, so a control's name hides a property spelled
        // the same way. Each access makes a new wrapper around the same control.
        if (QObject* c = child(name))
            return ObjectRef(std::make_shared<WidgetObject>(c));
        if (ControlCollection::isArray(object(), name))
            return ObjectRef(std::make_shared<ControlCollection>(&object(), name));
        const QMetaObject* meta = object().metaObject();
        for (int p = 0; p < meta->propertyCount(); ++p)
            if (QString::fromLatin1(meta->property(p).name())
                    .compare(name, Qt::CaseInsensitive) == 0)
                return vb::Variant::fromQVariant(meta->property(p).read(&object()));
    }
    // Methods come last, and also without arguments, so obj.Refresh runs an invokable method only
    // if no control or property has that name. If nothing matches, the base class raises 438.
    if (auto v = invoke(name, args))
        return *v;
    return ScriptObject::get(name, args);
}

void WidgetObject::set(const QString& name, const std::vector<Value>& args, const Value& value)
{
    // Must come before the general test for arguments, which rejects everything else that has
    // them.
    if (args.size() == 1 && !child(name) && ControlCollection::isArray(object(), name)) {
        // Frm.txtMail(1) = x writes the element's default property.
        if (QObject* e = ControlCollection::element(object(), name, vb::CLng(plain(args[0]))))
            WidgetObject(e).setDefaultMember({}, value);
        else
            fail(err::NoSuchArrayElement);
        return;
    }
    if (!args.empty()) {
        ScriptObject::set(name, args, value);
        return;
    }
    // The value is made plain before any name is looked up, so assigning an object stores its
    // default member's value, while Nothing raises 91 and an array 13 whatever the name.
    const vb::Variant v = plain(value);
    if (legacySet(name.toUpper(), v))
        return;
    if (QObject* c = child(name)) {  // Frm.TxtCodice = x writes the control's default property
        WidgetObject(c).setDefaultMember({}, v);
        return;
    }
    const QMetaObject* meta = object().metaObject();
    for (int p = 0; p < meta->propertyCount(); ++p) {
        const QMetaProperty prop = meta->property(p);
        if (QString::fromLatin1(prop.name()).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QVariant q = v.toQVariant();
        // A value that does not convert and a property that refuses the write, such as a read-only
        // one, both end in 13.
        if (!q.convert(prop.metaType()) || !prop.write(&object(), q))
            fail(err::TypeMismatch);
        return;
    }
    ScriptObject::set(name, args, value);
}

Value WidgetObject::defaultMember(const std::vector<Value>& args)
{
    if (!args.empty())
        return ScriptObject::defaultMember(args);
    return get(defaultName(), {});
}

// With arguments the base class throws, so the assignment below is reached only without them.
// defaultName yields names that legacySet takes itself, so set does not come back here.
void WidgetObject::setDefaultMember(const std::vector<Value>& args, const Value& value)
{
    if (!args.empty())
        ScriptObject::setDefaultMember(args, value);
    set(defaultName(), {}, value);
}

}  // namespace ordivo::script
