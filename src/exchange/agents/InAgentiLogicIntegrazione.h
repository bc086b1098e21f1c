// The integration of a received package: the ticked steps in their fixed order, one transaction
// on the main archive around them all, the progress values set whether or not a step ran.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace ordivo::exchange {

// The eight data boxes of the window (Check1), in their order.
enum GruppoRicezione {
    kOrdini = 0, kFatture, kScadenzeIncassi, kAttivita, kClienti, kProdotti, kDitte, kTabelleBase
};
inline constexpr int kGruppiRicezione = 8;

struct OpzioniRicezione {
    std::array<bool, kGruppiRicezione> gruppi{};
    bool soloNuovi = true;  // Check2: add new rows only, never change existing ones
    bool rinumera = true;   // Check3: renumber received orders from the firms' counters
    std::function<void(const QString&)> stato;  // what a long step is doing, for LblResponse
};

using Progresso = std::function<void(int)>;

// What every step of the integration is given: the received package, the main archive (inside
// the frame's transaction, so a step asks the user nothing), the options and the progress bar.
using PassoIntegrazione = std::function<void(db::Database& ricevuto, db::Database& principale,
                                             const OpzioniRicezione& opzioni,
                                             const Progresso& progresso)>;

struct VocePasso {
    GruppoRicezione gruppo;
    QString nome;            // named in the message when the step fails
    int progressoDopo;       // set after the step, whether it ran or not; 0: none
    PassoIntegrazione passo; // empty: the box has no step yet, and does nothing
};

// The steps in the order they run, each under its box.
std::vector<VocePasso> passiIntegrazione();

struct EsitoIntegrazione {
    bool ok = true;
    QString messaggio;  // the failed step and the engine's number and text
};

// Runs the ticked steps of passi in one transaction on principale: a failure anywhere rolls
// back every step, and the archive is as it was.
EsitoIntegrazione IntegraArchivi(db::Database& ricevuto, db::Database& principale,
                                 const OpzioniRicezione& opzioni,
                                 const std::vector<VocePasso>& passi,
                                 const Progresso& progresso);

}  // namespace ordivo::exchange
