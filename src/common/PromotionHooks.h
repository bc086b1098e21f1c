// The promotion manager lives in pricing, above the main window that opens it; the program's
// start-up plugs it in. Unset, the menu's "Promozioni" does nothing.
#pragma once

#include <QString>

#include <functional>

namespace ordivo::common {

// "Gestione Promozioni", modal: every promotion for an empty client code, else those naming it.
inline std::function<void(const QString& pcodcli)> ApriNewPromo;

}  // namespace ordivo::common
