// Errors of the report engine: numbers of its own, so callers can tell a bad file from a bad call.
#pragma once

#include "platform/vb/Error.h"

namespace ordivo::report {

namespace err {
constexpr int InvalidArgument = 5;       // as the run time reports a malformed call
constexpr int FileNotFound = 20501;      // report file missing or unreadable
constexpr int InvalidReport = 20502;     // not a report layout, or a damaged one
constexpr int NoSuchSubreport = 20503;
constexpr int NoSuchArea = 20504;
constexpr int FormulaError = 20515;      // a formula that does not parse or evaluate
constexpr int NoSuchField = 20506;       // a group or sort on a field the report lacks
constexpr int DatabaseError = 20507;     // the report's data could not be read
constexpr int ExportFailed = 20508;
constexpr int NotSummable = 20509;      // a summary of a text field or of a text formula
}  // namespace err

class Error : public ordivo::Error {
public:
    using ordivo::Error::Error;
};

}  // namespace ordivo::report
