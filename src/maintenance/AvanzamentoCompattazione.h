// The progress window of a run that ends with the archive's compaction.
#pragma once

#include "maintenance/SostituisciConCompattato.h"

#include <QString>

namespace ordivo::maintenance {

// Shows the progress window while it lives; fase() moves it on at each stage of the run.
class AvanzamentoCompattazione {
public:
    // lavoro: the text shown while the window's own work runs.
    AvanzamentoCompattazione(const QString& didascalia, const QString& lavoro);
    ~AvanzamentoCompattazione();
    AvanzamentoCompattazione(const AvanzamentoCompattazione&) = delete;
    AvanzamentoCompattazione& operator=(const AvanzamentoCompattazione&) = delete;

    void fase(FaseCompattazione fase);

private:
    QString m_lavoro;
};

}  // namespace ordivo::maintenance
