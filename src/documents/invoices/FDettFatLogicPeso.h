// The quick change of a row's pack size from the total weight shipped, and the guard of the
// transport document's date.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// The row's computed total weight, (QTA + QOMAG) x CONFEZIONE; nothing when QTA is Null. A Null
// free quantity counts 0.
std::optional<double> pesoTotaleRiga(const db::Recordset& row);

// "Chiudi" of the weight panel: CONFEZIONE becomes the typed weight over the row's pieces (three
// decimals) and the row is saved. True when the row changed; a weight that is no number is
// refused with its message; 0, or a row of no pieces, changes nothing.
bool applicaPesoTotale(db::Recordset& row, const QString& pesoDigitato, ui::Prompter& prompter);

}  // namespace ordivo::documents
