// The run time's functions installed in a server archive: the script, its version, the installer.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace ordivo::db::internal::pg {

// The functions the translated SQL calls (jet_left, jet_format, jet_concat, jet_first, ...) as
// PL/pgSQL, with the same names and results as the embedded archive's. Results: text, double
// precision, jet_date, integer/bigint for whole numbers and Booleans (-1/0), boolean for
// jet_like.
//
// Overloads tell a date from a number by the jet_date domain, which the server only honours
// on an exact match of argument types. So calls should pass text, double precision, integer,
// bigint or jet_date exactly: string literals typed ('x'::text; an untyped literal beside a
// date makes the server take the number overload), a Null literal typed as the value it stands
// for (IIf(c, DATA, Null): NULL::jet_date), decimal literals as double precision. IIf and Nz
// hand back one of their arguments, so both must have one type (whole numbers mixed with
// doubles go as doubles). jet_concat takes any mix of text and numbers up to six operands
// (dates up to four) and any number of texts; longer mixed chains nest calls.
//
// Errors the run time raises carry its number: SQLSTATE "JT" followed by the number in three
// digits ("JT094" invalid use of Null, "JT013" type mismatch, "JT006" overflow, "JT005"
// invalid procedure call, "JT011" division by zero, "JT014" out of string space), and the
// message "vb:<number>:<Italian description>".

// Raised with every change of the script; the installed one answers jetFunctionsVersionQuery.
inline constexpr int kJetFunctionsVersion = 1;

// The whole script: idempotent (CREATE OR REPLACE), creating the jet_date domain and the
// ordivo_nocase collation when missing. Several statements in one text; run it as one
// transaction (it takes an advisory lock so two workstations never install at once).
QString jetFunctionsScript();

// One row, one integer: the version installed in the connected database, 0 when none.
QString jetFunctionsVersionQuery();

// Runs the script through run (which executes one SQL text) when storedVersion is older than
// kJetFunctionsVersion; true when it ran.
bool installJetFunctions(int storedVersion, const std::function<void(const QString& sql)>& run);

// The run-time error number behind a server error's SQLSTATE; nothing for other errors.
std::optional<int> runTimeErrorNumber(const QString& sqlState);

}  // namespace ordivo::db::internal::pg
