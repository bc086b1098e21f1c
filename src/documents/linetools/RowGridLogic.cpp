// Row-grid operations on the staged rows.
#include "documents/linetools/RowGridLogic.h"

#include "common/AggiornaStatoOrdine.h"

#include "platform/db/Recordset.h"

namespace ordivo::documents {

std::optional<RowIndicators> rowIndicators(const db::Recordset& rows) {
    // Tested before any field is read, since the values below need a current row.
    if (common::RecordNonPosizionato(&rows)) return std::nullopt;
    RowIndicators r;
    r.LModManuale = rows.value("MODMANUALE").toBool();
    r.notaPresente = !rows.value("NOTE").toString().isEmpty();
    r.tipoconf = rows.value("TIPOCONF").toString();
    return r;
}

// Needs a current row, and saves it by itself.
void annullaPromozione(db::Recordset& rows) {
    rows.edit();
    rows.setValue("PROMO_FLAG_STATO", 0);
    rows.setValue("PROMO_ID", QString());
    rows.setValue("PROMO_DINAMICA", QString());
    rows.update();
}

void annullaPromozioni(db::Recordset& rows) {
    if (rows.recordCount() == 0) return;
    // The walk moves the caller's own recordset, not a clone, and leaves it past the last row: a
    // caller that needs a current row must position it again.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) annullaPromozione(rows);
}

void reimpostaNumeriRiga(db::Recordset& rows) {
    if (rows.recordCount() == 0) return;
    qint16 riga = 0;
    // Rows numbered 2, 5 and 9 become 1, 2 and 3. Here too the recordset ends past the last row.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        rows.edit();
        rows.setValue("RIGA", ++riga);
        rows.update();
    }
}

}  // namespace ordivo::documents
