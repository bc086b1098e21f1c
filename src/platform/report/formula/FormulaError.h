// Errors of the report formula language: a text that does not parse, or a value that cannot be
// computed.
#pragma once

#include "platform/vb/Error.h"

#include <QString>

namespace ordivo::report::formula {

namespace err {
// The report engine's own number for a formula it cannot check or compute.
constexpr int FormulaError = 20515;
}  // namespace err

// Where a text stops parsing: the 0-based offset of the offending character and why.
struct SyntaxError {
    int position = 0;
    QString message;
    bool operator==(const SyntaxError&) const = default;
};

class FormulaError : public ordivo::Error {
public:
    // position: offset in the formula text, -1 when the fault has no place in it.
    explicit FormulaError(const QString& message, int position = -1,
                          std::source_location where = std::source_location::current());

    int position() const noexcept { return m_position; }
    const QString& message() const noexcept { return m_message; }

private:
    int m_position;
    QString m_message;
};

}  // namespace ordivo::report::formula
