// The notepad's text in AGENZIA.NOTE.
#include "shell/AAMainPagesLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace ordivo::shell {

namespace {
// Reads and writes the note through this one query, so field 0 is NOTE in both functions and both
// work on the first row it returns.
const QString kNote = QStringLiteral("SELECT NOTE FROM AGENZIA");
}

std::optional<QVariant> LeggiNoteAgenzia(db::Database& db)
{
    db::Recordset rs = db.openRecordset(kNote, db::RecordsetType::Dynaset);
    if (rs.eof())
        return std::nullopt;
    return rs.value(0);
}

void SalvaNoteAgenzia(db::Database& db, const QString& testo)
{
    db::Recordset rs = db.openRecordset(kNote, db::RecordsetType::Dynaset);
    rs.moveFirst();  // an empty table raises "no current record"
    rs.edit();
    // A null QString is replaced by an empty one to keep Null out of the field.
    rs.setValue(0, testo.isNull() ? QString(QLatin1String("")) : testo);
    rs.update();
}

}  // namespace ordivo::shell
