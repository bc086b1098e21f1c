// Each runs once per archive: its block's version is written in the block's own transaction,
// so a later failure never makes it copy over what users changed since.
#include "schema/steps/DatiTardivi.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"

namespace ordivo::schema {

void CopiaContattoPredefinitoClienti(db::Database& db)
{
    db.execute(QStringLiteral(
                   "UPDATE CLIENTI INNER JOIN CONTATTI_DITTE ON "
                   "CONTATTI_DITTE.COD_DITTA=CLIENTI.CODICE SET "
                   "CLIENTI.CONTATTO=LEFT(CONTATTI_DITTE.NOMINATIVO & '',35),"
                   "CLIENTI.TELCONT=CONTATTI_DITTE.TEL,CLIENTI.EMAIL_CONTATTO=CONTATTI_DITTE.EMAIL "
                   "WHERE CONTATTI_DITTE.TIPO='C' AND CONTATTI_DITTE.PREDEFINITO = -1"),
               db::ExecuteMode::FailOnError);
}

void AllineaDataDocMagazzino(db::Database& db)
{
    try {
        // A movement without its reason, party or number names no rows (Null matches nothing).
        db.execute(QStringLiteral(
            "UPDATE DETT_MAG INNER JOIN MOVMAG ON DETT_MAG.CAUS=MOVMAG.CAUS AND "
            "DETT_MAG.COD=MOVMAG.COD AND DETT_MAG.NDOC=MOVMAG.NDOC SET "
            "DETT_MAG.DATADOC=MOVMAG.DATA WHERE ISNULL(DETT_MAG.DATADOC) AND NOT ISNULL(MOVMAG.DATA)"));
    } catch (const ordivo::Error&) {
        // a missing table or field: nothing to align
    }
}

void PropagaCliDirez(db::Database& db)
{
    db.execute(QStringLiteral("UPDATE CLIDITT SET CLIDIREZ = TRUE WHERE CODCLI IN "
                              "(SELECT CODICE FROM CLIENTI WHERE CLIDIREZ = TRUE)"),
               db::ExecuteMode::FailOnError);
}

void AssegnaAgenziaDitte(db::Database& db)
{
    db::Recordset agencies =
        db.openRecordset(QStringLiteral("SELECT COD FROM AGENZIA"), db::RecordsetType::Snapshot);
    if (agencies.eof())
        return;
    agencies.moveLast();
    if (agencies.recordCount() != 1)
        return;
    const QString code = agencies.value(0).toString();
    if (code.isEmpty())
        return;  // an agency without a code names none
    db.execute(QStringLiteral("UPDATE FORNIT SET CODAGE = ?"), db::ExecuteMode::FailOnError,
               {code});
}

}  // namespace ordivo::schema
