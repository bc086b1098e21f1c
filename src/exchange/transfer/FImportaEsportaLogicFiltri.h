// The filters that thin a general export's file down to one agent, firm, agency or to recent
// activities; they work on the new file alone. Values go in as parameters, never as SQL.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

namespace ordivo::exchange {

// A client (and its delivery addresses) goes when it has CLIDITT rows and every one names
// another agent; price lists of other agents and their activities and terms go too. A table
// the filter needs that the file lacks raises 3078.
void FiltraPerAgente(db::Database& file, const QString& codAgente);
// When the firm is one of the file's, the other firms, their list rows, products and lists go.
void FiltraPerDitta(db::Database& file, const QString& codDitta);
// Keeps the agency's clients with what hangs on them and the agency's firms; a step that
// cannot run is passed over, so it never fails.
void FiltraPerAgenzia(db::Database& file, const QString& agenzia);
// Activities changed before the day go; those without a change date stay.
void FiltraAttivita(db::Database& file, const QDate& dal);

}  // namespace ordivo::exchange
