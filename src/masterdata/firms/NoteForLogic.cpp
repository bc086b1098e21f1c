/*
 * Reads and writes the note of one firm, found by its code; the text read first is handed back at
 * writing, to tell whether anything changed.
 */
#include "masterdata/firms/NoteForLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::masterdata {

std::optional<QString> LeggiNoteDitta(db::Database& db, const QString& codice) {
    if (codice.trimmed().isEmpty()) return std::nullopt;
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT NOTE FROM FORNIT WHERE COD = ?"),
                                        db::RecordsetType::Snapshot, {codice});
    if (rs.eof()) return std::nullopt;
    // A Null note becomes an empty text, which stays distinct from the nullopt of a missing firm.
    return rs.value(0).toString();
}

bool ScriviNoteDitta(db::Database& db, const QString& codice, const QString& letta,
                     const QString& testo, const QDateTime& adesso) {
    // An unchanged note must not touch the row, or LASTUPDATE would move without a change.
    if (testo == letta) return false;
    // An emptied note is stored as Null, through the invalid QVariant, and not as a zero-length
    // text.
    db.execute(QStringLiteral("UPDATE FORNIT SET [NOTE] = ?, LASTUPDATE = ? WHERE COD = ?"),
               db::ExecuteMode::FailOnError,
               {testo.isEmpty() ? QVariant() : QVariant(testo), adesso, codice});
    return true;
}

}  // namespace ordivo::masterdata
