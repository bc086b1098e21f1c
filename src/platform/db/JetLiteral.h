// The one way to put a value into a Jet criterion or statement text built at run time
// (FindFirst, Filter): values become literals, never SQL. Use ? parameters where they exist.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace ordivo::db {

QString jetText(const QString& text);          // 'O''Brien'
QString jetDate(const QDate& date);            // #12/31/2024#
QString jetDate(const QDateTime& moment);      // #12/31/2024 13:45:00#, the date alone at midnight
QString jetNumber(double value);               // 12.5 with a point, whatever the locale
// Any value: Null, True/False, numbers, dates, text.
QString jetLiteral(const QVariant& value);

// Jet's LIKE (* ? # [list] [!list], without regard to case), for callers that walk values
// themselves instead of running a criterion per row.
bool jetLikeMatches(const QString& text, const QString& pattern);

}  // namespace ordivo::db
