// New invoice rows: one per product chosen in the product picker, or one empty row to fill in
// the grid; and the orders the invoice's rows came from.
#pragma once

#include "documents/linetools/FSELPRODLogic.h"

#include "platform/db/Forward.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace ordivo::documents {

// What every new row carries of the invoice.
struct NuovaRiga {
    qint32 IdFattura = 0;
    QString CodiceCliente;
    QString TxtNum;
    QString TxtData;
    bool notaCredito = false;  // quantities go in negative
};

// One product of the picker's answer: code, firm and list, for the completion.
struct ProdottoDaCompletare {
    QString codice, ditta, idListino;
};

// Appends a row per chosen product (empty entries are skipped and use no number), numbered from
// `primaRiga` on, each stored, made current in `rows` and handed to `completa`. Answers how many
// rows were added.
int aggiungiProdottiScelti(db::Recordset& rows, const picker::Risultato& scelti,
                           const NuovaRiga& n, qint16 primaRiga,
                           const std::function<void(const ProdottoDaCompletare&)>& completa);

// Appends one empty row numbered `riga` with pack size 1 and makes it current.
void aggiungiRigaVuota(db::Recordset& rows, const NuovaRiga& n, qint16 riga);

// The orders whose rows the invoice took (NUMORD, DATA, DITTA, ID_KEY), one line per order.
db::Recordset ordiniCollegati(db::Database& main, qint32 idFattura);

}  // namespace ordivo::documents
