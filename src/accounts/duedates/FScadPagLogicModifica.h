// Edits typed into the due-date list: checks, both currency sides, open and settled parts,
// settled state and matured commissions, saved with the row. No widgets.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QVariant>

namespace ordivo::ui { class Prompter; }

namespace ordivo::accounts {

// What the grid does after the check: keep the old value, or store valoreCella in the field.
struct EsitoModifica {
    bool annulla = false;
    QVariant valoreCella;
};

// A cell of columns 8 to 15 of the due-date view, on the current row of rs (a PAGAM row, alone
// or joined). vecchio is the cell's value before the edit. Accepted edits are saved at once.
EsitoModifica ModificaCellaScadenza(db::Database& db, db::Recordset& rs, int colonna,
                                    const QVariant& digitato, const QVariant& vecchio,
                                    bool valutaOriginale, ui::Prompter& prompter);

// Columns 12 ("Numero Distinta") and 13 ("Data Distinta") of the collections view.
EsitoModifica ModificaCellaIncasso(db::Recordset& rs, int colonna, const QVariant& digitato,
                                   ui::Prompter& prompter);

// PARTEAPERTA_VAL, PARTESALDATA_VAL, SALDATA and the reference-currency twins from the _VAL
// fields of the row in edit mode, amounts to the cent.
void CompletaScadenza(db::Recordset& rs, double fattore);
// FATTCONV of the row, 1 when empty or 0.
double FattoreConversione(const db::Recordset& rs);

}  // namespace ordivo::accounts
