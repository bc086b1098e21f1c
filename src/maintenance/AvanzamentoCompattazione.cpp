// One bar step per stage: the stages take very different times, but each is told by name.
#include "maintenance/AvanzamentoCompattazione.h"

#include "common/Wait.h"

#include "platform/ui/SharedInstance.h"

namespace ordivo::maintenance {

AvanzamentoCompattazione::AvanzamentoCompattazione(const QString& didascalia,
                                                   const QString& lavoro)
    : m_lavoro(lavoro)
{
    // The 5 is the bar's full length, one step for each stage handled in fase(); a stage added
    // there needs this total raised too.
    common::Wait::instance().Mostra(didascalia, 5);
}

// Unloading the shared window here takes it down however the run's scope is left, an exception
// included.
AvanzamentoCompattazione::~AvanzamentoCompattazione()
{
    ui::SharedInstance<common::Wait>::unload();
}

void AvanzamentoCompattazione::fase(FaseCompattazione fase)
{
    common::Wait& wait = common::Wait::instance();
    switch (fase) {
    case FaseCompattazione::CopiaSicurezza:
        wait.setDescrizione(QStringLiteral("Copia di sicurezza degli archivi"));
        break;
    case FaseCompattazione::Lavoro:
        wait.setDescrizione(m_lavoro);
        break;
    case FaseCompattazione::Compattazione:
        wait.setDescrizione(QStringLiteral("Ricostruzione indici e compattamento database"));
        break;
    case FaseCompattazione::Sostituzione:
        wait.setDescrizione(QStringLiteral("Sostituzione dell'archivio compattato"));
        break;
    case FaseCompattazione::Riapertura:
        wait.setDescrizione(QStringLiteral("Riapertura degli archivi"));
        break;
    }
    // The bar follows the enumerator's number, so FaseCompattazione must stay numbered in running
    // order: a stage numbered 0 sets the bar to 1, one numbered 4 sets it to 5, the full length.
    wait.setValore(static_cast<long>(fase) + 1);
}

}  // namespace ordivo::maintenance
