/*
 * Copies a client in the database under a new code, with its PRODINT rows and those of NOTECLI
 * whose TIPOATT is C. ClonaCliente checks the code first, then copies the three tables in one
 * transaction, so the new client appears with all its rows or not at all. The column lists are
 * built from the table definitions at run time, so a column added to a table is copied without a
 * change here.
 */
#include "masterdata/clients/ClonaCliLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace ordivo::masterdata {

namespace {

// The rows of tabella whose campoCodice is the source code (and that meet altra), copied field by
// field with the new code, a fresh LASTUPDATE and the fields the database numbers left to it.
void copiaRighe(db::Database& db, const QString& tabella, const QString& campoCodice, const QString& altra,
                const QString& sorgente, const QString& nuovo, const QDateTime& adesso) {
    // The two lists must grow in step, since the n-th value fills the n-th field; parametri
    // follows the question marks among the values.
    QStringList campi, valori;
    QVariantList parametri;
    for (const db::Field& f : db.tableDef(tabella).fields) {
        // Naming a counter field would carry the source row's number into the copy.
        if (f.autoIncrement) continue;
        campi << QStringLiteral("[%1]").arg(f.name);
        if (f.name.compare(campoCodice, Qt::CaseInsensitive) == 0) {
            valori << QStringLiteral("?");
            parametri << nuovo;
        } else if (f.name.compare(QLatin1String("LASTUPDATE"), Qt::CaseInsensitive) == 0) {
            valori << QStringLiteral("?");
            parametri << adesso;
        } else if (tabella == QLatin1String("CLIENTI") && f.name.compare(QLatin1String("CPG"), Qt::CaseInsensitive) == 0) {
            valori << QStringLiteral("False");  // a group has one head
        } else {
            // The field selects itself, so its value passes from the old row to the new one inside
            // the database.
            valori << campi.last();
        }
    }
    // Added last because its question mark is in the WHERE, after those of the SELECT.
    parametri << sorgente;
    // With only the fields CODCLI, DESCR and LASTUPDATE, the SELECT part is ?,[DESCR],? and the
    // parameters are the new code, the time and the source code.
    db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE [%4] = ?%5")
                   .arg(tabella, campi.join(QLatin1Char(',')), valori.join(QLatin1Char(',')), campoCodice, altra),
               db::ExecuteMode::FailOnError, parametri);
}

}  // namespace

QString MessaggioClona(EsitoClona esito) {
    switch (esito) {
    case EsitoClona::CodiceVuoto: return QStringLiteral("Il codice è obbligatorio");
    case EsitoClona::CodiceEsistente: return QStringLiteral("Il codice specificato esiste già");
    case EsitoClona::Fatto: break;
    }
    return QStringLiteral("Duplicazione cliente terminata");
}

EsitoClona ClonaCliente(db::Database& db, const QString& sorgente, const QString& nuovo,
                        const QDateTime& adesso) {
    // Blanks around the code are dropped before the checks, so a code of blanks alone counts as
    // empty.
    const QString codice = nuovo.trimmed();
    if (codice.isEmpty()) return EsitoClona::CodiceVuoto;
    {
        // Compared in capitals, so "ab1" is refused when "AB1" exists; the code itself is stored
        // as typed.
        db::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT CODICE FROM CLIENTI WHERE UCASE(CODICE) = UCASE(?)"),
            db::RecordsetType::Snapshot, {codice});
        if (!rs.eof()) return EsitoClona::CodiceEsistente;
    }
    db::Transaction tx(db);
    copiaRighe(db, QStringLiteral("CLIENTI"), QStringLiteral("CODICE"), {}, sorgente, codice, adesso);
    copiaRighe(db, QStringLiteral("NOTECLI"), QStringLiteral("CODCLI"), QStringLiteral(" AND TIPOATT = 'C'"),
               sorgente, codice, adesso);
    copiaRighe(db, QStringLiteral("PRODINT"), QStringLiteral("CODCLI"), {}, sorgente, codice, adesso);
    tx.commit();
    return EsitoClona::Fatto;
}

}  // namespace ordivo::masterdata
