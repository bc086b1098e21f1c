// The filters that thin a general export's file down to one agent, firm, agency or to recent
// activities; the agent's is applied as the rows are copied, the others work on the file.
// Values go in as parameters, never as SQL.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <vector>

namespace ordivo::exchange {

// What the agent filter keeps of one of its tables: the rows of the archive's table meeting a
// Jet condition, with its parameters.
struct RigheConservate {
    QString tabella;
    QString condizione;
    QVariantList parametri;
};
// A client (and its delivery addresses) goes when it has CLIDITT rows and every one names
// another agent; price lists of other agents and their activities and terms go too. The
// conditions read the archive's tables whole, so each table copied on its own into the file
// ends as the filter left it. A table the filter needs that the file lacks raises 3078.
std::vector<RigheConservate> FiltroAgente(db::Database& file, const QString& codAgente);
// When the firm is one of the file's, the other firms, their list rows, products and lists go.
void FiltraPerDitta(db::Database& file, const QString& codDitta);
// Keeps the agency's clients with what hangs on them and the agency's firms; a step that
// cannot run is passed over, so it never fails.
void FiltraPerAgenzia(db::Database& file, const QString& agenzia);
// Activities changed before the day go; those without a change date stay.
void FiltraAttivita(db::Database& file, const QDate& dal);

}  // namespace ordivo::exchange
