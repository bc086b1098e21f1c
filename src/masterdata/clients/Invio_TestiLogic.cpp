// The sent-texts log of one file name.
#include "masterdata/clients/Invio_TestiLogic.h"

#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::masterdata {

db::Recordset InviiTesto(db::Database& db, const QString& pNomefile) {
    return db.openRecordset(
        QStringLiteral("SELECT CODCLI, RAGSOC, EMAILCLI, NOMEFILE, DATAINVIO, ESITO FROM INVIO_TESTI "
                       "WHERE NOMEFILE = ?"),
        db::RecordsetType::Dynaset, {pNomefile});
}

int CancellaInviiTesto(db::Database& db, const QString& pNomefile) {
    return db.execute(QStringLiteral("DELETE FROM INVIO_TESTI WHERE NOMEFILE = ?"),
                      db::ExecuteMode::FailOnError, {pNomefile});
}

QString SelezioneInviiTesto(const QString& pNomefile) {
    return QStringLiteral("{INVIO_TESTI.NOMEFILE} = ") + common::FormulaTextLiteral(pNomefile);
}

}  // namespace ordivo::masterdata
