// The report formula language as the engine's evaluator: texts parsed once and kept.
#pragma once

#include "platform/report/FormulaEvaluator.h"

#include <QHash>

#include <memory>

namespace ordivo::report {

namespace formula {
class Formula;
class Variables;
}

class LanguageEvaluator : public FormulaEvaluator {
public:
    LanguageEvaluator();
    ~LanguageEvaluator() override;

    // Faults come back as report::Error FormulaError: "position N: cause".
    vb::Variant evaluate(const QString& text, const ValueSource& source) const override;
    QString check(const QString& text) const override;
    std::shared_ptr<const PreparedFormula> prepare(const QString& text) const override;
    // Global and Shared variables live from one evaluation to the next (a running balance
    // adds up record by record in print order); a run starts them afresh.
    void resetVariables() const;

private:
    class Prepared;
    const std::shared_ptr<formula::Formula>& parsed(const QString& text) const;
    mutable QHash<QString, std::shared_ptr<formula::Formula>> m_cache;
    mutable QHash<QString, std::shared_ptr<const Prepared>> m_prepared;
    std::unique_ptr<formula::Variables> m_variables;
};

}  // namespace ordivo::report
