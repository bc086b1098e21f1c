// The conformance table: run-time function calls kept as data (a name and its arguments), so
// the same rows can run through the run time, the server's functions or Jet SQL on a database.
#pragma once

#include "platform/vb/Variant.h"

#include <ostream>
#include <vector>

namespace ordivo::db::test {

struct FunctionRow {
    const char* id;
    // a run-time function ("Left", "Format") or an operator the SQL calls as a function:
    // "&", "+", "\\", "Mod", "^", "Like"
    const char* function;
    std::vector<vb::Variant> args;
};

void PrintTo(const FunctionRow& row, std::ostream* os);

// The rows by subject ("conversions", "numbers", "texts", "formats", "dates", "operators").
struct FunctionGroup {
    const char* name;
    std::vector<FunctionRow> rows;
};
void PrintTo(const FunctionGroup& group, std::ostream* os);
const std::vector<FunctionGroup>& conformanceGroups();
const std::vector<FunctionRow>& conformanceRows();

}  // namespace ordivo::db::test
