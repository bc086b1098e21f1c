// The one way to put a value into a Jet criterion or statement text built at run time
// (FindFirst, Filter): values become literals, never SQL. Use ? parameters where they exist.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace ordivo::db {

QString jetText(const QString& text);          // 'O''Brien'
// The inside of a literal a statement already opened with quote (' or "): O''Brien, say ""Hi""
QString jetTextBody(const QString& text, QChar quote);
QString jetDate(const QDate& date);            // #12/31/2024#
QString jetDate(const QDateTime& moment);      // #12/31/2024 13:45:00#, the date alone at midnight
QString jetNumber(double value);               // 12.5 with a point, whatever the locale
// Any value: Null, True/False, numbers, dates, text.
QString jetLiteral(const QVariant& value);

// Where a place holder stands in a statement text: outside any literal, inside '…' or "…", or
// inside a [bracketed name]; whole when it is all of its literal ('#PAR1#').
enum class JetPlace { Outside, SingleQuoted, DoubleQuoted, Bracketed };
struct JetSpot {
    JetPlace place = JetPlace::Outside;
    bool wholeLiteral = false;
};
// What a place holder becomes: text put where it stands, or, with replacesLiteral, in place
// of the whole literal that held it.
struct JetReplacement {
    QString text;
    bool replacesLiteral = false;
};
// The statement text with its place holders replaced in one pass over it: with(holder, spot)
// gives the replacement of holders[holder] (nothing keeps it as it stands), and no replacement
// is ever searched for place holders again.
QString jetReplaceHolders(
    const QString& text, const QStringList& holders,
    const std::function<std::optional<JetReplacement>(int holder, JetSpot spot)>& with);

// Jet's LIKE (* ? # [list] [!list], without regard to case), for callers that walk values
// themselves instead of running a criterion per row.
bool jetLikeMatches(const QString& text, const QString& pattern);
// Text for a LIKE pattern that stands for itself: * ? # and [ each between brackets.
QString jetLikeLiteral(const QString& text);

}  // namespace ordivo::db
