// The preview of the order or offer under edit, opened on its working copy.
#pragma once

#include <QString>

#include <cstdint>

namespace ordivo::documents {

struct PianoStampa;

// What the report window needs for its recipients and, for an order, the sent mark.
struct DestinatariStampa {
    QString ditta;
    QString cliente;
    qint32 idKey = 0;
    QString agente;   // CODAGE of the agent
    QString agenzia;  // COD of the agency
};

// The caller has saved the header and the pending row first. Nothing for options -1; false when
// the layout could not be opened (the report window has said why).
bool StampaDocumento(std::int16_t opzioni, std::int16_t nDec, const QString& tipoDoc,
                     const QString& valuta, const QString& dittaTestata,
                     const DestinatariStampa& destinatari);
// The same for a plan already made (the textile window's).
bool StampaDocumento(const PianoStampa& piano, std::int16_t opzioni, const QString& dittaTestata,
                     const DestinatariStampa& destinatari);

}  // namespace ordivo::documents
