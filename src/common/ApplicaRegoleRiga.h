// The client-firm pricing rules and terms applied to one document row.
#pragma once

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <optional>

namespace ordivo::common {

// Applies to the row (DETT_ORD or DETT_FAT, in edit or add mode; not saved here) the first rule
// of its firm and client for its product, else for its line: with prezzo its transport, discount
// text, price, no-discount and promotion marks, and the client-firm transport (and with
// multiDitta and no rule, the client-firm discount text); with provvigioni the rule's
// commissions, otherwise the product's own. True when a rule matched and it priced the row or
// gave a commission: the caller then skips its own fixed discount.
bool ApplicaRegoleRiga(db::Database& db, db::Recordset& row, bool prezzo, bool provvigioni,
                       bool multiDitta);

// The rule of the row's firm and client for its product, else the first for its line with no
// product, positioned on it; nothing when neither exists.
std::optional<db::Recordset> RegolaRiga(db::Database& db, const db::Recordset& row);

// The rule's commissions into the row (PROVV_AGE to PROVSUBP, PROVV_AGZ to PROVV, then
// NOPROVTOT); true when it gave one.
bool ApplicaProvvigioniRegola(const db::Recordset& rule, db::Recordset& row);

}  // namespace ordivo::common
