// Reading dates from text: Italian day/month order, month names, an optional time.
#include "platform/vb/Convert.h"

#include "platform/vb/Clock.h"
#include "platform/vb/Dates.h"

#include <QDate>
#include <QTime>

#include <vector>

namespace ordivo::vb {

namespace {

// Turns free text into a date serial, or into nothing when some part of it is not understood.
// parseDate has the text cut into numbers, words and colons, takes the time out first, then sorts
// what is left into numbers and one month and lets dateFromNumbers decide day, month and year from
// their count and size. Separators are lost in the cutting, so the later steps see only the order
// of the tokens and how many digits each number had.
struct Token {
    enum Kind { Number, Word, Colon } kind;
    int value = 0;
    int digits = 0;
    QString word;
};

// Each run of digits or of letters becomes one token, so "15mar2023" needs no spaces. An unknown
// character refuses the whole text; empty text gives an empty list, which parseDate refuses.
std::optional<std::vector<Token>> tokenize(QStringView text)
{
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            Token t{Token::Number, 0, 0, QString()};
            for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
                // Five digits at most, which also keeps value far from overflowing an int.
                if (++t.digits > 5)
                    return std::nullopt;
                t.value = t.value * 10 + text[i].digitValue();
            }
            tokens.push_back(t);
        } else if (c.isLetter()) {
            Token t{Token::Word, 0, 0, QString()};
            for (; i < text.size() && text[i].isLetter(); ++i) t.word += text[i].toLower();
            tokens.push_back(t);
        } else if (c == QLatin1Char(':')) {
            tokens.push_back({Token::Colon, 0, 0, QString()});
            ++i;
        } else if (QStringLiteral(" /-.\t").contains(c)) {
            ++i;
        } else if (c == QLatin1Char(',') && i + 1 < text.size()
                   && text[i + 1] == QLatin1Char(' ')) {
            ++i;  // "15 marzo, 2023"; a bare comma is a decimal comma, not a date

        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

// Gives 1 to 12, or 0 for no month. A word matches in full or by exactly its first three letters,
// so "sett" is refused. It must come in lower case, as tokenize leaves it.
int monthOfWord(const QString& word)
{
    static const char* const kItalian[] = {"gennaio",   "febbraio", "marzo",    "aprile",
                                           "maggio",    "giugno",   "luglio",   "agosto",
                                           "settembre", "ottobre",  "novembre", "dicembre"};
    static const char* const kEnglish[] = {"january",   "february", "march",    "april",
                                           "may",       "june",     "july",     "august",
                                           "september", "october",  "november", "december"};
    for (int m = 0; m < 12; ++m) {
        for (const char* name : {kItalian[m], kEnglish[m]}) {
            const QString full = QString::fromLatin1(name);
            if (word == full || word == full.left(3))
                return m + 1;
        }
    }
    return 0;
}

// Day names are skipped, as in "mercoledì 15 marzo 2023"; "mar" stays March.
bool isWeekdayWord(const QString& word)
{
    static const char* const kDays[] = {"domenica",  "lunedì",   "martedì", "mercoledì", "giovedì",
                                        "venerdì",   "sabato",   "sunday",  "monday",    "tuesday",
                                        "wednesday", "thursday", "friday",  "saturday"};
    for (const char* day : kDays) {
        // Read as UTF-8 for the accented Italian names; the month names are plain ASCII.
        const QString full = QString::fromUtf8(day);
        if (word == full
            || (word.size() == 3 && word != QLatin1String("mar") && full.startsWith(word)))
            return true;
    }
    return false;
}

// Goes by the digits typed: "29" gives 2029 and "30" gives 1930, while "0029" stays 29 and is then
// refused by validDate.
int fullYear(const Token& t)
{
    if (t.digits <= 2)
        return t.value + (t.value < 30 ? 2000 : 1900);
    return t.value;
}

// A null date stands for an impossible day and for a year out of range alike, so callers can test
// isValid() and try another order.
QDate validDate(int year, int month, int day)
{
    const QDate d(year, month, day);
    return d.isValid() && year >= 100 && year <= 9999 ? d : QDate();
}

// Takes the time "h:mm[:ss] [am|pm]" out of the tokens.
std::optional<QTime> takeTime(std::vector<Token>& tokens, bool& failed)
{
    // The first number-colon-number is the time. A second one stays in the tokens, and its colon
    // makes parseDate refuse the text.
    for (std::size_t i = 0; i + 2 < tokens.size() + 0; ++i) {
        if (tokens[i].kind != Token::Number || tokens[i + 1].kind != Token::Colon
            || tokens[i + 2].kind != Token::Number)
            continue;
        int h = tokens[i].value, m = tokens[i + 2].value, s = 0;
        std::size_t end = i + 3;
        if (end + 1 < tokens.size() + 0 && tokens[end].kind == Token::Colon
            && tokens[end + 1].kind == Token::Number) {
            s = tokens[end + 1].value;
            end += 2;
        }
        if (end < tokens.size() && tokens[end].kind == Token::Word
            && (tokens[end].word == QLatin1String("am")
                || tokens[end].word == QLatin1String("pm"))) {
            if (h < 1 || h > 12)
                failed = true;
            // 12 wraps to 0 before pm adds its half day: 12 am is 0, 12 pm is 12, 6 pm is 18.
            h = h % 12 + (tokens[end].word == QLatin1String("pm") ? 12 : 0);
            ++end;
        }
        // The time has to leave the list, or its numbers would be counted as day, month or year.
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i),
                     tokens.begin() + static_cast<std::ptrdiff_t>(end));
        const QTime t(h, m, s);
        // failed tells a bad time such as 25:00 from no time at all, which leaves the flag
        // untouched.
        if (!t.isValid())
            failed = true;
        return t;
    }
    return std::nullopt;
}

QDate dateFromNumbers(const std::vector<Token>& n, int month)
{
    // Asked only when the year is missing: reading the clock costs more than the rest.
    const auto thisYear = [] { return today().year(); };
    if (month != 0) {
        // "marzo 2023" is 1 March 2023 and "15 marzo" is the 15th of this year; "marzo 45" is 1
        // March 1945, since 45 cannot be a day.
        if (n.size() == 1)
            return n[0].digits > 2 || n[0].value > 31 ? validDate(fullYear(n[0]), month, 1)
                                                      : validDate(thisYear(), month, n[0].value);
        if (n.size() == 2) {
            // Unless the first number can only be a year, the day comes first: "15 marzo 23" is 15
            // March 2023.
            const bool firstIsYear = n[0].digits > 2 || n[0].value > 31;
            const Token& year = firstIsYear ? n[0] : n[1];
            const Token& day = firstIsYear ? n[1] : n[0];
            return validDate(fullYear(year), month, day.value);
        }
        return QDate();
    }
    if (n.size() == 3) {
        // Year first, as in 2023-03-15; here no other order is tried.
        if (n[0].digits > 2)
            return validDate(n[0].value, n[1].value, n[2].value);
        const QDate dmy = validDate(fullYear(n[2]), n[1].value, n[0].value);
        // Day first wins whenever it makes a real date: 3/4/2023 is 3 April. 3/15/2023 has no
        // month 15, so it is read again as 15 March.
        return dmy.isValid() ? dmy : validDate(fullYear(n[2]), n[0].value, n[1].value);
    }
    if (n.size() == 2) {
        // Month and year without a day mean the first of the month: 3/2023 and 2023/3 both give 1
        // March 2023.
        if (n[1].digits > 2 || n[1].value > 31)
            return validDate(fullYear(n[1]), n[0].value, 1);
        if (n[0].digits > 2)
            return validDate(n[0].value, n[1].value, 1);
        const QDate dm = validDate(thisYear(), n[1].value, n[0].value);
        return dm.isValid() ? dm : validDate(thisYear(), n[0].value, n[1].value);
    }
    return QDate();
}

}  // namespace

std::optional<double> parseDate(QStringView text)
{
    auto tokens = tokenize(text);
    if (!tokens || tokens->empty())
        return std::nullopt;
    bool failed = false;
    const std::optional<QTime> time = takeTime(*tokens, failed);
    if (failed)
        return std::nullopt;
    std::vector<Token> numbers;
    int month = 0;
    for (const Token& t : *tokens) {
        if (t.kind == Token::Number) {
            // The month is looked for only until one is found. A second month name falls through
            // to the refusal below, as does a leftover colon.
            numbers.push_back(t);
        } else if (t.kind == Token::Word && month == 0 && (month = monthOfWord(t.word)) != 0) {
        } else if (t.kind == Token::Word && isWeekdayWord(t.word)) {
        } else {
            return std::nullopt;
        }
    }
    std::optional<QTime> dottedTime;
    // With the separators gone, only the count of numbers shows a dotted time: 15, 3, 2023, 18, 30
    // makes five.
    if (!time && month == 0 && (numbers.size() == 5 || numbers.size() == 6)) {
        // the older Italian time separator: "15/03/2023 18.30"
        const int s = numbers.size() == 6 ? numbers[5].value : 0;
        dottedTime = QTime(numbers[3].value, numbers[4].value, s);
        if (!dottedTime->isValid())
            return std::nullopt;
        numbers.resize(3);
    }
    const std::optional<QTime> clock = time ? time : dottedTime;
    // A time alone is placed on 30/12/1899, day zero of the serials. A weekday name alone holds no
    // date and is refused.
    if (numbers.empty() && month == 0) {
        if (!time)
            return std::nullopt;
        return toSerial(QDate(1899, 12, 30), *time);
    }
    const QDate date = dateFromNumbers(numbers, month);
    if (!date.isValid())
        return std::nullopt;
    return toSerial(date, clock.value_or(QTime(0, 0)));
}

}  // namespace ordivo::vb
