// Date sections: day, month, year, time tokens with Italian names; letters in any case.
#include "platform/vb/internal/DateFormat.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/internal/DateMath.h"

#include <QDate>
#include <QTime>

namespace ordivo::vb::internal {

namespace {

// Letter runs by letter and length; a longer run than listed uses the longest code.
DateCode codeOf(QChar letter, int& length)
{
    // byLength[n - 1] is the code for a run of n letters, so the list's size is also the longest
    // run it accepts.
    struct Run {
        char letter;
        std::initializer_list<DateCode> byLength;
    };
    static const Run kRuns[] = {
        {'d',
         {DateCode::Day, DateCode::Day2, DateCode::DayAbbrev, DateCode::DayName,
          DateCode::ShortDate, DateCode::LongDate}},
        {'m', {DateCode::Month, DateCode::Month2, DateCode::MonthAbbrev, DateCode::MonthName}},
        {'y', {DateCode::DayOfYear, DateCode::Year2, DateCode::Year2, DateCode::Year4}},
        {'h', {DateCode::Hour, DateCode::Hour2}},
        {'n', {DateCode::Minute, DateCode::Minute2}},
        {'s', {DateCode::Second, DateCode::Second2}},
        {'w', {DateCode::Weekday, DateCode::Week}},
        {'q', {DateCode::Quarter}},
        {'c', {DateCode::General}},
        {'t',
         {DateCode::Literal, DateCode::Literal, DateCode::Literal, DateCode::Literal,
          DateCode::Time}},
    };
    for (const Run& r : kRuns) {
        if (letter != QLatin1Char(r.letter))
            continue;
        // Length goes back to the caller as the number of letters used, and the rest of the run is
        // read again as a new one: seven "d" give LongDate from six, then Day from the last.
        length = std::min<int>(length, static_cast<int>(r.byLength.size()));
        if (r.letter == 'y' && length == 3)
            length = 2;  // "yyy" reads as "yy" then "y"
        return *(r.byLength.begin() + (length - 1));
    }
    length = 1;
    return DateCode::Literal;
}

// Matches without regard to case, but word itself must be lower case. A character marked literal
// never matches, so quoted text cannot turn into an AM/PM mark.
bool startsWithWord(const Section& s, std::size_t i, const char* word)
{
    for (std::size_t k = 0; word[k]; ++k)
        if (i + k >= s.size() || s[i + k].literal || s[i + k].c.toLower() != QLatin1Char(word[k]))
            return false;
    return true;
}

// "m" and "mm" right after an hour, or right before seconds, are minutes.
void markMinutes(DatePattern& p)
{
    const auto isHour = [](DateCode c) { return c == DateCode::Hour || c == DateCode::Hour2; };
    const auto isSecond = [](DateCode c) {
        return c == DateCode::Second || c == DateCode::Second2;
    };
    // Holds the last code that is not a literal, taken after any rewrite. In "hh:mm mm" the first
    // "mm" follows the hour and becomes minutes; the second then follows minutes and stays a
    // month.
    DateCode previous = DateCode::Literal;
    for (std::size_t i = 0; i < p.size(); ++i) {
        DateToken& t = p[i];
        if (t.code == DateCode::Literal)
            continue;
        if (t.code == DateCode::Month || t.code == DateCode::Month2) {
            DateCode next = DateCode::Literal;
            // Looks past separators to the next real code, so in "mm:ss" the colon does not hide
            // the seconds.
            for (std::size_t k = i + 1; k < p.size() && next == DateCode::Literal; ++k)
                next = p[k].code;
            if (isHour(previous) || isSecond(next))
                t.code = t.code == DateCode::Month ? DateCode::Minute : DateCode::Minute2;
        }
        previous = t.code;
    }
}

// Writes the last two digits only, padded with a zero: 7 gives "07". The value must not be
// negative, or the characters would fall outside the digits.
QString two(int v)
{
    const QChar digits[2] = {QChar(u'0' + v / 10 % 10), QChar(u'0' + v % 10)};
    return QString(digits, 2);
}

// The digits of two(), written straight into out so that no temporary string is made.
void appendTwo(QString& out, int v)
{
    out += QChar(u'0' + v / 10 % 10);
    out += QChar(u'0' + v % 10);
}

// One date split once for the whole pattern. The serial is kept beside its parts because the Week
// and General codes hand it on to functions that take a serial.
struct Moment {
    double serial;
    QDate date;
    QTime time;
    bool clock12;
};

QString apply(DateCode code, const Moment& m)
{
    const QDate& d = m.date;
    const QTime& t = m.time;
    // On the 12-hour clock 0 and 12 both show as 12 and 13 shows as 1. Only the Hour codes use
    // this value; the Time code reads t.hour() and stays on 24 hours.
    const int hour = m.clock12 ? (t.hour() % 12 == 0 ? 12 : t.hour() % 12) : t.hour();
    switch (code) {
    case DateCode::Literal: return QString();
    case DateCode::Day: return QString::number(d.day());
    case DateCode::Day2: return two(d.day());
    // Qt numbers Monday 1 to Sunday 7, while the names here count from Sunday as 1: Sunday is 7 %
    // 7 + 1 = 1 and Saturday 6 % 7 + 1 = 7.
    case DateCode::DayAbbrev: return WeekdayName(d.dayOfWeek() % 7 + 1, true);
    case DateCode::DayName: return WeekdayName(d.dayOfWeek() % 7 + 1);
    case DateCode::ShortDate:
        return two(d.day()) + QLatin1Char('/') + two(d.month()) + QLatin1Char('/')
               + QString::number(d.year());
    case DateCode::LongDate:
        return WeekdayName(d.dayOfWeek() % 7 + 1) + QLatin1Char(' ') + QString::number(d.day())
               + QLatin1Char(' ') + MonthName(d.month()) + QLatin1Char(' ')
               + QString::number(d.year());
    case DateCode::Month: return QString::number(d.month());
    case DateCode::Month2: return two(d.month());
    case DateCode::MonthAbbrev: return MonthName(d.month(), true);
    case DateCode::MonthName: return MonthName(d.month());
    case DateCode::Minute: return QString::number(t.minute());
    case DateCode::Minute2: return two(t.minute());
    case DateCode::Year2: return two(d.year() % 100);
    case DateCode::Year4: return QString::number(d.year());
    case DateCode::DayOfYear: return QString::number(d.dayOfYear());
    case DateCode::Hour: return QString::number(hour);
    case DateCode::Hour2: return two(hour);
    case DateCode::Second: return QString::number(t.second());
    case DateCode::Second2: return two(t.second());
    case DateCode::Time:
        return two(t.hour()) + QLatin1Char(':') + two(t.minute()) + QLatin1Char(':')
               + two(t.second());
    case DateCode::Weekday: return QString::number(d.dayOfWeek() % 7 + 1);
    case DateCode::Week: return QString::number(DatePart(QStringLiteral("ww"), m.serial));
    // Months 1-3 give 0 after the division and so quarter 1; April gives 3 / 3 + 1 = 2.
    case DateCode::Quarter: return QString::number((d.month() - 1) / 3 + 1);
    case DateCode::General: return dateText(m.serial);
    case DateCode::AmPm: return t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    case DateCode::AP: return t.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
    }
    return QString();
}

}  // namespace

// Turns a section into tokens once, so formatDate can apply the pattern to many serials without
// reading the letters again. What is no date code is kept as single-character literals.
DatePattern compileDate(const Section& s)
{
    DatePattern p;
    for (std::size_t i = 0; i < s.size();) {
        if (!s[i].literal) {
            // The AM/PM words are tried before the letter runs; otherwise the "m" in "am/pm" would
            // be read as a month.
            if (startsWithWord(s, i, "am/pm") || startsWithWord(s, i, "ampm")) {
                p.push_back({DateCode::AmPm, QChar()});
                i += startsWithWord(s, i, "ampm") ? 4 : 5;
                continue;
            }
            if (startsWithWord(s, i, "a/p")) {
                p.push_back({DateCode::AP, QChar()});
                i += 3;
                continue;
            }
            const QChar letter = s[i].c.toLower();
            int run = 0;
            // A run ends at a literal as well as at another letter, and case is ignored, so "dD"
            // counts as two.
            while (i + run < s.size() && !s[i + run].literal && s[i + run].c.toLower() == letter)
                ++run;
            const DateCode code = codeOf(letter, run);
            if (code != DateCode::Literal) {
                p.push_back({code, QChar()});
                i += run;
                continue;
            }
        }
        // Takes one character in its original case, then starts over at the next, so an unknown
        // letter cannot swallow a code behind it.
        p.push_back({DateCode::Literal, s[i].c});
        ++i;
    }
    // Has to wait until all tokens exist, because whether an "m" means minutes can depend on the
    // code after it.
    markMinutes(p);
    return p;
}

QString formatDate(const DatePattern& pattern, double serial)
{
    const CalendarParts parts = calendarParts(serial);
    Moment m{serial, parts.date, parts.time, false};
    // The whole pattern is searched before any output, since the AM/PM mark usually stands after
    // the hour whose form it decides.
    for (const DateToken& t : pattern)
        m.clock12 = m.clock12 || t.code == DateCode::AmPm || t.code == DateCode::AP;
    QString out;
    // An estimate of two characters per token plus some room; longer parts such as month names
    // simply make the text grow.
    if (!pattern.empty())
        out.reserve(qsizetype(2 * pattern.size() + 8));
    // The common codes and literals go straight into the text: a report column of dates
    // makes no string per part.
    for (const DateToken& t : pattern) {
        switch (t.code) {
        case DateCode::Literal: out += t.literal; break;
        case DateCode::Day2: appendTwo(out, m.date.day()); break;
        case DateCode::Month2: appendTwo(out, m.date.month()); break;
        case DateCode::Year2: appendTwo(out, m.date.year() % 100); break;
        default: out += apply(t.code, m); break;
        }
    }
    return out;
}

}  // namespace ordivo::vb::internal
