// Stands in for the activity list's opener while it lives and keeps each call as
// "piano|cliente|agente|ditta|tipo".
#pragma once

#include "common/PlanningHooks.h"

#include <QStringList>

namespace ordivo::test {

struct PianifDettRecorder {
    QStringList chiamate;

    PianifDettRecorder() {
        common::ApriPianifDett = [this](const QString& piano, const QString& cli,
                                        const QString& age, const QString& ditta,
                                        const QString& tipo) {
            chiamate << QStringList{piano, cli, age, ditta, tipo}.join('|');
        };
    }
    ~PianifDettRecorder() { common::ApriPianifDett = nullptr; }
    PianifDettRecorder(const PianifDettRecorder&) = delete;
    PianifDettRecorder& operator=(const PianifDettRecorder&) = delete;
};

}  // namespace ordivo::test
