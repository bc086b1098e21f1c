/*
 * Turns the choice between one client and all clients into a selection formula, empty for all, and
 * a matching title.
 */
#include "masterdata/clients/RubricaClientiLogic.h"

#include "masterdata/clients/FClientiLogicMenu.h"

namespace ordivo::masterdata {

StampaRubrica ImpostaStampaRubrica(bool clienteCorrente, const QString& codice) {
    if (clienteCorrente) return {SelezioneCliente(codice), QStringLiteral("Stampa rubrica cliente")};
    return {QString(), QStringLiteral("Stampa rubrica clienti")};
}

}  // namespace ordivo::masterdata
