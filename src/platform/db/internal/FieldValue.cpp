// Conversions at the recordset's edge; SQL statements store what the translator computes.
#include "platform/db/internal/FieldValue.h"

#include "platform/db/Error.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Dates.h"

#include <QDateTime>

#include <cmath>

namespace ordivo::db::internal {

namespace {

[[noreturn]] void conversionError(const Field& f) {
    throw Error(err::ConversionError,
                QString("Errore di conversione del tipo di dati (campo '%1').").arg(f.name));
}

// The exact type is known in each case, so int and double are read straight from the variant's
// data. Null is expected to be handled before the call, as toStorage does.
double toNumber(const QVariant& value, const Field& f) {
    switch (value.typeId()) {
    case QMetaType::Int: return *static_cast<const int*>(value.constData());
    case QMetaType::Double: return *static_cast<const double*>(value.constData());
    // True counts as -1, not 1, so True written into a Long field is stored as -1.
    case QMetaType::Bool: return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QDateTime: return vb::toSerial(value.toDateTime());
    case QMetaType::QDate: return vb::toSerial(value.toDate());
    case QMetaType::QString: {
        bool ok = false;
        QString text = value.toString().trimmed();
        double d = text.toDouble(&ok);
        // A decimal comma is tried only after the plain reading fails: "12,5" becomes 12.5, while
        // "1.234,5" turns into "1.234.5" and is refused.
        if (!ok) d = text.replace(',', '.').toDouble(&ok);
        if (!ok) conversionError(f);
        return d;
    }
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok) conversionError(f);
        return d;
    }
    }
}

// A value already on four decimals (most amounts written) is what the decimal rounding gives
// back: below 10^11 its ten-thousandths are a whole number the double holds exactly.
double currencyStored(double d) {
    if (std::fabs(d) < 1e11) {
        // 12.5 gives 125000 units and is returned as it is; 0.12345 gives 1234.5 and goes on to
        // the decimal rounding. Dividing back catches a value whose product merely rounded to a
        // whole number.
        const double units = d * 10000;
        if (units == std::trunc(units) && units / 10000 == d) return d;
    }
    return vb::Currency::fromDouble(d).toDouble();
}

// Letters outside a-z keep their code, so an accented letter and its capital compare as different.
int foldAscii(QChar c) {
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') ? u - 32 : u;
}

// Dates are not listed because compareValues deals with them before asking.
bool isNumeric(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Bool:
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Float:
        return true;
    default: return false;
    }
}

}  // namespace

QVariant fromStorage(QVariant stored, FieldType type) {
    if (stored.isNull()) return {};
    // A number field that another program filled with a word or a blob hands it over as it
    // is: whoever reads it as a number is told, instead of reading 0.
    const bool numeric = type == FieldType::Currency || type == FieldType::Single ||
                         type == FieldType::Double || type == FieldType::Byte ||
                         type == FieldType::Integer || type == FieldType::Long;
    if (numeric && (stored.typeId() == QMetaType::QString ||
                    stored.typeId() == QMetaType::QByteArray))
        return stored;
    switch (type) {
    case FieldType::Date: return vb::toDateTime(stored.toDouble());
    // Any stored number but 0 reads as -1, so a 1 written by another program still equals True.
    case FieldType::Boolean: return QVariant(stored.toLongLong() != 0 ? -1 : 0);
    case FieldType::Currency: case FieldType::Single: case FieldType::Double:
        return QVariant(stored.toDouble());
    case FieldType::Byte: case FieldType::Integer: case FieldType::Long:
        // Callers get an int whichever width the engine handed over.
        return stored.typeId() == QMetaType::Int ? std::move(stored)
                                                 : QVariant(int(stored.toLongLong()));
    case FieldType::Text: case FieldType::Memo: case FieldType::Guid:
        return stored.typeId() == QMetaType::QString ? std::move(stored)
                                                     : QVariant(stored.toString());
    default: return stored;
    }
}

// Yes/No comes before the Null test because its Null is stored as 0; for the other types Null
// stays Null.
QVariant toStorage(const QVariant& value, const Field& f) {
    if (f.type == FieldType::Boolean) {
        if (value.isNull()) return QVariant(0);
        return QVariant(toNumber(value, f) != 0 ? -1 : 0);
    }
    if (value.isNull()) return value;
    switch (f.type) {
    case FieldType::Byte: case FieldType::Integer: case FieldType::Long:
        // Half to even, as the legacy run time rounds whole numbers.
        return QVariant(qint64(std::nearbyint(toNumber(value, f))));
    // The trip through float drops the digits a Single cannot hold: 0.1 is stored as about
    // 0.100000001490116.
    case FieldType::Single: return QVariant(double(float(toNumber(value, f))));
    case FieldType::Currency: return QVariant(currencyStored(toNumber(value, f)));
    case FieldType::Double: return QVariant(toNumber(value, f));
    case FieldType::Date:
        // Text must be an ISO date: "2024-03-01" is midnight of that day, "31/12/2024" is refused.
        // Values of other types go through toNumber, so a plain number is taken as a day number.
        if (value.typeId() == QMetaType::QString) {
            const QDateTime dt = QDateTime::fromString(value.toString(), Qt::ISODate);
            if (!dt.isValid()) conversionError(f);
            return QVariant(vb::toSerial(dt));
        }
        return QVariant(toNumber(value, f));
    case FieldType::Text: case FieldType::Memo: case FieldType::Guid:
        return value.typeId() == QMetaType::QString ? value : QVariant(value.toString());
    default: return value;
    }
}

// Returns Null for an expression such as Date(), which is neither a word, a quoted text nor a
// number.
QVariant defaultValue(const Field& f) {
    QString d = f.defaultValue.trimmed();
    if (d.isEmpty()) return f.type == FieldType::Boolean ? QVariant(0) : QVariant();
    if (d.compare("True", Qt::CaseInsensitive) == 0 || d.compare("Yes", Qt::CaseInsensitive) == 0)
        return QVariant(-1);
    if (d.compare("False", Qt::CaseInsensitive) == 0 || d.compare("No", Qt::CaseInsensitive) == 0)
        return QVariant(0);
    if (d.size() >= 2 && (d.front() == '"' || d.front() == '\'') && d.back() == d.front())
        return fromStorage(d.mid(1, d.size() - 2), f.type);
    bool ok = false;
    const double n = d.toDouble(&ok);
    if (!ok) return QVariant();
    // Going through both conversions makes the new row show what it would read back once saved: a
    // default of 2.5 on a Long starts as 2.
    return fromStorage(toStorage(n, f), f.type);
}

int compareValues(const QVariant& a, const QVariant& b) {
    // Null against a value gives 0 - 1 = -1, the reverse 1, and two Nulls are equal.
    if (a.isNull() || b.isNull()) return (a.isNull() ? 0 : 1) - (b.isNull() ? 0 : 1);
    // One date is enough to compare by day number, so a date can be held against a number.
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime) {
        const double x = a.typeId() == QMetaType::QDateTime ? vb::toSerial(a.toDateTime())
                                                             : a.toDouble();
        const double y = b.typeId() == QMetaType::QDateTime ? vb::toSerial(b.toDateTime())
                                                             : b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isNumeric(a) && isNumeric(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Numbers sort before text, as SQLite orders mixed values.
    if (isNumeric(a) != isNumeric(b)) return isNumeric(a) ? -1 : 1;
    const QString s = a.toString(), t = b.toString();
    // Only the common length is compared here; when it is equal the shorter text comes first,
    // "Rossi" before "Rossini".
    const int n = std::min(s.size(), t.size());
    for (int i = 0; i < n; ++i) {
        const int d = foldAscii(s[i]) - foldAscii(t[i]);
        if (d != 0) return d < 0 ? -1 : 1;
    }
    return s.size() < t.size() ? -1 : (s.size() > t.size() ? 1 : 0);
}

}  // namespace ordivo::db::internal
