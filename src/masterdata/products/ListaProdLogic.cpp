// A firm's products in one grid.
#include "masterdata/products/ListaProdLogic.h"

#include "masterdata/products/ProdLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::masterdata {

db::Recordset ApriProdottiDitta(db::Database& db, const QString& cdDitta) {
    return db.openRecordset(QStringLiteral("SELECT * FROM PRODOTTI WHERE FORNITORE = ?"),
                            db::RecordsetType::Dynaset, {cdDitta});
}

// The sort is set on a clone, leaving the caller's recordset with its own order and position. An
// empty result is returned without a move.
db::Recordset OrdinaProdottiDitta(const db::Recordset& rs, const QString& campo) {
    db::Recordset sorgente = rs.clone();
    sorgente.setSort(campo);
    db::Recordset ordinato = sorgente.openRecordset();
    if (ordinato.recordCount() > 0) ordinato.moveFirst();
    return ordinato;
}

QString TitoloListaProd(const QString& cdDitta) {
    return QStringLiteral("Prodotti della ditta codice  << ") + cdDitta + QStringLiteral(" >>");
}

// An empty firm code or a list with no rows leaves the position untouched; otherwise the product
// lookup is left to PosizionaApertura.
void PosizionaListaProd(db::Recordset& rs, const QString& cdPro, const QString& cdDitta) {
    if (cdDitta.isEmpty() || rs.recordCount() == 0) return;
    PosizionaApertura(rs, cdPro, cdDitta);
}

// Sets the field without saving it: the caller must be about to write the row, as the grid's
// update hook is.
void TimbraProdotto(db::Recordset& rs, const QDateTime& adesso) {
    rs.setValue(QStringLiteral("LASTUPDATE"), adesso);
}

}  // namespace ordivo::masterdata
