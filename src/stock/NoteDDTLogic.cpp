#include "stock/NoteDDTLogic.h"

#include "stock/StockRecords.h"

#include "platform/db/Recordset.h"

namespace ordivo::stock {

QString LeggiNoteDdt(const db::Recordset& testata) { return testo(testata.value("NOTE")); }

void SalvaNoteDdt(db::Recordset& testata, const QString& note) {
    if (note.isEmpty()) return;
    const bool inModifica = testata.editMode() != db::EditMode::None;
    if (!inModifica) testata.edit();
    try {
        testata.setValue("NOTE", note);
        testata.update();
    } catch (...) {
        // A refused text leaves the record as it was, not half edited.
        if (!inModifica && testata.editMode() != db::EditMode::None) testata.cancelUpdate();
        throw;
    }
}

}  // namespace ordivo::stock
