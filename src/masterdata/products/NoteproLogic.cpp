// Product notes on the caller's recordset.
#include "masterdata/products/NoteproLogic.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace ordivo::masterdata {

QString LeggiNote(const db::Recordset& rs) {
    if (!rs.isOpen() || rs.eof() || rs.bof()) return {};
    return rs.value(QStringLiteral("NOTE")).toString();
}

void SalvaNote(db::Recordset& rs, const QString& letto, const QString& testo,
               const QDateTime& adesso) {
    try {
        if (!rs.isOpen() || rs.eof() || rs.bof()) return;
        rs.edit();
        rs.setValue(QStringLiteral("NOTE"), testo.isNull() ? QString(u""_qs) : testo);
        if (testo != letto && rs.fieldIndex(QStringLiteral("LASTUPDATE")) >= 0)
            rs.setValue(QStringLiteral("LASTUPDATE"), adesso);
        rs.update();
    } catch (const db::Error&) {
        // The notes window always closes; a refused write is dropped with it.
        if (rs.editMode() != db::EditMode::None) rs.cancelUpdate();
    }
}

}  // namespace ordivo::masterdata
