// The legacy Variant: Empty, Null, Boolean, whole and floating numbers, Currency, dates and text.
#pragma once

#include "platform/vb/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace ordivo::vb {

// Sub-type numbers as VarType returns them.
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,  // 16-bit
    Long = 3,     // 32-bit
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,  // days since 30/12/1899, fraction = time of day
    String = 8,
    Boolean = 11,  // True is -1
    Byte = 17,
};

class Variant {
public:
    Variant() = default;  // Empty
    Variant(bool value);
    Variant(int value);  // Long
    Variant(double value);
    Variant(Currency value);
    Variant(const QString& value);
    Variant(const char* utf8);
    template <typename T>
    Variant(T*) = delete;  // no silent pointer-to-Boolean

    static Variant null();
    static Variant empty() { return {}; }
    static Variant byte(std::uint8_t value);
    static Variant integer(std::int16_t value);
    static Variant longValue(std::int32_t value);
    static Variant single(float value);
    static Variant date(double serial);
    static Variant date(const QDateTime& value);  // its own date and time fields, zone ignored
    static Variant date(const QDate& value);

    VarType type() const { return m_type; }
    bool isNull() const { return m_type == VarType::Null; }
    bool isEmpty() const { return m_type == VarType::Empty; }
    bool isString() const { return m_type == VarType::String; }
    // Byte, Integer, Long, Single, Double, Currency (not Boolean, Date or text).
    bool isNumber() const;
    bool isWhole() const;  // Byte, Integer, Long

    // Stored values without conversion; the sub-type must match (see Convert.h for VB
    // conversions).
    bool boolean() const;
    std::int32_t whole() const;  // Byte, Integer, Long
    float singleValue() const;
    double doubleValue() const;  // Double
    double dateSerial() const;   // Date
    Currency currency() const;
    const QString& text() const;

    // Numeric value of any numeric, Boolean or Date sub-type (no text, no Null/Empty).
    double number() const;

    // Null and Empty -> QVariant(), which reads back as Null (as a field stores Empty); dates <->
    // QDateTime (UTC spec, so no zone moves the wall-clock time; QDate and QTime read too);
    // Currency <-> QVariant of vb::Currency; whole numbers that do not fit a Long read as Double.
    // Other types are error 13.
    QVariant toQVariant() const;
    static Variant fromQVariant(const QVariant& value);

    // Same sub-type and same value; VB's own "=" is vb::compare.
    bool operator==(const Variant& other) const;
    // For test output and logs: "Double 12.5", "String \"a\"", "Null".
    QString debugText() const;

private:
    VarType m_type = VarType::Empty;
    union {
        bool b;
        std::int32_t i;
        float f;
        double d;
        std::int64_t c;
    } m_v{};
    QString m_s;
};

QString typeName(VarType type);  // TypeName's text: "Integer", "Double", "String", ...

}  // namespace ordivo::vb
