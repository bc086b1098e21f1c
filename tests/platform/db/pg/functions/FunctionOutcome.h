// One function call's result as SQL carries it, from the run time or from the server, so the
// two can be compared in value and kind.
#pragma once

#include "FunctionTable.h"

#include <QString>

#include <ostream>

namespace ordivo::db::test {

struct PgAnswer;

struct Outcome {
    // SQL knows no Boolean, Byte, Integer, Single or Currency: whole numbers (Booleans -1/0)
    // and floating numbers are what reach a query.
    enum class Kind { Null, Text, Number, Whole, Date, Error };
    Kind kind = Kind::Null;
    QString text;
    double number = 0;    // Number and Date
    qint64 whole = 0;     // Whole; the run-time number for Error
    QString detail;       // an error's message, for the failure output

    bool operator==(const Outcome& other) const;
};

void PrintTo(const Outcome& o, std::ostream* os);

// An argument as the SQL side hands it over: Booleans as -1/0, Byte and Integer as Long,
// Single and Currency as Double, Empty as Null.
vb::Variant carried(const vb::Variant& value);

// The run time's result on the carried arguments.
Outcome runTimeOutcome(const FunctionRow& row);
// The server's result of the same call.
Outcome serverOutcome(const PgAnswer& answer);
// The call as SQL: jet_<name>(typed arguments).
QString serverCall(const FunctionRow& row);

}  // namespace ordivo::db::test
