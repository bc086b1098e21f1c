// An order's allocations: the pieces it held when opened, and the availability of each product
// moved by the growth of its pieces when the order is written back.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

struct VoceQuantitaIniziale {
    QString CodPro;
    QString Ditta;
    float QtaTot = 0;   // pieces: QTA x CONFEZIONE summed
    bool Usata = false;
};
using QuantitaIniziali = QList<VoceQuantitaIniziale>;

// The stored order's pieces per product and firm; none for a new order (key 0).
QuantitaIniziali MemorizzaQuantitaIniziali(db::Database& main, qint32 idKey);

// The pieces of the product and firm at opening (codes compared exactly); 0 when none.
float LeggiQuantitaIniziale(const QuantitaIniziali& iniziali, const QString& codPro,
                            const QString& ditta);

// Moves the availability of every product by the growth of its pieces in the staged rows since
// opening (a product no longer in the order gives its pieces back, dated with the header's
// date). Runs inside the write-back's transaction on main, so a failed write-back changes none;
// it asks nothing (the questions were asked as the quantities were typed).
void AggiornaAssegnazioni(db::Database& main, db::Database& scratch,
                          const QuantitaIniziali& iniziali, const QDateTime& dataTestata);

}  // namespace ordivo::documents
