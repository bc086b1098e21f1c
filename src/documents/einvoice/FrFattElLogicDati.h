// The records behind the invoice window's e-invoice panel, and the writer's snapshot of them.
#pragma once

#include "FrFattElLogic.h"
#include "ScriviFatturaElettronica.h"

#include "platform/db/Recordset.h"

namespace ordivo::einvoice {

struct RecordFattEl {
    db::Recordset testata;  // the staged FATTURE
    db::Recordset cliente;
    db::Recordset ditta;
    db::Recordset agenzia;
    db::Recordset cliDitta;  // the client's terms with the firm; at EOF when none
    bool multiDitta = false;
    const db::Recordset& emittente() const { return multiDitta ? agenzia : ditta; }
    // The firm's TIPORITENUTA, on an invoice of several firms too (see LeggiRecordFattEl).
    QString tipoRitenuta;
};

RecordFattEl LeggiRecordFattEl(const ContestoFattEl& c);

// Rate and nature of every staged row, for the generation's check.
bool RigheSenzaNatura(const ContestoFattEl& c);

DatiFatturaElettronica IstantaneaFattEl(const ContestoFattEl& c, const RecordFattEl& r,
                                        const ValoriFattEl& v);

}  // namespace ordivo::einvoice
