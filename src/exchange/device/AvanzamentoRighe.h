// The second progress bar of the device import: rows done of the rows to do.
#pragma once

#include <functional>

namespace ordivo::exchange::device {

using AvanzamentoRighe = std::function<void(int fatti, int totale)>;

}  // namespace ordivo::exchange::device
