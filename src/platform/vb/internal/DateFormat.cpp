// Date sections: day, month, year, time tokens with Italian names; letters in any case.
#include "platform/vb/internal/DateFormat.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QDate>
#include <QTime>

namespace ordivo::vb::internal {

namespace {

struct Token {
    QString code;  // lower-case run such as "dd", "mmmm", "am/pm"; empty for a literal
    QChar literal;
};

// Longest runs first so "dddd" is not read as "dd" + "dd".
const char* const kCodes[] = {"am/pm", "a/p", "ampm", "dddddd", "ddddd", "dddd", "ddd", "dd", "d",
                              "mmmm", "mmm", "mm", "m", "yyyy", "yy", "y", "hh", "h", "nn", "n",
                              "ss", "s", "ttttt", "ww", "w", "q", "c"};

std::vector<Token> tokenize(const Section& section)
{
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < section.size();) {
        if (!section[i].literal) {
            bool matched = false;
            for (const char* code : kCodes) {
                const std::size_t n = std::strlen(code);
                if (i + n > section.size())
                    continue;
                QString run;
                for (std::size_t k = 0; k < n && !section[i + k].literal; ++k)
                    run += section[i + k].c.toLower();
                if (run == QLatin1String(code)) {
                    tokens.push_back({run, QChar()});
                    i += n;
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
        }
        tokens.push_back({QString(), section[i].c});
        ++i;
    }
    return tokens;
}

bool isHour(const Token& t) { return t.code == QLatin1String("h") || t.code == QLatin1String("hh"); }
bool isSecond(const Token& t) { return t.code == QLatin1String("s") || t.code == QLatin1String("ss"); }
bool isMonthNumber(const Token& t) { return t.code == QLatin1String("m") || t.code == QLatin1String("mm"); }

// "m" and "mm" right after an hour, or right before seconds, are minutes.
bool isMinute(const std::vector<Token>& tokens, std::size_t i)
{
    for (std::size_t k = i; k-- > 0;) {
        if (!tokens[k].code.isEmpty()) {
            if (isHour(tokens[k]))
                return true;
            break;
        }
    }
    for (std::size_t k = i + 1; k < tokens.size(); ++k)
        if (!tokens[k].code.isEmpty())
            return isSecond(tokens[k]);
    return false;
}

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

bool hasClock12(const std::vector<Token>& tokens)
{
    for (const Token& t : tokens)
        if (t.code == QLatin1String("am/pm") || t.code == QLatin1String("a/p")
            || t.code == QLatin1String("ampm"))
            return true;
    return false;
}

QString apply(const QString& code, double serial, bool minute, bool clock12)
{
    const QDate d = dateOf(serial);
    const QTime t = timeOf(serial);
    const int hour = clock12 ? (t.hour() % 12 == 0 ? 12 : t.hour() % 12) : t.hour();
    if (code == QLatin1String("d")) return QString::number(d.day());
    if (code == QLatin1String("dd")) return two(d.day());
    if (code == QLatin1String("ddd")) return WeekdayName(Weekday(serial), true);
    if (code == QLatin1String("dddd")) return WeekdayName(Weekday(serial));
    if (code == QLatin1String("ddddd")) return d.toString(QStringLiteral("dd/MM/yyyy"));
    if (code == QLatin1String("dddddd"))
        return WeekdayName(Weekday(serial)) + QLatin1Char(' ') + QString::number(d.day())
               + QLatin1Char(' ') + MonthName(d.month()) + QLatin1Char(' ')
               + QString::number(d.year());
    if (code == QLatin1String("m")) return QString::number(minute ? t.minute() : d.month());
    if (code == QLatin1String("mm")) return two(minute ? t.minute() : d.month());
    if (code == QLatin1String("mmm")) return MonthName(d.month(), true);
    if (code == QLatin1String("mmmm")) return MonthName(d.month());
    if (code == QLatin1String("yy")) return two(d.year() % 100);
    if (code == QLatin1String("yyyy")) return QString::number(d.year());
    if (code == QLatin1String("y")) return QString::number(d.dayOfYear());
    if (code == QLatin1String("h")) return QString::number(hour);
    if (code == QLatin1String("hh")) return two(hour);
    if (code == QLatin1String("n")) return QString::number(t.minute());
    if (code == QLatin1String("nn")) return two(t.minute());
    if (code == QLatin1String("s")) return QString::number(t.second());
    if (code == QLatin1String("ss")) return two(t.second());
    if (code == QLatin1String("ttttt")) return t.toString(QStringLiteral("HH:mm:ss"));
    if (code == QLatin1String("w")) return QString::number(Weekday(serial));
    if (code == QLatin1String("ww")) return QString::number(DatePart(QStringLiteral("ww"), serial));
    if (code == QLatin1String("q")) return QString::number(DatePart(QStringLiteral("q"), serial));
    if (code == QLatin1String("c")) return dateText(serial);
    if (code == QLatin1String("am/pm") || code == QLatin1String("ampm"))
        return t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    if (code == QLatin1String("a/p")) return t.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
    return QString();
}

}  // namespace

QString formatDate(const Section& section, double serial)
{
    const std::vector<Token> tokens = tokenize(section);
    const bool clock12 = hasClock12(tokens);
    QString out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.code.isEmpty())
            out += t.literal;
        else
            out += apply(t.code, serial, isMonthNumber(t) && isMinute(tokens, i), clock12);
    }
    return out;
}

}  // namespace ordivo::vb::internal
