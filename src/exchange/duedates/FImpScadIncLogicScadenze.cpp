// The file's tables are read through the working copy's own connection and the local ones
// through the archive's, so the check runs on a server archive as on a file.
#include "exchange/duedates/FImpScadIncLogicScadenze.h"

#include "exchange/duedates/FImpScadIncLogicIncassi.h"

#include "common/StornaRisoluzionePagamento.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace ordivo::exchange {

// Pairs the due dates of a received file with the local ones, then imports them. VerificaScadenze
// rebuilds the file's APPOGGIO as a list of pairs, which this query shows, and keeps the first
// local match of each IDPAG in primoLocale. ImportaScadenze needs that result: it decides from the
// map without searching again, and refills APPOGGIO with collections, so the pairs are gone after
// an import.
QString QueryAnomalieScadenze() {
    return QStringLiteral(
        "SELECT AP.IDDEST,TS.* FROM APPOGGIO AP INNER JOIN PAGAM TS ON AP.IDPAG=TS.IDPAG");
}

VerificaScadenzeEsito VerificaScadenze(db::Database& main, db::Database& file,
                                       const ProgressoImport& progresso) {
    VerificaScadenzeEsito e;
    db::Transaction tx(file);
    file.execute(QStringLiteral("DELETE FROM APPOGGIO"), db::ExecuteMode::FailOnError);
    db::Recordset ap = file.openRecordset(QStringLiteral("APPOGGIO"), db::RecordsetType::Table);
    db::Recordset rs = file.openRecordset(
        QStringLiteral("SELECT IDPAG,CODCLI,DITTA,SCADENZA,NUMFAT,DATFAT FROM PAGAM"),
        db::RecordsetType::Snapshot);
    const int totale = rs.recordCount();
    avanza(progresso, 0, totale);
    RicercaScadenze ricerca(main);
    for (int fatti = 1; !rs.eof(); rs.moveNext(), ++fatti) {
        const int idFile = rs.value(0).toInt();
        const ChiaveScadenza k{rs.value(1), rs.value(2), rs.value(3), rs.value(4), rs.value(5)};
        // Returning true keeps perOgni going, so each local match gets its own row. If file due
        // date 7 matches local 12 and 30, APPOGGIO gets (7,12) and (7,30), coppie grows by 2 and
        // primoLocale keeps 7 -> 12, the one a replacing import deletes.
        ricerca.perOgni(k, true, [&](const db::Recordset& l) {
            const int locale = l.value(0).toInt();
            if (!e.primoLocale.contains(idFile)) e.primoLocale.insert(idFile, locale);
            ap.addNew();
            ap.setValue(QStringLiteral("IDPAG"), idFile);
            ap.setValue(QStringLiteral("IDDEST"), locale);
            ap.setValue(QStringLiteral("TESTO"), QString());
            ap.update();
            ++e.coppie;
            return true;
        });
        avanza(progresso, fatti, totale);
    }
    tx.commit();
    e.didascalia = e.coppie == 0 ? QStringLiteral("Nessuna scadenza già presente rilevata.")
                                 : "Le seguenti " + QString::number(e.coppie) +
                                       " scadenze risultano essere già presenti.";
    return e;
}

RiepilogoImport ImportaScadenze(db::Database& main, db::Database& file,
                                const VerificaScadenzeEsito& verifica, bool pSost,
                                const QString& campoOrdinamento,
                                const ProgressoImport& progresso) {
    RiepilogoImport s;
    db::Transaction tx(main);
    db::Transaction txFile(file);
    file.execute(QStringLiteral("DELETE FROM APPOGGIO"), db::ExecuteMode::FailOnError);
    // One row per collection of the file, with TESTO empty until the collection is added; the
    // callback below then marks it with '*' and its local key.
    file.execute(QStringLiteral("INSERT INTO APPOGGIO SELECT IDRIS,'' AS TESTO FROM RISOLTI"),
                 db::ExecuteMode::FailOnError);
    IndicizzaAppoggioScadenze(file);
    db::Recordset pagam = main.openRecordset(QStringLiteral("PAGAM"), db::RecordsetType::Table);
    db::Recordset risolti =
        main.openRecordset(QStringLiteral("RISOLTI"), db::RecordsetType::Table);
    db::Recordset legami =
        main.openRecordset(QStringLiteral("PAGAM_RISOLTI"), db::RecordsetType::Table);
    db::Recordset elenco = file.openRecordset(
        QueryRisultati(kImpScadenze, campoOrdinamento), db::RecordsetType::Snapshot);
    const int totale = elenco.recordCount();
    avanza(progresso, 0, totale);
    // Lives across the whole loop: a collection that settles two due dates is added with the
    // first, and the second link reuses its local key.
    QHash<int, int> aggiunti;
    for (int fatti = 1; !elenco.eof(); elenco.moveNext(), ++fatti) {
        avanza(progresso, fatti, totale);
        // primoLocale is fixed before the loop, so two file due dates with one key and no local
        // match are both added as new.
        const auto presente = verifica.primoLocale.constFind(
            elenco.value(QStringLiteral("IDPAG")).toInt());
        if (presente == verifica.primoLocale.constEnd()) {
            ++s.aggiunti;
        } else if (pSost) {
            common::EliminaScadenza(main, *presente);
            ++s.modificati;
        } else {
            // Left out together with its links; its collections still come in if another imported
            // due date is linked to them.
            ++s.scartati;
            continue;
        }
        const int nuova = AggiungiRecord(pagam, elenco, QStringLiteral("IDPAG"));
        const int idFile = elenco.value(QStringLiteral("IDPAG")).toInt();
        AggiungiLegami(file, idFile, nuova, risolti, legami, aggiunti, [&file](int ris, int id) {
            file.execute(QStringLiteral("UPDATE APPOGGIO SET TESTO='*',IDDEST=? WHERE IDRIS=?"),
                         db::ExecuteMode::FailOnError, {id, ris});
        });
    }
    // The file's marks are committed first, so an error there comes before the archive's commit.
    txFile.commit();
    tx.commit();
    return s;
}

}  // namespace ordivo::exchange
