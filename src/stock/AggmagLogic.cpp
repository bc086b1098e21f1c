// The rows are read once, grouped by product and firm, and each group then updates its products
// through the index: a product matched by many rows gets their sum in one step, and no grouped
// table is joined inside an update (the engine would read it again for every product).
#include "stock/AggmagLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QHash>

#include <algorithm>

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
    const auto aggiorna = [&](const QString& campo, const QString& valore, const QString& codice,
                              const QString& ditta, const QVariant& v) {
        if (ditta.isEmpty())
            exec("UPDATE PRODOTTI SET " + campo + "=" + valore + " WHERE CODICE=?", {v, codice});
        else
            exec("UPDATE PRODOTTI SET " + campo + "=" + valore + " WHERE CODICE=? AND FORNITORE=?",
                 {v, codice, ditta});
    };
    {
        db::Recordset movimenti = db.openRecordset(
            "SELECT D.CODPRO, Nz(D.DITTA,'') AS DIT, Sum(IIf(D.SEGNO='+',1,-1)*Nz(D.QTA,0)) AS "
            "MOVIMENTO FROM DETT_MAG AS D" + (ricalcolo ? QString() : " WHERE " + nonRegistrate) +
                " GROUP BY D.CODPRO, Nz(D.DITTA,'')",
            db::RecordsetType::Snapshot, ricalcolo ? QVariantList{} : QVariantList{inizio, oltre});
        for (; !movimenti.eof(); movimenti.moveNext())
            aggiorna(QStringLiteral("GIACENZA"), QStringLiteral("GIACENZA+?"),
                     testo(movimenti.value(0)), testo(movimenti.value(1)), movimenti.value(2));
    }
    probe(sonda, 3);
    // The latest priced incoming row of each product and firm, by date then entry: the paged
    // read breaks ties of one day by the row's identity, the order the rows were written in.
    // Applied oldest first, so a product reached by its firm's rows and by rows without firm
    // keeps the latest.
    {
        db::Recordset giorni = db.openPagedDynaset(
            "SELECT D.CODPRO, Nz(D.DITTA,'') AS DIT, D.PREZZO FROM DETT_MAG AS D WHERE "
            "D.SEGNO='+' AND D.PREZZO>0 AND " + nonRegistrate + " ORDER BY D.DATA",
            {inizio, oltre});
        struct Ultimo {
            QString codice, ditta;
            QVariant prezzo;
            int ordine = 0;
        };
        QHash<QString, Ultimo> ultimi;  // by code and firm, as the archive compares them
        int ordine = 0;
        for (; !giorni.eof(); giorni.moveNext()) {
            const QString codice = testo(giorni.value(0)), ditta = testo(giorni.value(1));
            ultimi[codice.toUpper() + QChar(0) + ditta.toUpper()] =
                {codice, ditta, giorni.value(2), ++ordine};
        }
        QList<Ultimo> elenco = ultimi.values();
        std::sort(elenco.begin(), elenco.end(),
                  [](const Ultimo& a, const Ultimo& b) { return a.ordine < b.ordine; });
        for (const Ultimo& u : elenco)
            aggiorna(QStringLiteral("COSTO"), QStringLiteral("?"), u.codice, u.ditta, u.prezzo);
    }
    probe(sonda, 4);
    if (ricalcolo)
        exec("UPDATE DETT_MAG SET STATO='S' WHERE STATO='N'", {});
    else
        exec("UPDATE DETT_MAG AS D SET D.STATO='S' WHERE " + nonRegistrate, {inizio, oltre});
    tx.commit();
}

}  // namespace ordivo::stock
