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

db::Recordset OrdinaProdottiDitta(const db::Recordset& rs, const QString& campo) {
    db::Recordset sorgente = rs.clone();
    sorgente.setSort(campo);
    db::Recordset ordinato = sorgente.openRecordset();
    if (ordinato.recordCount() > 0) ordinato.moveFirst();
    return ordinato;
}

QList<ui::GridColumn> ColonneListaProd() {
    struct C { const char* caption; const char* field; bool numero; };
    const C colonne[] = {{"Codice prodotto", "CODICE", false}, {"Descrizione", "DESCR", false},
                         {"Un. Misura", "UNM", false},         {"Prezzo", "PREZZO", true},
                         {"Confezione", "CONFEZIONE", true},    {"Provv. Agenzia", "PROVV", true},
                         {"Provv. Subagente", "PROVSUB", true}, {"Iva", "IVA", true},
                         {"Sc. 1", "SCONTO", true},            {"Sc. 2", "SC2", true},
                         {"Sc. 3", "SC3", true},               {"Sc. 4", "SC4", true},
                         {"Sc. 5", "SC5", true},               {"Stagione", "STAGIONE", false},
                         {"Note", "NOTE", false}};
    QList<ui::GridColumn> out;
    for (const C& c : colonne) {
        ui::GridColumn g;
        g.caption = QString::fromUtf8(c.caption);
        g.field = QString::fromUtf8(c.field);
        g.alignment = c.numero ? ui::GridAlignment::Right : ui::GridAlignment::General;
        out << g;
    }
    return out;
}

QString TitoloListaProd(const QString& cdDitta) {
    return QStringLiteral("Prodotti della ditta codice  << ") + cdDitta + QStringLiteral(" >>");
}

void PosizionaListaProd(db::Recordset& rs, const QString& cdPro, const QString& cdDitta) {
    if (cdDitta.isEmpty() || rs.recordCount() == 0) return;
    PosizionaApertura(rs, cdPro, cdDitta);
}

void TimbraProdotto(db::Recordset& rs, const QDateTime& adesso) {
    rs.setValue(QStringLiteral("LASTUPDATE"), adesso);
}

}  // namespace ordivo::masterdata
