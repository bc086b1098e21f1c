// The export of a list's selected rows: a transfer file (.ovy) another installation loads back,
// and a workbook.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::pricing {

inline constexpr auto kNessunoDaEsportare =
    "Nessun articolo soddisfa le condizioni impostate nel listino selezionato";
inline constexpr auto kFiltroOvy = "File esportazione OrdivoWin (*.ovy)|*.ovy";

// The list's description as a file name: characters no file name holds are dropped.
QString NomeFileProposto(const QString& descr);

// Writes the transfer file at percorso: built beside it under a temporary name (the engine's
// empty copies of PRODOTTI, LISTINI_DETT and LISTINI, then the head, the selected rows and their
// products), moved into place only when complete. Raises on any failure, leaving no file and any
// earlier file of that name as it was. The number of rows exported.
int EsportaOvy(db::Database& db, const QString& idInterno, const QString& condizione,
               const QString& percorso);

// Writes the workbook at percorso (the layout of the export: title in A1, headings in row 4,
// one row per selected row from row 6). The number of rows written.
int EsportaExcel(db::Database& db, const QString& idInterno, const QString& condizione,
                 const QString& percorso);

}  // namespace ordivo::pricing
