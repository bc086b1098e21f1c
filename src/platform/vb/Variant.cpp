// The Variant's storage, sub-type checks and the bridge to QVariant.
#include "platform/vb/Variant.h"

#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"

#include <QTime>

#include <limits>

namespace ordivo::vb {

// Each constructor sets the sub-type and the one union member that belongs to it; later reads
// choose the member by m_type alone, so the two must change together. An int becomes a Long, and
// the narrower whole types have to come from byte() and integer().
Variant::Variant(bool value) : m_type(VarType::Boolean) { m_v.b = value; }
Variant::Variant(int value) : m_type(VarType::Long) { m_v.i = value; }
Variant::Variant(double value) : m_type(VarType::Double) { m_v.d = value; }
// Only the raw 64-bit value is stored, and Currency::fromRaw rebuilds the amount from it, so no
// rounding through a double takes place.
Variant::Variant(Currency value) : m_type(VarType::Currency) { m_v.c = value.raw(); }
Variant::Variant(const QString& value) : m_type(VarType::String), m_s(value) {}
// A string literal fits this overload and the deleted T* template equally well, and the
// non-template wins. Without it, passing a literal would not compile.
Variant::Variant(const char* utf8) : m_type(VarType::String), m_s(QString::fromUtf8(utf8)) {}

// Null has no payload: only the tag tells it from Empty, the state a default Variant starts in.
Variant Variant::null()
{
    Variant v;
    v.m_type = VarType::Null;
    return v;
}

// Built as a Long and then retagged, which leaves the value in m_v.i. Byte, Integer and Long all
// share that member, and whole(), number() and operator== rely on it.
Variant Variant::byte(std::uint8_t value)
{
    Variant v(static_cast<int>(value));
    v.m_type = VarType::Byte;
    return v;
}

Variant Variant::integer(std::int16_t value)
{
    Variant v(static_cast<int>(value));
    v.m_type = VarType::Integer;
    return v;
}

Variant Variant::longValue(std::int32_t value) { return Variant(static_cast<int>(value)); }

// Starts from an empty Variant because Variant(value) would promote the float to double and fill
// m_v.d, while a Single is read from m_v.f.
Variant Variant::single(float value)
{
    Variant v;
    v.m_type = VarType::Single;
    v.m_v.f = value;
    return v;
}

// A Date keeps its serial in m_v.d as a Double does; the tag alone separates them.
Variant Variant::date(double serial)
{
    Variant v(serial);
    v.m_type = VarType::Date;
    return v;
}

Variant Variant::date(const QDateTime& value) { return date(toSerial(value)); }
Variant Variant::date(const QDate& value) { return date(toSerial(value)); }

// Narrower than what number() accepts: a Boolean or Date has a numeric value there, yet is not a
// number here.
bool Variant::isNumber() const
{
    switch (m_type) {
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: return true;
    default: return false;
    }
}

bool Variant::isWhole() const
{
    return m_type == VarType::Byte || m_type == VarType::Integer || m_type == VarType::Long;
}

// The assertions in this group of accessors exist in debug builds only. Elsewhere a call on the
// wrong sub-type reads a union member that was not the one written, so test type() first.
bool Variant::boolean() const
{
    Q_ASSERT(m_type == VarType::Boolean);
    return m_v.b;
}

std::int32_t Variant::whole() const
{
    Q_ASSERT(isWhole());
    return m_v.i;
}

float Variant::singleValue() const
{
    Q_ASSERT(m_type == VarType::Single);
    return m_v.f;
}

double Variant::doubleValue() const
{
    Q_ASSERT(m_type == VarType::Double);
    return m_v.d;
}

double Variant::dateSerial() const
{
    Q_ASSERT(m_type == VarType::Date);
    return m_v.d;
}

Currency Variant::currency() const
{
    Q_ASSERT(m_type == VarType::Currency);
    return Currency::fromRaw(m_v.c);
}

// Returns a reference to the member, valid only while this Variant lives; copy the text before the
// Variant is destroyed or assigned to.
const QString& Variant::text() const
{
    Q_ASSERT(m_type == VarType::String);
    return m_s;
}

// True counts as -1, not 1, and Empty as 0. Null and text have no number: they fail the assertion
// in debug builds and give 0 where assertions are compiled out, so callers must sort them out
// beforehand.
double Variant::number() const
{
    switch (m_type) {
    case VarType::Boolean: return m_v.b ? -1.0 : 0.0;
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return m_v.i;
    case VarType::Single: return m_v.f;
    case VarType::Double:
    case VarType::Date: return m_v.d;
    case VarType::Currency: return Currency::fromRaw(m_v.c).toDouble();
    case VarType::Empty: return 0;
    default: Q_ASSERT(false); return 0;
    }
}

// Byte, Integer and Long all leave as an int, so the exact whole sub-type is lost on a round trip:
// Byte 5 reads back as Long 5. Single and Double keep separate QVariant types and return
// unchanged.
QVariant Variant::toQVariant() const
{
    switch (m_type) {
    case VarType::Empty:
    case VarType::Null: return QVariant();
    case VarType::Boolean: return QVariant(m_v.b);
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return QVariant(m_v.i);
    case VarType::Single: return QVariant(m_v.f);
    case VarType::Double: return QVariant(m_v.d);
    case VarType::Currency: return QVariant::fromValue(Currency::fromRaw(m_v.c));
    case VarType::Date: return QVariant(toDateTime(m_v.d));
    case VarType::String: return QVariant(m_s);
    }
    return QVariant();
}

namespace {

// Keeps a value as a Long when it fits 32 bits, else makes it a Double: 2147483647 stays whole,
// 2147483648 becomes a Double. A double holds whole numbers exactly up to 2^53; larger ones may be
// rounded.
Variant fromWide(qlonglong value)
{
    if (value >= std::numeric_limits<std::int32_t>::min()
        && value <= std::numeric_limits<std::int32_t>::max())
        return Variant(static_cast<int>(value));
    return Variant(static_cast<double>(value));
}

}  // namespace

Variant Variant::fromQVariant(const QVariant& value)
{
    // Tested before the types, since a QVariant can have a type and still be null; the cases below
    // would read such a value as 0 or False.
    if (value.isNull())
        return null();
    switch (value.typeId()) {
    case QMetaType::Bool: return Variant(value.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong: return fromWide(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        // Read as unsigned, because toLongLong would turn values above 2^63 - 1 into negative
        // numbers. One upper bound is enough, as there is no negative side.
        const qulonglong u = value.toULongLong();
        return u > static_cast<qulonglong>(std::numeric_limits<std::int32_t>::max())
                   ? Variant(static_cast<double>(u))
                   : Variant(static_cast<int>(u));
    }
    case QMetaType::Float: return single(value.toFloat());
    case QMetaType::Double: return Variant(value.toDouble());
    case QMetaType::QString: return Variant(value.toString());
    case QMetaType::QChar: return Variant(QString(value.toChar()));
    case QMetaType::QByteArray: return Variant(QString::fromUtf8(value.toByteArray()));
    // an invalid date or time carries no value: Null, never the zero date
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? date(dt) : null();
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? date(d) : null();
    }
    case QMetaType::QTime: {
        // A time alone is placed on 30/12/1899, day 0 of the serial count, so only the fraction
        // remains: 06:00 becomes 0.25.
        const QTime t = value.toTime();
        return t.isValid() ? date(toSerial(QDate(1899, 12, 30), t)) : null();
    }
    default: break;
    }
    // Currency's meta-type id is given out at run time, so it cannot be a case label and is
    // compared after the switch.
    if (value.typeId() == QMetaType::fromType<Currency>().id())
        return Variant(value.value<Currency>());
    throw Error(err::TypeMismatch);
}

// Strict identity without conversion: Long 1 differs from Double 1, and two Nulls are equal,
// whereas vb::compare would give Null for them. A Double or Single holding NaN is unequal even to
// itself.
bool Variant::operator==(const Variant& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case VarType::Empty:
    case VarType::Null: return true;
    case VarType::Boolean: return m_v.b == other.m_v.b;
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return m_v.i == other.m_v.i;
    case VarType::Single: return m_v.f == other.m_v.f;
    case VarType::Double:
    case VarType::Date: return m_v.d == other.m_v.d;
    case VarType::Currency: return m_v.c == other.m_v.c;
    case VarType::String: return m_s == other.m_s;
    }
    return false;
}

// Nine significant digits for a Single and seventeen for a Double are enough to tell any two
// different values apart, so Double 0.1 prints as 0.10000000000000001.
QString Variant::debugText() const
{
    const QString name = typeName(m_type);
    switch (m_type) {
    case VarType::Empty:
    case VarType::Null: return name;
    case VarType::Boolean:
        return name + (m_v.b ? QStringLiteral(" True") : QStringLiteral(" False"));
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return name + QLatin1Char(' ') + QString::number(m_v.i);
    case VarType::Single: return name + QLatin1Char(' ') + QString::number(m_v.f, 'g', 9);
    case VarType::Double:
    case VarType::Date: return name + QLatin1Char(' ') + QString::number(m_v.d, 'g', 17);
    case VarType::Currency: return name + QLatin1Char(' ') + Currency::fromRaw(m_v.c).toString();
    case VarType::String: return name + QStringLiteral(" \"") + m_s + QLatin1Char('"');
    }
    return name;
}

QString typeName(VarType type)
{
    switch (type) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::Integer: return QStringLiteral("Integer");
    case VarType::Long: return QStringLiteral("Long");
    case VarType::Single: return QStringLiteral("Single");
    case VarType::Double: return QStringLiteral("Double");
    case VarType::Currency: return QStringLiteral("Currency");
    case VarType::Date: return QStringLiteral("Date");
    case VarType::String: return QStringLiteral("String");
    case VarType::Boolean: return QStringLiteral("Boolean");
    case VarType::Byte: return QStringLiteral("Byte");
    }
    // The switch names every enumerator and has no default, so this is reached only by a number
    // cast to VarType that is none of them.
    return QString();
}

}  // namespace ordivo::vb
