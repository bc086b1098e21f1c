// The invoice's due dates: the ones that belong to it and their regeneration from its terms.
#pragma once

#include "documents/linetools/StagedWriteBack.h"

#include "platform/db/Forward.h"

#include <QtGlobal>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// The due dates generated for the invoice (by its key), earliest first.
db::Recordset CaricaPagamenti(db::Database& main, qint32 idFattura);

// "Rigenera": the invoice written back with its due dates generated from its terms, in one
// transaction, once the user answered the generation's questions; the staged header is marked
// (FLAG1 "S") when the generation went well, otherwise its problem is shown. Answers how the
// write-back ended: anything but Chiudi left the due dates as they were.
EsitoChiusura RigeneraScadenze(db::Database& main, db::Database& scratch, qint32 idFattura,
                               ui::Prompter& prompter, const WriteProbe& probe = {});

}  // namespace ordivo::documents
