// The cheque dispatch lists and the collection list sit above the firm card that opens them:
// the program sets these openers; until they are set, the card's keys stay disabled.
#pragma once

#include <functional>

namespace ordivo::common {

// "Invio assegni con selezione", modeless.
inline std::function<void()> ApriSendAss2;
// "Elenco incassi effettuati per periodo", modal.
inline std::function<void()> ApriEleinc;
// "Ristampa distinte incassi ", modal.
inline std::function<void()> ApriRDistInc;

}  // namespace ordivo::common
