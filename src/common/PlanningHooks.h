// The planning windows sit beside the cards and the main window that open them: the program
// sets these openers; until one is set, the keys and nodes that need it stay disabled.
#pragma once

#include <QString>

#include <functional>

namespace ordivo::common {

// The activity types, modal.
inline std::function<void()> ApriTipiAttivita;
// The activity plans, modal.
inline std::function<void()> ApriPianificazione;
// The activity list of a plan, a client, an agent or a firm (all empty: every activity),
// pTipo the owner kind; modal.
inline std::function<void(const QString& pIdPiano, const QString& pcodcli, const QString& pCodAge,
                          const QString& pCodDitta, const QString& pTipo)>
    ApriPianifDett;

}  // namespace ordivo::common
