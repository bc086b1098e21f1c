// Commissions on due dates: matured from collections up to a date, association with the
// agency's commission invoice, the agent's payment date, and their carry-up to the invoice.
#pragma once

#include "common/CompletaData.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

#include <optional>

namespace ordivo::accounts {

// Matured commissions of the due date from its collections dated up to `fino` (that day
// included): maturable x collected / amount, capped at the maturable totals, to the cent;
// marks them as set by hand.
void RicalcolaProvvigioniMaturate(db::Database& db, int idPag, const QDate& fino);

// "" with no date clears the association, "?" with no date associates without an invoice.
void AssociaFatturaProvv(db::Database& db, int idPag, const QString& NmFatProv,
                         const QDate& DtFatProv);
// An invalid date clears the agent's payment date.
void ImpostaDataPagProvvAge(db::Database& db, int idPag, const QDate& DtProv);

enum class ModoProvvigioni { Agenzia, Agente };  // "P_AGZ", "P_AGE"
// Carries the due dates' association or payment date up to their invoice.
void AggiornaProvvigioniFattura(db::Database& db, int idPag, ModoProvvigioni modo);

using common::LeggiDataRisposta;

}  // namespace ordivo::accounts
