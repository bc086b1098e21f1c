// Settling one due date collection by collection: the opening, the collection list and its cell
// rules, additions and deletions, the totals, the check and the settlement of "&Chiudi".
// No widgets.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::accounts {

// The grid's columns, in order.
inline constexpr int kColCodRis = 0;
inline constexpr int kColDataAss = 1;
inline constexpr int kColNumero = 2;
inline constexpr int kColBanca = 3;
inline constexpr int kColImporto = 4;

// The due date as the window shows and settles it.
struct ScadenzaInsoluta {
    int idPag = 0;
    QString ditta;
    QString codcli;
    QString valuta;
    double fattConv = 1;  // single precision
    double importoVal = 0;
    QVariant importo;
    QVariant scadenza;
    QVariant numFat;
    QVariant datFat;
};

// The due date of that key; 3021 when it is gone.
ScadenzaInsoluta LeggiScadenzaInsoluta(db::Database& db, int idPag);

// The opening: a paid amount typed by hand with no collection behind it becomes a collection of
// its own after the question. False when the user declines (the window does not open).
bool PreparaSaldaInsoluto(db::Database& db, int idPag, ui::Prompter& prompter);

// The due date's collections joined to their links, both tables' columns, shared names prefixed.
db::Recordset ApriPagamentiInsoluto(db::Database& db, int idPag);

// "&Aggiungi": an empty collection and its link, one transaction. Returns the new IDRIS.
int AggiungiPagamento(db::Database& db, const ScadenzaInsoluta& s);

// A cell about to be stored: refused (after its message) or the value to store.
struct EsitoCella {
    bool annulla = false;
    bool focusTipo = false;  // an unknown type code sends the focus to the type list
    QVariant valore;
};
EsitoCella ControllaCella(db::Database& db, int idPag, int idRis, int colonna,
                          const QVariant& digitato, ui::Prompter& prompter);

// After the amount cell was stored: the link's base twin and the collection's amounts follow.
void AllineaImportoPagamento(db::Recordset& pagamenti, double fattore);
// A type picked in the list, on the current collection.
void ImpostaTipoPagamento(db::Recordset& pagamenti, const QString& cod, const QString& descr);

// "&Elimina" on the current collection: the question, the refusal of a shared collection, then
// link and collection in one transaction. True when deleted.
bool EliminaPagamento(db::Database& db, int idPag, db::Recordset& pagamenti,
                      ui::Prompter& prompter);

// A key typed in the grid: the key to use, 0 to drop it. `importo` is the amount cell's text.
int FiltraTastoDecimale(int tasto, const QString& importo);

struct TotaliInsoluto {
    bool vuoto = true;
    double totale = 0;  // on cents
    double differenza = 0;
    QString testoTotale;
    QString testoDifferenza;
    QString stato;
};
TotaliInsoluto AggiornaTotali(db::Recordset& pagamenti, double importoVal,
                              const QString& importoMostrato);

// The check of every collection; cash or cheque marked on the rows that pass. False after the
// message, the failing row current.
bool ValidaDati(db::Recordset& pagamenti, ui::Prompter& prompter);

// "&Chiudi": check, questions, then the due date, its collections and links in one transaction.
// False when it stopped (check, Cancel) or the write failed; nothing is written then.
bool ChiudiInsoluto(db::Database& db, const ScadenzaInsoluta& s, db::Recordset& pagamenti,
                    ui::Prompter& prompter);

}  // namespace ordivo::accounts
