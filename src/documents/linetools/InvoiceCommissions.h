// The invoice's commission settings: the percentages its mode proposes, the interlocks of the
// tab and what an agent user sees of them (the masking is the order window's, shared).
#pragma once

#include "documents/linetools/InvoiceConditions.h"

namespace ordivo::documents {

// CmbCalc: 2 the client-firm terms, 3 the client card, 4 the firm's card, others "0".
std::optional<Commissions> AggiornaProvv(int entry, const CondizioniFattura& fattura,
                                         const db::Recordset* cliente,
                                         const db::Recordset* ditta, db::Recordset& cliDitt);

// The percentage boxes are typed only in the "Standard" mode.
bool percentualiModificabili(int entry);

// The agent's on-revenue option stands only with the agency's.
struct OpzioniRicavo {
    bool subAbilitato;
    bool subSpuntato;
};
OpzioniRicavo ChkProvvSuRicavo(bool agenzia, bool subSpuntato);

// The commission totals are shown when asked for and never to an agent user.
bool totaliProvvigioniVisibili(bool chkProv, bool utenteLimitato);

}  // namespace ordivo::documents
