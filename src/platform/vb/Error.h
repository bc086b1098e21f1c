// Errors that carry the legacy run time's numbers, so callers can test them as the old code did.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace ordivo {

class Error : public std::runtime_error {
public:
    Error(int number, const std::string& description,
          std::source_location where = std::source_location::current())
        : std::runtime_error(description), m_number(number), m_where(where)
    {
    }

    int number() const noexcept { return m_number; }
    const std::source_location& where() const noexcept { return m_where; }

private:
    int m_number;
    std::source_location m_where;
};

namespace vb {

// The run time's own error numbers.
namespace err {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int OutOfStringSpace = 14;
constexpr int InvalidUseOfNull = 94;
constexpr int WrongArgumentCount = 450;
}  // namespace err

// A run-time error; the description is the Italian run time's text for the number.
class Error : public ordivo::Error {
public:
    explicit Error(int number, std::source_location where = std::source_location::current());
    Error(int number, const std::string& description,
          std::source_location where = std::source_location::current())
        : ordivo::Error(number, description, where)
    {
    }

    static std::string describe(int number);
};

}  // namespace vb
}  // namespace ordivo
