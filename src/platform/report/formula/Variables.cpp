// The store of Global and Shared formula variables.
#include "platform/report/formula/Variables.h"

#include "platform/report/formula/internal/Value.h"

namespace ordivo::report::formula {

// Owns the table that Formula::evaluate fills, and looks names up in it by their upper-case form.
Variables::Variables() : m_table(std::make_unique<internal::VariableTable>()) {}
// The destructor and the moves are defined here, where VariableTable is a complete type, as
// std::unique_ptr needs to delete it.
Variables::~Variables() = default;
Variables::Variables(Variables&&) noexcept = default;
Variables& Variables::operator=(Variables&&) noexcept = default;

bool Variables::contains(const QString& name) const
{
    return m_table->values.count(name.toUpper()) > 0;
}

vb::Variant Variables::value(const QString& name) const
{
    const auto found = m_table->values.find(name.toUpper());
    if (found == m_table->values.end() || !found->second.isScalar()) return {};
    return found->second.scalar;
}

void Variables::clear() { m_table->values.clear(); }

}  // namespace ordivo::report::formula
