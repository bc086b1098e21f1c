// The report work table is rebuilt in its own file, the per-user scratch database; the reset at
// the end of every upgrade run then puts the definition's copy back, so that shape stands.
#include "schema/steps/Impostazioni.h"

#include "schema/ArchivePaths.h"
#include "schema/steps/StepFrame.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/UserStore.h"
#include "platform/vb/Error.h"

namespace ordivo::schema {

void CancellaSezioneRegistro(const QString& section)
{
    try {
        settings::UserStore::forCurrentUser().removeSection(section);
    } catch (const std::exception&) {
        // a settings file that cannot be rewritten keeps the old layout: no harm
    }
}

void AssegnaDittaProdInt(db::Database& db)
{
    db::Recordset interests = db.openRecordset(QStringLiteral(
        "SELECT * FROM PRODINT WHERE CODPRO<>'' AND (COD_DITTA='' OR ISNULL(COD_DITTA))"));
    if (interests.eof())
        return;
    db::Recordset products =
        db.openRecordset(QStringLiteral("PRODOTTI"), db::RecordsetType::Table);
    products.setIndex(QStringLiteral("PROCOD"));
    for (; !interests.eof(); interests.moveNext()) {
        if (!products.seek(QStringLiteral("="),
                           {interests.value(QStringLiteral("CODPRO")).toString()}))
            continue;
        interests.edit();
        const QString firm = products.value(QStringLiteral("FORNITORE")).toString();
        interests.setValue(QStringLiteral("COD_DITTA"),
                           firm.isEmpty() ? QStringLiteral("") : firm);  // Null as empty text
        interests.setValue(QStringLiteral("TIPO_REGOLA"), QStringLiteral("P"));
        interests.update();
    }
}

void RicreaAppo1Stampe()
{
    db::Database scratch = db::Database::open(scratchPath());
    if (tableFound(scratch, QStringLiteral("APPO1")))
        scratch.execute(QStringLiteral("DROP TABLE APPO1"), db::ExecuteMode::FailOnError);
    scratch.execute(QStringLiteral("CREATE TABLE APPO1 (CODCLI TEXT(8),LINEA TEXT(6),"
                                   "COD_TIPO TEXT(10),STAGIONE TEXT(40),QORD DOUBLE,VORD DOUBLE,"
                                   "QFAT DOUBLE,VFAT DOUBLE,CODPRO TEXT(30),DITTA TEXT(8),"
                                   "CODAGE TEXT(4),TIPODOC TEXT(1))"),
                    db::ExecuteMode::FailOnError);
}

}  // namespace ordivo::schema
