// The levels are raised from the rows grouped by product and firm, so a product matched by many
// rows gets their sum in one step; the cost takes the latest row of the period by date.
#include "stock/AggmagLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

namespace ordivo::stock {

namespace {

// A row of DETT_MAG (alias D) that belongs to the PRODOTTI row being changed.
constexpr const char* kStessoProdotto =
    "D.CODPRO=PRODOTTI.CODICE AND (D.DITTA=PRODOTTI.FORNITORE OR Nz(D.DITTA,'')='')";

}  // namespace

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
    const QString carichi = QString("FROM DETT_MAG AS D WHERE ") + kStessoProdotto +
                            " AND D.SEGNO='+' AND D.PREZZO>0 AND " + nonRegistrate;
    exec("UPDATE PRODOTTI SET COSTO=(SELECT TOP 1 D.PREZZO " + carichi +
             " ORDER BY D.DATA DESC) WHERE EXISTS (SELECT * " + carichi + ")",
         {inizio, oltre, inizio, oltre});
    probe(sonda, 4);
    if (ricalcolo)
        exec("UPDATE DETT_MAG SET STATO='S' WHERE STATO='N'", {});
    else
        exec("UPDATE DETT_MAG AS D SET D.STATO='S' WHERE " + nonRegistrate, {inizio, oltre});
    tx.commit();
}

}  // namespace ordivo::stock
