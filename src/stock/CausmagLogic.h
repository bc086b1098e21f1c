// The stock causals (CAUSMAG) as their grid edits them: each cell's check, the position caption
// and the guard that keeps a causal documents use.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QVariant>

namespace ordivo::stock {

enum ColonnaCausale { ColCodice = 0, ColDescrizione = 1, ColSegno = 2, ColBolla = 3, ColCliFor = 4 };

inline constexpr const char* kSegnoErrato = "Il segno può essere solo + o -";
inline constexpr const char* kBollaErrata =
    "Sono accettati solo S (Causale per Bolla/DDT) oppure N (causale non bolla)";
inline constexpr const char* kCliForErrato =
    "Sono accettati solo C (Causale che utilizza un cliente) oppure F (causale che utilizza un "
    "fornitore)";
inline constexpr const char* kCausaleInUsoCodice =
    "La causale è usata da documenti di magazzino: il codice non può essere cambiato.";
inline constexpr const char* kCausaleInUsoElimina =
    "La causale è usata da documenti di magazzino: non può essere eliminata.";

struct EsitoCellaCausale {
    bool ok = true;
    QString messaggio;  // why the value is refused
    QVariant valore;    // what the cell stores when accepted (cut to the field's width)
};

// A typed cell: cut to the field's size (when its trimmed text is longer), then the sign, the
// delivery-note mark and the counterpart kind tested exactly; an emptied cell passes.
EsitoCellaCausale ControllaCellaCausale(int colonna, const QVariant& valore, int dimensione);

// Every causal, in the table's own order, as an updatable set.
db::Recordset ApriCausali(db::Database& db);

// Whether stock documents or their rows carry the causal.
bool CausaleUsata(db::Database& db, const QString& cod);

// "3/12": the current position from 1 and the row count; the position is 0 with no current row.
QString PosizioneCausale(const db::Recordset& rs);

}  // namespace ordivo::stock
