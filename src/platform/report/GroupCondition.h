// Group conditions: the engine's codes for when a new group starts, by value, by date or time
// period, or by yes/no changes.
#pragma once

#include "platform/vb/Variant.h"

#include <QString>

namespace ordivo::report {

// The engine's group-condition codes, as callers pass them.
namespace gc {
constexpr int Daily = 0;
constexpr int Weekly = 1;        // Sunday to Saturday
constexpr int Biweekly = 2;
constexpr int Semimonthly = 3;   // 1st-15th, 16th-end of month
constexpr int Monthly = 4;
constexpr int Quarterly = 5;
constexpr int SemiAnnually = 6;
constexpr int Annually = 7;
constexpr int ToYes = 8;         // a group starts where No turns into Yes
constexpr int ToNo = 9;
constexpr int EveryYes = 10;     // every Yes closes its group
constexpr int EveryNo = 11;
constexpr int NextIsYes = 12;    // a group closes before every Yes
constexpr int NextIsNo = 13;
constexpr int AnyValue = 14;
constexpr int BySecond = 15;
constexpr int ByMinute = 16;
constexpr int ByHour = 17;
constexpr int ByAMPM = 18;
}  // namespace gc

bool isGroupCondition(int code);
bool isPeriodCondition(int code);  // a date or time period
bool isYesNoCondition(int code);

// The key a value groups under for a period condition: the first moment of its period (a
// date). Null stays Null; a value that is not a date throws report::Error InvalidArgument.
vb::Variant periodKey(int condition, const vb::Variant& value);

// Whether a yes/no condition starts a new group at a record whose value is current, after a
// record whose value was previous.
bool yesNoBreak(int condition, bool previous, bool current);

// The condition a summary names by text ("monthly", "quarterly", "any change"…, any case);
// -1 for a text that names none.
int conditionFromName(const QString& name);

}  // namespace ordivo::report
