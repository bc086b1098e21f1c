// Recount of the documents a browser lists: each one recalculated and saved whole in turn.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// Whether there is anything to recount: a recordset with at least one record.
bool ConteggioPossibile(const db::Recordset* documenti);

// Recalculates every document of the recordset from the first, as kind tipo, each in its own
// transaction; the progress gets (done, total). An error names the document and stops: the
// documents before it stay recounted. True when every document went through.
bool AvviaConteggio(db::Database& main, db::Recordset& documenti, const QString& tipo,
                    const std::function<void(int, int)>& avanzamento, ui::Prompter& prompter);

}  // namespace ordivo::documents
