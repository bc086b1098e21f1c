/*
 * Works out how much commission on a due date has matured from its collections, and records when
 * the agency's and the agent's commissions were settled. The two recording functions share one
 * path: they write the due date's row inside a transaction, then call AggiornaProvvigioniFattura,
 * which reads every due date of the same invoice and writes the combined result to FATTURE. That
 * call reopens the rows by key, so the due date must be updated before it. An unknown idPag
 * changes nothing.
 */
#include "accounts/duedates/FScadPagLogicProvvigioni.h"

#include "accounts/duedates/FProvvSuIncassiLogic.h"
#include "accounts/duedates/ScadenzaCampi.h"

#include "common/ArrotondaValore.h"
#include "common/CompletaData.h"
#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <cmath>

namespace ordivo::accounts {

namespace {

using campi::num;
using campi::scadenza;

}  // namespace

void RicalcolaProvvigioniMaturate(db::Database& db, int idPag, const QDate& fino) {
    // The date goes into the SQL text as a Jet literal, while the key is bound as a parameter.
    db::Recordset incassato = db.openRecordset(
        QStringLiteral("SELECT SUM(PAGAM_RISOLTI.IMPORTO_VAL) FROM PAGAM_RISOLTI INNER JOIN RISOLTI "
                       "ON PAGAM_RISOLTI.IDRIS=RISOLTI.IDRIS WHERE PAGAM_RISOLTI.IDPAG=? AND "
                       "RISOLTI.DATA<=") + db::jetDate(fino),
        db::RecordsetType::Snapshot, {idPag});
    // SUM without matching rows still yields one row holding Null, so the fallback of 0 matters as
    // well as the eof test.
    const double incassi = incassato.eof() ? 0 : common::readNumberExact(incassato.value(0), 0);
    db::Recordset rs = scadenza(db, idPag);
    if (rs.eof()) return;
    const double importo = num(rs, "IMPORTO_VAL");
    // Collections beyond the amount mature no more than the whole commission.
    const double quota =
        importo == 0 ? 0 : (std::abs(incassi) >= std::abs(importo) ? 1.0 : incassi / importo);
    // With an amount of 200 and 50 collected, quota is 0.25, so a commission of 30 matures 7.50.
    // With -200 and -50 the signs cancel and quota is again 0.25. An amount of 0 gives quota 0,
    // which avoids the division.
    SalvaProvvigioniMaturate(db, idPag, num(rs, "TOTPROV_VAL") * quota,
                             num(rs, "TOTPROVSUB_VAL") * quota);
}

void AssociaFatturaProvv(db::Database& db, int idPag, const QString& NmFatProv,
                         const QDate& DtFatProv) {
    db::Transaction t(db);
    db::Recordset rs = scadenza(db, idPag);
    if (rs.eof()) return;
    rs.edit();
    rs.setValue(QStringLiteral("NUMFAT_PROVV"), NmFatProv);
    rs.setValue(QStringLiteral("DATAFAT_PROVV"),
                DtFatProv.isValid() ? QVariant(DtFatProv) : QVariant());
    rs.update();
    // Row and invoice change under the same transaction, so the commit comes after both.
    AggiornaProvvigioniFattura(db, idPag, ModoProvvigioni::Agenzia);
    t.commit();
}

void ImpostaDataPagProvvAge(db::Database& db, int idPag, const QDate& DtProv) {
    db::Transaction t(db);
    db::Recordset rs = scadenza(db, idPag);
    if (rs.eof()) return;
    rs.edit();
    rs.setValue(QStringLiteral("DATAPAG_PROVV_AGE"), DtProv.isValid() ? QVariant(DtProv) : QVariant());
    rs.update();
    AggiornaProvvigioniFattura(db, idPag, ModoProvvigioni::Agente);
    t.commit();
}

// Agenzia mode writes PROVPAG, number and date; Agente mode writes the agent's payment date alone.
// A due date without ID_FAT has nothing to carry up.
void AggiornaProvvigioniFattura(db::Database& db, int idPag, ModoProvvigioni modo) {
    db::Recordset riga = scadenza(db, idPag);
    if (riga.eof() || riga.value(QStringLiteral("ID_FAT")).isNull()) return;
    const QVariant idFat = riga.value(QStringLiteral("ID_FAT"));
    QString numero = riga.value(QStringLiteral("NUMFAT_PROVV")).toString();
    QDate dataFat = riga.value(QStringLiteral("DATAFAT_PROVV")).toDate();
    QDate dataPag = riga.value(QStringLiteral("DATAPAG_PROVV_AGE")).toDate();
    db::Recordset fattura = db.openRecordset(
        QStringLiteral("SELECT ID_KEY,PROVPAG,NUMFAT_PROVV,DATAFAT_PROVV,DATAPAG_PROVV_AGE FROM "
                       "FATTURE WHERE ID_KEY=?"),
        db::RecordsetType::Dynaset, {idFat});
    if (fattura.eof()) return;
    db::Recordset tutte = db.openRecordset(
        QStringLiteral("SELECT IDPAG,NUMFAT_PROVV,DATAFAT_PROVV,DATAPAG_PROVV_AGE FROM PAGAM "
                       "WHERE ID_FAT=?"),
        db::RecordsetType::Snapshot, {idFat});
    // One due date without a number, or without a payment date in Agente mode, makes the whole
    // invoice incomplete and ends the scan.
    bool completa = true;
    for (; !tutte.eof() && completa; tutte.moveNext()) {
        if (modo == ModoProvvigioni::Agenzia) {
            const QString n = tutte.value(1).toString();
            if (n.isEmpty()) {
                completa = false;
                break;
            }
            // Numbers "12" and "12" give "12"; "12" and "15" give "?", which then stays whatever
            // follows.
            if (numero != u"?" && n != numero) numero = QStringLiteral("?");
            const QDate d = tutte.value(2).toDate();
            // The latest valid date wins, and a missing one does not make the invoice incomplete
            // in this mode.
            if (d.isValid() && (!dataFat.isValid() || d > dataFat)) dataFat = d;
        } else {
            const QDate d = tutte.value(3).toDate();
            if (!d.isValid()) {
                completa = false;
                break;
            }
            if (!dataPag.isValid() || d > dataPag) dataPag = d;
        }
    }
    fattura.edit();
    if (modo == ModoProvvigioni::Agenzia) {
        fattura.setValue(QStringLiteral("PROVPAG"), completa);
        // An incomplete invoice gets Null here, which also wipes values left from when it was
        // complete.
        fattura.setValue(QStringLiteral("NUMFAT_PROVV"), completa ? QVariant(numero) : QVariant());
        fattura.setValue(QStringLiteral("DATAFAT_PROVV"),
                         completa && dataFat.isValid() ? QVariant(dataFat) : QVariant());
    } else {
        fattura.setValue(QStringLiteral("DATAPAG_PROVV_AGE"),
                         completa && dataPag.isValid() ? QVariant(dataPag) : QVariant());
    }
    fattura.update();
}

}  // namespace ordivo::accounts
