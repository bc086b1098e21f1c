// The orders a hand-held device returns, as new orders of the main archive.
#pragma once

#include "exchange/device/AvanzamentoRighe.h"

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>

namespace ordivo::exchange::device {

// The wizard's options of the order import.
struct OpzioniOrdiniDispositivo {
    bool numerazionePda = false;  // keep the device's numbers, else the firm's next one
    QString idImportazione;       // into every order's ID_IMPORTAZIONE
    QString agenzia;              // the agency's COD, into CODAGENZIA
    bool settoreTessile = false;  // numbers are then unique per agency
};

struct EsitoOrdiniDispositivo {
    bool duplicati = false;  // some order got "##" before a number already taken
    QStringList errori;      // one box text per order not imported, in order
};

// Every returned header with a state, by date: numbered, completed with the client's terms,
// its rows with the products' data, recalculated, the firm's counter moved on. Each order
// stands or falls alone inside the caller's transaction; one that fails leaves nothing and the
// next one is imported.
EsitoOrdiniDispositivo ImportaOrdiniDispositivo(db::Database& principale, db::Database& rientro,
                                                const OpzioniOrdiniDispositivo& opzioni,
                                                const AvanzamentoRighe& avanzamento = {});

}  // namespace ordivo::exchange::device
