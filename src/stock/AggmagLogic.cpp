// The rows are read once, grouped by product and firm, and each group then updates its products
// through the index: a product matched by many rows gets their sum in one step, and no grouped
// table is joined inside an update (the engine would read it again for every product). Only the
// products whose last day has several priced rows are read again, row by row.
#include "stock/AggmagLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace ordivo::stock {

namespace {

constexpr int kBloccoCodici = 100;  // products of one look-up: their rows come in one read

struct UltimoCarico {
    QString codice, ditta;
    QVariant data, prezzo;
    int righe = 0;   // priced rows of that product and firm on that day
    int ordine = 0;  // where its day stands among the days read
};

QString chiaveCarico(const QString& codice, const QString& ditta)
{
    return codice.toUpper() + QChar(0) + ditta.toUpper();  // as the archive compares them
}

// Products whose last day has several priced rows: those rows read again, in the order they
// were written (a paged read breaks ties by the row's identity), and the last one kept. Read
// for a block of codes at a time, so the rows come back few and in one statement.
void UltimoDelGiorno(db::Database& db, const QString& condizione, const QVariantList& periodo,
                     QHash<QString, UltimoCarico>& ultimi)
{
    QList<const UltimoCarico*> pari;
    for (const UltimoCarico& u : std::as_const(ultimi))
        if (u.righe > 1) pari << &u;
    for (qsizetype inizio = 0; inizio < pari.size(); inizio += kBloccoCodici) {
        QVariantList codici, giorni;
        for (const UltimoCarico* u : pari.mid(inizio, kBloccoCodici)) {
            codici << u->codice;
            if (!giorni.contains(u->data)) giorni << u->data;
        }
        const auto segni = [](qsizetype n) {
            return QStringList(n, QStringLiteral("?")).join(u',');
        };
        db::Recordset righe = db.openPagedDynaset(
            "SELECT D.CODPRO, Nz(D.DITTA,'') AS DIT, D.DATA, D.PREZZO FROM DETT_MAG AS D WHERE "
            "D.SEGNO='+' AND D.PREZZO>0 AND " + condizione + " AND D.CODPRO IN (" +
                segni(codici.size()) + ") AND D.DATA IN (" + segni(giorni.size()) +
                ") ORDER BY D.DATA",
            periodo + codici + giorni);
        for (; !righe.eof(); righe.moveNext()) {
            const auto it = ultimi.find(chiaveCarico(testo(righe.value(0)), testo(righe.value(1))));
            if (it != ultimi.end() && it->righe > 1 &&
                it->data.toDateTime() == righe.value(2).toDateTime())
                it->prezzo = righe.value(3);
        }
    }
}

// Each product and firm's latest priced incoming row of the rows the condition names, oldest
// day first. A day with one such row gives it from the grouped read; the others are read again.
QList<UltimoCarico> UltimiCarichi(db::Database& db, const QString& condizione,
                                  const QVariantList& periodo)
{
    QHash<QString, UltimoCarico> ultimi;
    {
        db::Recordset giorni = db.openRecordset(
            "SELECT D.CODPRO, Nz(D.DITTA,'') AS DIT, D.DATA, Max(D.PREZZO) AS ULTIMO, Count(*) AS N "
            "FROM DETT_MAG AS D WHERE D.SEGNO='+' AND D.PREZZO>0 AND " + condizione +
                " GROUP BY D.CODPRO, Nz(D.DITTA,''), D.DATA ORDER BY D.DATA",
            db::RecordsetType::Snapshot, periodo);
        int ordine = 0;
        for (; !giorni.eof(); giorni.moveNext()) {
            const QString codice = testo(giorni.value(0)), ditta = testo(giorni.value(1));
            ultimi[chiaveCarico(codice, ditta)] = {codice, ditta, giorni.value(2),
                                                   giorni.value(3), giorni.value(4).toInt(),
                                                   ++ordine};
        }
    }
    UltimoDelGiorno(db, condizione, periodo, ultimi);
    QList<UltimoCarico> elenco = ultimi.values();
    std::sort(elenco.begin(), elenco.end(),
              [](const UltimoCarico& a, const UltimoCarico& b) { return a.ordine < b.ordine; });
    return elenco;
}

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
    // The latest priced incoming row of each product and firm, by date then entry. Applied
    // oldest first, so a product reached by its firm's rows and by rows without firm keeps the
    // latest.
    for (const UltimoCarico& u : UltimiCarichi(db, nonRegistrate, {inizio, oltre}))
        aggiorna(QStringLiteral("COSTO"), QStringLiteral("?"), u.codice, u.ditta, u.prezzo);
    probe(sonda, 4);
    if (ricalcolo)
        exec("UPDATE DETT_MAG SET STATO='S' WHERE STATO='N'", {});
    else
        exec("UPDATE DETT_MAG AS D SET D.STATO='S' WHERE " + nonRegistrate, {inizio, oltre});
    tx.commit();
}

}  // namespace ordivo::stock
