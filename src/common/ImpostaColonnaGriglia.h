// Setting up one column of a bound grid in a single call.
#pragma once

#include <QString>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::common {

// Sets caption, field, number format, wrap, alignment (0 left, 1 right, 2 centre, 3 general),
// locked (not editable) and cell button of column indice; a width in twips other than 0 becomes
// the column's width; the column is visible exactly when the width is not 0, so 0 hides it and
// keeps the width it had. Columns up to indice are made when the grid has fewer.
void ImpostaColonnaGriglia(ui::BoundGrid& griglia, int indice, const QString& intestazione,
                           const QString& campo, int larghezza, const QString& formato,
                           bool modificabile, bool pulsante, int allineamento, bool aCapo);

}  // namespace ordivo::common
