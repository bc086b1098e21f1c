/*
 * Converts a bound grid's values both ways: stored values become the text a cell shows or an
 * editor opens with, and typed input becomes a value suited to its field's type. The column's
 * format touches only the shown text, so editing starts from the plain value. Nothing here keeps
 * state or reports an error.
 */
#include "platform/ui/GridValues.h"

#include "platform/db/Field.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

namespace ordivo::ui {

QString cellText(const QVariant& value, const QString& numberFormat) {
    if (value.isNull()) {
        // A number format's fourth section is what an empty value shows ("\X;\?;\-;\-;").
        if (numberFormat.isEmpty()) return {};
        const QString shown = vb::Format(vb::Variant::null(), numberFormat);
        return shown.trimmed().isEmpty() ? QString() : shown;
    }
    const vb::Variant v = vb::Variant::fromQVariant(value);
    return numberFormat.isEmpty() ? vb::CStr(v) : vb::Format(v, numberFormat);
}

QString editText(const QVariant& value) {
    return value.isNull() ? QString() : vb::CStr(vb::Variant::fromQVariant(value));
}

QVariant typedValue(const QVariant& typed, const db::Field& field) {
    // Only strings are interpreted; a value that already has another type goes on as it is.
    if (typed.typeId() != QMetaType::QString) return typed;
    const QString text = typed.toString();
    // A blank cell holds no value, so required and key fields refuse it.
    if (text.trimmed().isEmpty()) return {};
    using db::FieldType;
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return text;
    case FieldType::Date: {
        const auto serial = vb::parseDate(text);
        return serial ? QVariant(vb::toDateTime(*serial)) : typed;
    }
    case FieldType::Boolean: {
        const QString t = text.trimmed();
        // A number is tried before the words, and a nonzero one counts as yes: 2 and -1 give true,
        // 0 gives false.
        if (const auto number = vb::parseNumber(t)) return *number != 0;
        if (t.compare("Vero", Qt::CaseInsensitive) == 0) return true;
        if (t.compare("Falso", Qt::CaseInsensitive) == 0) return false;
        return typed;
    }
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double: {
        const auto number = vb::parseNumber(text);
        // The range is not checked here: 300 typed for a Byte field leaves as the number 300.
        return number ? QVariant(*number) : typed;
    }
    default:
        return typed;
    }
}

}  // namespace ordivo::ui
