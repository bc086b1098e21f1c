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
        : std::runtime_error(description), m_number(number), m_where(where) {}

    int number() const noexcept { return m_number; }
    const std::source_location& where() const noexcept { return m_where; }

private:
    int m_number;
    std::source_location m_where;
};

}  // namespace ordivo
