// The next code of a series: client and product codes, document numbers, counters.
#include "common/IncrementaCodice.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QSet>

#include <optional>

namespace ordivo::common {
namespace {

// Numbers of more significant digits are not counted on exactly; no series reaches them.
constexpr qsizetype kMaxSignificantDigits = 15;

bool isDigit(QChar c) { return c >= QChar('0') && c <= QChar('9'); }

bool allDigits(QStringView text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!isDigit(c)) return false;
    return true;
}

// A number part of a code is plain digits: signs, separators and exponents would turn codes
// such as "X1E3" into surprising successors. Nothing when it is too long to count on.
std::optional<qint64> digitsValue(QStringView digits) {
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == QChar('0')) ++first;
    if (digits.size() - first > kMaxSignificantDigits) return std::nullopt;
    return digits.mid(first).toLongLong();
}

// The value of the leading digits, 0 when there are none.
qint64 leadingDigits(QStringView text) {
    qsizetype n = 0;
    while (n < text.size() && isDigit(text[n])) ++n;
    return n == 0 ? 0 : digitsValue(text.left(n)).value_or(0);
}

QString padded(qint64 value, qsizetype width) {
    return QStringLiteral("%1").arg(value, static_cast<int>(width), 10, QChar('0'));
}

QString trimSpaces(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == QChar(' ')) ++from;
    while (to > from && text[to - 1] == QChar(' ')) --to;
    return text.mid(from, to - from);
}

enum class Outcome { NotThisRule, Made, Impossible };

// "0012/2014": a number, a separator and a year from 2013 to 2998.
Outcome nextWithYear(const QString& s, QString& next) {
    if (s.size() <= 4) return Outcome::NotThisRule;
    const qint64 year = leadingDigits(QStringView(s).right(4));
    if (year < 2013 || year >= 2999 || isDigit(s[s.size() - 5])) return Outcome::NotThisRule;
    const QStringView number = QStringView(s).left(s.size() - 5);
    if (!allDigits(number)) return Outcome::NotThisRule;
    const std::optional<qint64> value = digitsValue(number);
    if (!value) return Outcome::Impossible;
    next = padded(*value + 1, number.size()) + s.right(5);
    return Outcome::Made;
}

// The code's trailing digits, the rest kept as its prefix.
Outcome nextWithTail(const QString& s, QString& next) {
    qsizetype first = s.size();
    while (first > 0 && isDigit(s[first - 1])) --first;
    if (first == s.size()) return Outcome::NotThisRule;
    const QStringView tail = QStringView(s).mid(first);
    const std::optional<qint64> value = digitsValue(tail);
    if (!value) return Outcome::Impossible;
    next = s.left(first) + padded(*value + 1, tail.size());
    return Outcome::Made;
}

}  // namespace

namespace {
QString cleaned(const QString& code) {
    QString s = trimSpaces(code);
    if (s.endsWith(QChar(0))) s.chop(1);
    return s;
}
}  // namespace

std::optional<CodeRank> rankOfCode(const QString& code) {
    const QString s = cleaned(code);
    if (s.size() > 4) {
        const qint64 year = leadingDigits(QStringView(s).right(4));
        const QStringView number = QStringView(s).left(s.size() - 5);
        if (year >= 2013 && year < 2999 && !isDigit(s[s.size() - 5]) && allDigits(number)) {
            if (const std::optional<qint64> value = digitsValue(number)) return CodeRank{year, *value};
            return std::nullopt;
        }
    }
    qsizetype first = s.size();
    while (first > 0 && isDigit(s[first - 1])) --first;
    if (first == s.size()) return std::nullopt;
    if (const std::optional<qint64> value = digitsValue(QStringView(s).mid(first)))
        return CodeRank{0, *value};
    return std::nullopt;
}

QString IncrementaCodice(const QString& code) {
    const QString s = cleaned(code);

    QString next;
    for (const auto rule : {nextWithYear, nextWithTail}) {
        switch (rule(s, next)) {
        case Outcome::Made: return next;
        case Outcome::Impossible: return QString();
        case Outcome::NotThisRule: break;
        }
    }
    if (s.size() >= 8) return QString();
    return s + QString(7 - s.size(), QChar('0')) + QChar('1');
}

bool numberAdvancesCounter(const QString& counter, const QString& number) {
    if (counter.trimmed().isEmpty()) return !number.trimmed().isEmpty();
    const std::optional<CodeRank> stored = rankOfCode(counter);
    const std::optional<CodeRank> next = rankOfCode(number);
    if (stored && next) return *stored < *next;
    return number > counter;
}

std::optional<QString> nextFourCharCode(db::Database& db, const QString& maxQuery) {
    db::Recordset rs = db.openRecordset(maxQuery, db::RecordsetType::Snapshot);
    const QString base =
        rs.eof() || rs.value(0).isNull() ? QStringLiteral("0000") : rs.value(0).toString();
    const QString nuovo = IncrementaCodice(base);
    if (nuovo.isEmpty() || nuovo.size() > 4) return std::nullopt;
    return nuovo;
}

QString nextFreeCode(db::Database& db, const QString& codesQuery) {
    db::Recordset rs = db.openRecordset(codesQuery, db::RecordsetType::Snapshot);
    QSet<QString> used;
    std::optional<CodeRank> highest;
    QString highestCode, lastText;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs.value(0).toString();
        used.insert(code.toUpper());
        if (code.compare(lastText, Qt::CaseInsensitive) > 0) lastText = code;
        const auto rank = rankOfCode(code);
        if (rank && (!highest || *highest < *rank)) {
            highest = rank;
            highestCode = code;
        }
    }
    QString base = highest ? highestCode : lastText;
    if (base.isEmpty()) base = QStringLiteral("00000000");
    QString next = IncrementaCodice(base);
    // A code that cannot count on stays empty; one already used moves on.
    while (!next.isEmpty() && used.contains(next.toUpper())) next = IncrementaCodice(next);
    return next;
}

}  // namespace ordivo::common
