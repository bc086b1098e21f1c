// The card's key "Testi": the client's correspondence list, or the linked documents where the
// installation uses the new texts.
#include "masterdata/clients/FClienti.h"

#include "masterdata/clients/OffCli.h"
#include "common/CorrespondenceHooks.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/ui/SharedInstance.h"

#include <QAction>
#include <QToolBar>

namespace ordivo::masterdata {

// Read once at load; the linked-documents window lives in a subsystem of its own and the key
// waits for it.
void FClienti::impostaTesti() {
    m_usaNuoviTesti = settings::LeggiParametro(QStringLiteral("Parametri"), QStringLiteral("NUOVI_TESTI"),
                                               QStringLiteral("N")) == u"S";
    m_toolbar->findChild<QAction*>(QStringLiteral("Testi"))
        ->setEnabled(!m_usaNuoviTesti || static_cast<bool>(common::ApriFLinkDocumenti));
}

void FClienti::apriTesti() {
    if (!m_elenco.haCorrente() || !lasciaCliente()) return;
    if (m_usaNuoviTesti) {
        if (common::ApriFLinkDocumenti) common::ApriFLinkDocumenti(m_elenco.codiceCorrente(), {}, {});
        return;
    }
    ui::SharedInstance<OffCli>::get(&db()).Apri(m_elenco.riga(), QStringLiteral("C"));
}

}  // namespace ordivo::masterdata
