// The report formula language as the engine's evaluator: texts parsed once and kept.
#pragma once

#include "platform/report/FormulaEvaluator.h"

#include <QHash>

#include <memory>

namespace ordivo::report {

namespace formula { class Formula; }

class LanguageEvaluator : public FormulaEvaluator {
public:
    LanguageEvaluator();
    ~LanguageEvaluator() override;

    // Faults come back as report::Error FormulaError: "position N: cause".
    vb::Variant evaluate(const QString& text, const ValueSource& source) const override;
    QString check(const QString& text) const override;

private:
    const formula::Formula& parsed(const QString& text) const;
    mutable QHash<QString, std::shared_ptr<formula::Formula>> m_cache;
};

}  // namespace ordivo::report
