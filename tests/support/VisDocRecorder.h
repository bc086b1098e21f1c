// Stands in for the document browser's opener while it lives and keeps each call as
// "tipo|cliente|ditta|agente|agenzia".
#pragma once

#include "common/DocumentBrowserHooks.h"

#include <QStringList>

namespace ordivo::test {

struct VisDocRecorder {
    QStringList chiamate;

    VisDocRecorder() {
        common::ApriVisDoc = [this](const QString& t, const QString& c, const QString& d,
                                    const QString& a, const QString& z) {
            chiamate << QStringList{t, c, d, a, z}.join('|');
        };
    }
    ~VisDocRecorder() { common::ApriVisDoc = nullptr; }
    VisDocRecorder(const VisDocRecorder&) = delete;
    VisDocRecorder& operator=(const VisDocRecorder&) = delete;
};

}  // namespace ordivo::test
