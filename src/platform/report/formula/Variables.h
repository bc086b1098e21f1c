// The global and shared variables of report formulas, kept from one record to the next of a run.
#pragma once

#include "platform/vb/Variant.h"

#include <QString>

#include <memory>

namespace ordivo::report::formula {

namespace internal {
struct VariableTable;
}

// One store per report run (a sub-report passes its parent's store for Shared variables).
// Names are matched case-insensitively.
class Variables {
public:
    Variables();
    ~Variables();
    Variables(Variables&&) noexcept;
    Variables& operator=(Variables&&) noexcept;

    bool contains(const QString& name) const;
    // The scalar value of a variable (Empty when unknown or an array).
    vb::Variant value(const QString& name) const;
    void clear();

private:
    friend class Formula;
    internal::VariableTable& table() { return *m_table; }

    std::unique_ptr<internal::VariableTable> m_table;
};

}  // namespace ordivo::report::formula
