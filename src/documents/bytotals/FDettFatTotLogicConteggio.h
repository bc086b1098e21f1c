// The recount of an invoice entered by totals: from the amounts typed into its header, the
// summary row's net and commission figures and the header's totals, in both currencies.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace ordivo::documents::bytotals {

// What the recount reads. The taxable amount as entered lives on the summary row (see
// ImponibileImmesso), so a second run on its own result changes nothing.
struct ContoTotale {
    double imponibile = 0;      // G: the taxable amount as entered
    double iva = 0;             // V: the invoice's whole VAT as entered
    double imballo = 0;         // SPIMBALLO_VAL
    double trasporto = 0;       // SPTRASPORTO_VAL
    double varie = 0;           // SPVARIE_VAL, outside the VAT base
    double fattConv = 1;        // FATTCONV
    QString scontoTesto;        // SCONTOTESTO, cascaded terms joined by "+"
    double scFin = 0;           // SCFIN
    double provPerc = 0;        // PROVPERC
    double provSubP = 0;        // PROVSUBP
    QString modo;               // TIPO_CALCOLO_PROVV
    bool esenteIva = true;      // ESEIVA; an empty one counts as exempt
    double provAgeL = 0;        // PROVAGEL_VAL
    double provSubL = 0;        // PROVSUBL_VAL
    double premioAge = 0;       // PREMIOAGE_VAL
    double premioSub = 0;       // PREMIOSUB_VAL
    int decValuta = 2;
    int decListino = 2;
    bool haRiga = true;         // the summary row exists
    double rigaProvv = 0;       // the row's own PROVV (after the classes in mode "CS")
    double rigaProvSub = 0;     // the row's own PROVSUBP
    std::optional<bool> noProvTot;  // the row's NoProvTot; none when empty
};

struct EsitoConto {
    // Summary row (document currency but IMPORTO).
    double PREZZO_VAL = 0, IMPORTO_VAL = 0, IMPORTO = 0, IMPNETTO_VAL = 0, NETTOXSTAT = 0;
    double IMPPAGE = 0, IMPPSUBAGE = 0, PREMIOAGE = 0, PREMIOSUBAGE = 0;
    // Header.
    double IMP1_VAL = 0, IMP1 = 0, IVA1_VAL = 0, IVA1 = 0, IMP2_VAL = 0, IMP2 = 0;
    double PROVLIRE_VAL = 0, PROVLIRE = 0, TOTPROVSUBL_VAL = 0, TOTPROVSUBL = 0;
};

EsitoConto AggiornaConteggio(const ContoTotale& c);

// The taxable amount as entered, read from the summary row. Its PREZZO_VAL is a Single, which
// cannot hold every cent above 131,072 (200,000.01 is kept as 200,000.015625), so the typed
// figure is written whole into the row's IMPORTO_VAL too, a Double the recount sets to the same
// amount. IMPORTO_VAL is taken while it is what PREZZO_VAL holds as a Single; a row that
// another writer changed on PREZZO_VAL alone keeps its PREZZO_VAL.
double ImponibileImmesso(const db::Recordset& riga);

// The recount on the staged invoice (scratch FATTURE and its summary row): reads them, applies
// the firm's commission classes in mode "CS" (on the archive's CLASSIPROV), writes the results.
// Nothing happens without a staged header.
void ContaFatturaStaged(db::Database& main, db::Database& scratch);
// The same recount on a stored invoice by totals of the archive; nothing for another invoice.
void ContaFattura(db::Database& main, qint32 idFattura);

}  // namespace ordivo::documents::bytotals
