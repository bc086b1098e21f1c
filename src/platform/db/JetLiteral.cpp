// Literals in the engine's own notation: dates month first, numbers with a point.
#include "platform/db/JetLiteral.h"

#include "platform/db/internal/sql/JetFunctions.h"

namespace ordivo::db {

QString jetText(const QString& text) {
    QString doubled = text;
    doubled.replace('\'', "''");
    return '\'' + doubled + '\'';
}

QString jetDate(const QDate& date) { return date.toString(QStringLiteral("'#'MM/dd/yyyy'#'")); }

QString jetDate(const QDateTime& moment) {
    if (moment.time() == QTime(0, 0)) return jetDate(moment.date());
    return moment.toString(QStringLiteral("'#'MM/dd/yyyy HH:mm:ss'#'"));
}

QString jetNumber(double value) { return QString::number(value, 'g', 17); }

QString jetLiteral(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("Null");
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        return QString::number(value.toLongLong());
    case QMetaType::Double: case QMetaType::Float: return jetNumber(value.toDouble());
    case QMetaType::QDate: return jetDate(value.toDate());
    case QMetaType::QDateTime: return jetDate(value.toDateTime());
    default: return jetText(value.toString());
    }
}

bool jetLikeMatches(const QString& text, const QString& pattern) {
    return internal::sql::jetLike(text, pattern);
}

}  // namespace ordivo::db
