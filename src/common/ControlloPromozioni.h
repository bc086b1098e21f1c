// The promotions check of a document's rows, reached through a hook: the promotions live in a
// higher subsystem, which the program's start-up plugs in. Unset, no promotion is offered.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <functional>

namespace ordivo::common {

// Offers the client's promotions for the rows that have none yet and writes the chosen one into
// them; the answer tells whether any could be offered (the check's window was shown), not
// whether one was applied.
using ControlloPromozioniFn =
    std::function<bool(const QString& codCli, qint16 dest, db::Recordset& rows)>;

inline ControlloPromozioniFn ControlloPromozioni;

}  // namespace ordivo::common
