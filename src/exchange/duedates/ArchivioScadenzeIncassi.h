// The due-date and collection transfer file: its four tables and notes, and its filling from
// the export window's list with the links and the rows on their other side.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <functional>

namespace ordivo::exchange {

// The listed rows and the order the export window shows them in.
struct ElencoTrasferimento {
    bool scadenze = true;   // PAGAM listed; else RISOLTI
    QString condizione;     // the list's WHERE, Jet text
    QString ordinamento;    // the list's ORDER BY field
};

// Makes the empty file at percorso (which must not exist): RISOLTI, PAGAM_RISOLTI and PAGAM as
// the main archive has them now, the work table APPOGGIO and the notes ("Nessuna" for notes
// empty once their blanks are trimmed). Raises what fails.
void CreaFileTrasferimento(db::Database& main, const QString& percorso, const QString& note);

// The listed rows into the file's table of their kind, a Null text as the empty text; then the
// links of those rows and the rows on the other side of the links, as stored. avanza is told
// the rows written by each of the three steps. Raises what fails; returns the rows listed.
int CopiaScadenze(db::Database& main, const QString& percorso, const ElencoTrasferimento& elenco,
                  const std::function<void(int)>& avanza = {});
int CopiaPagamenti(db::Database& main, const QString& percorso,
                   const ElencoTrasferimento& elenco, const std::function<void(int)>& avanza = {});

}  // namespace ordivo::exchange
