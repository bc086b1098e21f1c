// A collection, its links to due dates and what a link does to a due date's settlement fields,
// the same for every window that records collections. No widgets.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace ordivo::accounts {

// The resolution types (COD, DESCR) ordered by description, as the collection windows offer them.
db::Recordset ApriTipiRisoluzione(db::Database& db);

// Conversion factors are kept at single precision.
double FattoreConversione(const QVariant& valore);

// A RISOLTI row as a settling window records it.
struct Incasso {
    QString ditta;
    QString codcli;
    QString codice;     // TIPRISOL.COD, empty for none
    QString descrTipo;  // TIPRISOL.DESCR
    QVariant data;      // DATA and DATAASS
    double importoVal = 0;
    QVariant importo;  // Null: IMPORTO_VAL x FATTCONV
    QString valuta;
    double fattConv = 1;
    QVariant abbuonoVal;  // Null without an allowance
    QString contanti = QStringLiteral("N");
    QString banca;
    QString numero;
    QVariant annot;
    QVariant multipla;  // "S", "N" or Null
    bool testiVuoti = false;  // type, bank and cheque number stored as empty texts, not Null
};

// Writes the collection and returns its new IDRIS.
int RegistraIncasso(db::Database& db, const Incasso& incasso);

// Links collection idRis to due date idPag dated `data`. When `chiude` the link carries the whole
// open part and settles the due date; otherwise it carries `importo` and leaves the rest open,
// with the matured commissions in proportion to four decimals. The due date is saved, then the
// link. 3021 when the due date is missing.
void AggiungiCollegamento(db::Database& db, int idPag, int idRis, bool chiude, double importo,
                          const QVariant& data);

// A paid amount typed by hand into a due date without links: a collection of its own for that
// amount with one link of no type, dated `data`; the due date itself stays as it is. Returns the
// new IDRIS. With testiVuoti the type is stored as an empty text (a type not given), not Null
// (a type missing).
int IncassoAutomatico(db::Database& db, int idPag, const QString& codice, const QString& descr,
                      const QVariant& data, bool testiVuoti = false);

// True when the due date has a paid amount that no link backs: PAGATO not 0 and no link at all.
bool RichiedeIncassoAutomatico(db::Database& db, int idPag, double pagato);

}  // namespace ordivo::accounts
