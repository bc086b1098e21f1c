// A field's value as a recordset gives it, where that is Null (an invalid QVariant) or a plain
// number (an int or a double), with no QVariant made: callers working on many number fields a
// row read them so. Other: another kind (text, date, a wide integer, a typed Null), handed over
// as its QVariant beside.
#pragma once

#include <QVariant>

namespace ordivo::db {

struct PlainValue {
    enum Kind : unsigned char { Null, Int, Double, Other };
    Kind kind = Null;
    double number = 0;  // Int: the int, held exactly

    // The QVariant the value stands for; not for Other, whose QVariant is kept apart.
    QVariant toVariant() const
    {
        switch (kind) {
        case Int: return QVariant(int(number));
        case Double: return QVariant(number);
        default: return {};
        }
    }
};

// What v is as a PlainValue; Other copies v into other, which is left alone otherwise.
inline PlainValue plainValueOf(const QVariant& v, QVariant& other)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: return {};
    // A typed Null stays the QVariant it is: it reads as Null yet holds a number.
    case QMetaType::Int:
        if (v.isNull()) break;
        return {PlainValue::Int, double(*static_cast<const int*>(v.constData()))};
    case QMetaType::Double:
        if (v.isNull()) break;
        return {PlainValue::Double, *static_cast<const double*>(v.constData())};
    default: break;
    }
    other = v;
    return {PlainValue::Other, 0};
}

}  // namespace ordivo::db
