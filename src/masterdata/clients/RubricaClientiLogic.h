// The address-book print: one client or all of them, with their contacts.
#pragma once

#include <QString>

namespace ordivo::masterdata {

struct StampaRubrica {
    QString selezione;  // empty: every client
    QString titolo;
};

// clienteCorrente: only the client whose code the card shows (codice).
StampaRubrica ImpostaStampaRubrica(bool clienteCorrente, const QString& codice);

}  // namespace ordivo::masterdata
