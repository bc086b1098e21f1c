// The invoice's economic conditions copied from the client card or the client-firm terms.
#pragma once

#include "documents/linetools/HeaderChecks.h"

namespace ordivo::documents {

// The invoice as the conditions see it.
struct CondizioniFattura {
    QString CodiceCliente;
    QString CodiceDitta;
    bool FatturaMultiDitta = false;
};

// Whether the client's own bank is complete enough to stand on the invoice: a name longer than
// 5 characters and an IBAN longer than 10, both trimmed; otherwise the firm's bank is used.
bool bancaClienteValida(const db::Recordset& cliente);

// Copies the conditions of the chosen source (CmbCondEc: 1 the client card, 2 the terms).
// cliente and ditta are the lists' current rows (none: that card gives nothing; a fallback to
// a firm that is not there changes no bank box); modPag moves to the terms' payment.
HeaderEdits AggiornaCondEc(int entry, const CondizioniFattura& fattura,
                           const db::Recordset* cliente, const db::Recordset* ditta,
                           db::Recordset& cliDitt, db::Recordset& modPag);

}  // namespace ordivo::documents
