// The rows are grouped by product and firm once, so a product matched by many rows gets their
// sum in one step and the archive is read once per statement, not once per product.
#include "stock/AggmagLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

namespace ordivo::stock {

void AggiornaGiacenze(db::Database& db, const QDate& dal, const QDate& al, bool ricalcolo,
                      const WriteProbe& sonda) {
    const QVariant inizio = valoreData(dal);
    const QVariant oltre = valoreData(al.addDays(1));  // the end date is included, whatever its time
    const QString periodo = QStringLiteral("D.DATA>=? AND D.DATA<?");
    const QString nonRegistrate = "D.STATO='N' AND " + periodo;
    const auto exec = [&](const QString& sql, const QVariantList& valori) {
        db.execute(sql, db::ExecuteMode::FailOnError, valori);
    };

    db::Transaction tx(db);
    probe(sonda, 1);
    exec(ricalcolo ? "UPDATE PRODOTTI SET GIACENZA=0"
                   : "UPDATE PRODOTTI SET GIACENZA=0 WHERE GIACENZA IS NULL",
         {});
    probe(sonda, 2);
    const QString righe = ricalcolo ? QString() : " WHERE " + nonRegistrate;
    exec("UPDATE PRODOTTI INNER JOIN (SELECT D.CODPRO, D.DITTA, "
         "Sum(IIf(D.SEGNO='+',1,-1)*Nz(D.QTA,0)) AS MOVIMENTO FROM DETT_MAG AS D" + righe +
             " GROUP BY D.CODPRO, D.DITTA) AS G ON G.CODPRO=PRODOTTI.CODICE AND "
             "(G.DITTA=PRODOTTI.FORNITORE OR Nz(G.DITTA,'')='') "
             "SET PRODOTTI.GIACENZA=PRODOTTI.GIACENZA+G.MOVIMENTO",
         ricalcolo ? QVariantList{} : QVariantList{inizio, oltre});
    probe(sonda, 3);
    // The latest priced incoming row of each product and firm; rows of one day give the
    // highest of their prices.
    const auto carichi = [&](const char* a) {
        return QString("%1.SEGNO='+' AND %1.PREZZO>0 AND %1.STATO='N' AND %1.DATA>=? AND %1.DATA<?")
            .arg(QLatin1String(a));
    };
    exec("UPDATE PRODOTTI INNER JOIN (SELECT D.CODPRO, Nz(D.DITTA,'') AS DIT, Max(D.PREZZO) AS "
         "ULTIMO FROM DETT_MAG AS D INNER JOIN (SELECT E.CODPRO, Nz(E.DITTA,'') AS DIT, "
         "Max(E.DATA) AS ULTIMA FROM DETT_MAG AS E WHERE " + carichi("E") +
             " GROUP BY E.CODPRO, Nz(E.DITTA,'')) AS U ON D.CODPRO=U.CODPRO AND "
             "Nz(D.DITTA,'')=U.DIT AND D.DATA=U.ULTIMA WHERE " + carichi("D") +
             " GROUP BY D.CODPRO, Nz(D.DITTA,'')) AS C ON C.CODPRO=PRODOTTI.CODICE AND "
             "(C.DIT=PRODOTTI.FORNITORE OR C.DIT='') SET PRODOTTI.COSTO=C.ULTIMO",
         {inizio, oltre, inizio, oltre});
    probe(sonda, 4);
    if (ricalcolo)
        exec("UPDATE DETT_MAG SET STATO='S' WHERE STATO='N'", {});
    else
        exec("UPDATE DETT_MAG AS D SET D.STATO='S' WHERE " + nonRegistrate, {inizio, oltre});
    tx.commit();
}

}  // namespace ordivo::stock
