// The check of an edited cell of a document's row grid, before the typed value enters the row:
// twelve stages in a fixed order, each able to refuse the edit or rewrite what the cell stores.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

struct ContestoCodice;

enum class Esito { Prosegui, Rifiuta };

// The edited cell: a stage may rewrite the text the cell will store (a cut text, a completed
// date, the product's own code).
struct CellaRiga {
    int colonna = -1;
    QString testo;         // as typed
    QVariant precedente;   // the cell's value before the edit
};

// What the stages read of the window.
struct ContestoCella {
    QString TipoDocumento;            // "Ordine" or "Offerta"
    bool NotificaQtaOrdine = false;
    db::Database* main = nullptr;     // the archive: allocations
    QDateTime dataTestata;            // the header's date, for a row that has none
    // The pieces of a product and firm the order held when it was opened.
    std::function<float(const QString& codPro, const QString& ditta)> quantitaIniziale;
    const ContestoCodice* codice = nullptr;  // a typed product code; none: not looked up
};

// The stages, in their order. `row` is the rows recordset standing on the edited row; its
// fields still hold the values from before the edit.
Esito stadioLunghezza(CellaRiga& c, db::Recordset& row, const ContestoCella& x, ui::Prompter& p);
Esito stadioNumeroRiga(CellaRiga& c, db::Recordset& row, const ContestoCella& x,
                       ui::Prompter& p);
Esito stadioNumerico(CellaRiga& c, db::Recordset& row, const ContestoCella& x, ui::Prompter& p);
Esito stadioQuantitaMinima(CellaRiga& c, db::Recordset& row, const ContestoCella& x,
                           ui::Prompter& p);
Esito stadioPromozioni(CellaRiga& c, db::Recordset& row, const ContestoCella& x,
                       ui::Prompter& p);
Esito stadioCodice(CellaRiga& c, db::Recordset& row, const ContestoCella& x, ui::Prompter& p);
Esito stadioAssegnazione(CellaRiga& c, db::Recordset& row, const ContestoCella& x,
                         ui::Prompter& p);
Esito stadioConsegnato(CellaRiga& c, db::Recordset& row, const ContestoCella& x,
                       ui::Prompter& p);
Esito stadioImportoManuale(CellaRiga& c, db::Recordset& row, const ContestoCella& x,
                           ui::Prompter& p);
Esito stadioProtezioneManuale(CellaRiga& c, db::Recordset& row, const ContestoCella& x,
                              ui::Prompter& p);
Esito stadioCalcoloAltriDati(CellaRiga& c, db::Recordset& row, const ContestoCella& x,
                             ui::Prompter& p);
Esito stadioDate(CellaRiga& c, db::Recordset& row, const ContestoCella& x, ui::Prompter& p);

// An amount typed unlike the stored one marks the row's taxable amount as typed by hand and
// clears its discounts; the row is saved at once.
void segnaImportoManuale(const CellaRiga& cella, db::Recordset& row);

// Runs the stages; a refusal ends the check and puts back every field of the row an earlier
// stage of the same check wrote. True when the edit is accepted.
bool ControllaCella(CellaRiga& cella, db::Recordset& row, const ContestoCella& contesto,
                    ui::Prompter& prompter);

// The pieces of a product and firm in the staged rows, the edited row counted with `pezziRiga`
// in place of its own.
float pezziInRighe(const db::Recordset& rows, const QString& codPro, const QString& ditta,
                   float pezziRiga);

}  // namespace ordivo::documents
