// Collections linked to due dates: shared collections, applying and undoing a collection,
// deleting a due date.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QVariant>

namespace ordivo::vb { class Currency; }

namespace ordivo::common {

// True when the collection also settles a due date other than idPag.
bool ControllaRisoluzioneCondivisa(db::Database& db, int idPag, int idRis);
// True when the due date has at least one collection linked.
bool ControllaPagamentoRisolto(db::Database& db, int idPag);

// The settlement state (PAGAM.SALDATA) of a due date from its amount and what was collected:
// "S" settled, "P" partly, "N" not. A credit (negative amount) is measured with its sign turned,
// so a credit of -30 consumed for -10 is partly settled and one consumed for nothing is not.
QString StatoSaldata(double importoVal, double pagatoVal);

// Takes collection idRis off due date idPag: the due date's paid, settled and open parts, matured
// commissions, state and last payment date follow, its base-currency twins are recomputed, the
// collection's amount drops by the linked part and the link goes. All or nothing; a missing link
// raises 3021 before anything changes.
void StornaRisoluzionePagamento(db::Database& db, int idPag, int idRis);

// Puts a collected amount (base currency) on the due date the recordset stands on and saves it:
// paid, settled and open parts grow and shrink by it, SALDATA follows StatoSaldata to the cent,
// DATPAG is the date given, and the matured commissions are the totals in proportion to what is
// paid (0 on a due date of 0). The document-currency twins are the base amounts over FATTCONV.
// Exact to the ten-thousandth, so a due date paid in full in parts ends "S".
void ApplicaRisoluzionePagamento(db::Recordset& due, vb::Currency importo,
                                 const QVariant& datPag);

// Deletes the due date with its links and the collections that settle only it. A collection that
// also settles other due dates is kept, less the part it paid on this one. All or nothing.
void EliminaScadenza(db::Database& db, int idPag);

}  // namespace ordivo::common
