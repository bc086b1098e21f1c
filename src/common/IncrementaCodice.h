// The next code of a series: client and product codes, document numbers, counters.
#pragma once

#include <QString>

#include <optional>
#include <tuple>

namespace ordivo::db {
class Database;
}

namespace ordivo::common {

// "0012/2014" -> "0013/2014", "ORD0099" -> "ORD0100", "A9" -> "A10", "AB" -> "AB000001",
// "" -> "00000001". "" when no next code can be made (8 or more characters without a numeric
// tail, or a number too large to count on exactly).
QString IncrementaCodice(const QString& code);

// Where a code stands in its series, as IncrementaCodice reads it: the year of a "0012/2014"
// code (0 for others) and the number. Nothing for a code without a number to count on.
struct CodeRank {
    qint64 year = 0;
    qint64 number = 0;
    friend bool operator<(const CodeRank& a, const CodeRank& b) {
        return std::tie(a.year, a.number) < std::tie(b.year, b.number);
    }
};
std::optional<CodeRank> rankOfCode(const QString& code);

// Whether a number takes a counter's place: compared as IncrementaCodice counts ("10" is after
// "9"); an empty counter takes any number; a number that cannot be counted is compared as text.
bool numberAdvancesCounter(const QString& counter, const QString& number);

// The four-character code after the highest one maxQuery reads (a one-value query; "0001" on an
// empty table); nothing once the series has no four-character code left.
std::optional<QString> nextFourCharCode(db::Database& db, const QString& maxQuery);

// The first free code after the highest one codesQuery reads (one column, every code of the
// table), counted as IncrementaCodice counts (9 and 10 give 11); the last code in text order
// leads where none has a number; "00000001" on an empty table; "" when no code can be made.
QString nextFreeCode(db::Database& db, const QString& codesQuery);

}  // namespace ordivo::common
