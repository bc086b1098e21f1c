// Stands in for the due-date window's opener while it lives and keeps each call as
// "tipo|cliente|ditta|agente|agenzia|modo".
#pragma once

#include "common/DueDateHooks.h"

#include <QStringList>

namespace ordivo::test {

struct ScadPagRecorder {
    QStringList chiamate;
    bool caricata = false;

    ScadPagRecorder() {
        common::ApriScadPag = [this](const QString& t, const QString& c, const QString& d,
                                     const QString& a, const QString& z, const QString& m) {
            chiamate << QStringList{t, c, d, a, z, m}.join('|');
        };
        common::ScadPagCaricata = [this] { return caricata; };
    }
    ~ScadPagRecorder() {
        common::ApriScadPag = nullptr;
        common::ScadPagCaricata = nullptr;
    }
    ScadPagRecorder(const ScadPagRecorder&) = delete;
    ScadPagRecorder& operator=(const ScadPagRecorder&) = delete;
};

}  // namespace ordivo::test
