// Group conditions: period keys computed on the calendar, so a group is every record whose
// date falls in one period whatever its time of day.
#include "GroupCondition.h"

#include "ReportError.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QHash>

#include <cmath>

namespace ordivo::report {

namespace {

// Serial of Sunday 31/12/1899: two-week periods are counted from it, so they never depend on
// the records printed or on where a year starts.
constexpr double kFirstSunday = 1;

// Gives days as a double, the time of day in the fraction. periodKey has already turned Null and
// Empty away, so what throws here is a value that is neither a date nor a number.
double serialOf(const vb::Variant& value, int condition)
{
    if (value.type() == vb::VarType::Date)
        return value.dateSerial();
    if (value.isNumber())  // dates read back as day numbers from a plain column
        return value.number();
    throw Error(err::InvalidArgument,
                QString("group condition %1 needs a date, not \"%2\"")
                    .arg(condition)
                    .arg(vb::CStr(value))
                    .toStdString());
}

}  // namespace

bool isGroupCondition(int code) { return code >= gc::Daily && code <= gc::ByAMPM; }

bool isPeriodCondition(int code)
{
    // Two ranges, because the yes/no codes and AnyValue (8 to 14) lie between Annually and
    // BySecond.
    return (code >= gc::Daily && code <= gc::Annually) ||
           (code >= gc::BySecond && code <= gc::ByAMPM);
}

bool isYesNoCondition(int code) { return code >= gc::ToYes && code <= gc::NextIsNo; }

vb::Variant periodKey(int condition, const vb::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return vb::Variant::null();
    const double serial = serialOf(value, condition);
    // Without the time of day, so every moment of one day leads to the same key.
    const double day = std::floor(serial);
    const QDate d = vb::dateOf(serial);
    const auto first = [](int year, int month, int dayOfMonth) {
        return vb::Variant::date(vb::DateSerial(year, month, dayOfMonth));
    };
    // Rounded, since most times have no exact binary fraction: 08:00 is a third of a day and could
    // come out a hair under 28800 seconds, which the floor in ByHour would then put at 07:00.
    const double seconds = std::round((serial - day) * 86400.0);
    // The day stays in the key, so 10:30 on two dates makes two groups.
    const auto atSecond = [day](double s) { return vb::Variant::date(day + s / 86400.0); };
    switch (condition) {
    case gc::Daily: return vb::Variant::date(day);
    // Weekday counts Sunday as 1: a Sunday goes back 0 days, a Saturday 6.
    case gc::Weekly: return vb::Variant::date(day - (vb::Weekday(day) - 1));
    case gc::Biweekly: {
        // Day 20 is 2 whole weeks after day 1, which is 1 whole pair, so its key is 1 + 14 = 15,
        // shared by days 15 to 28.
        const double weeks = std::floor((day - kFirstSunday) / 7.0);
        const double pairs = std::floor(weeks / 2.0);
        return vb::Variant::date(kFirstSunday + pairs * 14);
    }
    case gc::Semimonthly: return first(d.year(), d.month(), d.day() <= 15 ? 1 : 16);
    case gc::Monthly: return first(d.year(), d.month(), 1);
    // Integer division drops the month within the quarter: August gives 7 / 3 * 3 + 1 = 7, so 1
    // July.
    case gc::Quarterly: return first(d.year(), (d.month() - 1) / 3 * 3 + 1, 1);
    case gc::SemiAnnually: return first(d.year(), d.month() <= 6 ? 1 : 7, 1);
    case gc::Annually: return first(d.year(), 1, 1);
    case gc::BySecond: return atSecond(seconds);
    case gc::ByMinute: return atSecond(std::floor(seconds / 60) * 60);
    case gc::ByHour: return atSecond(std::floor(seconds / 3600) * 3600);
    // Noon itself, second 43200, belongs to the afternoon.
    case gc::ByAMPM: return atSecond(seconds < 43200 ? 0 : 43200);
    default: break;
    }
    throw Error(err::InvalidArgument,
                QString("%1 is not a period group condition").arg(condition).toStdString());
}

// For the records No, Yes, Yes, No: ToYes breaks before the 2nd, EveryYes before the 3rd and 4th,
// NextIsYes before the 2nd and 3rd.
bool yesNoBreak(int condition, bool previous, bool current)
{
    switch (condition) {
    case gc::ToYes: return !previous && current;
    case gc::ToNo: return previous && !current;
    case gc::EveryYes: return previous;
    case gc::EveryNo: return !previous;
    case gc::NextIsYes: return current;
    case gc::NextIsNo: return !current;
    default: return previous != current;
    }
}

int conditionFromName(const QString& name)
{
    static const QHash<QString, int> names{
        {"daily", gc::Daily},         {"weekly", gc::Weekly},
        {"biweekly", gc::Biweekly},   {"semimonthly", gc::Semimonthly},
        {"monthly", gc::Monthly},     {"quarterly", gc::Quarterly},
        {"semiannually", gc::SemiAnnually}, {"annually", gc::Annually},
        {"to yes", gc::ToYes},        {"to no", gc::ToNo},
        {"every yes", gc::EveryYes},  {"every no", gc::EveryNo},
        {"next is yes", gc::NextIsYes}, {"next is no", gc::NextIsNo},
        {"any change", gc::AnyValue}, {"by second", gc::BySecond},
        {"by minute", gc::ByMinute},  {"by hour", gc::ByHour},
        {"by am/pm", gc::ByAMPM}};
    // Outer blanks go and inner runs shrink to one, so "To   Yes" finds "to yes". The -1 for an
    // unknown name also fails isGroupCondition.
    const QString key = name.simplified().toLower();
    return names.value(key, -1);
}

}  // namespace ordivo::report
