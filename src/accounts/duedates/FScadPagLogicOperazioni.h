// Operations on due dates and collections of the due-date window: split, full payment,
// deletion, settling the selected, viewing the invoice, release from a dispatch list. No widgets.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::accounts {

// "Generata su parte aperta della scadenza del ... relativa alla fattura ... del ...".
QString NotaDivisione(const QDate& scadenza, const QString& numFat, const QDate& datFat);

// "Dividi scadenza": the settled part stays on the due date, the open part becomes a new one.
// True when the rows changed; one transaction.
bool DividiScadenza(db::Database& db, int idPag, ui::Prompter& prompter);
// "Salda Scadenza": paid in full by hand, no collection. True when the row changed.
bool SaldaScadenza(db::Database& db, int idPag, ui::Prompter& prompter);
// The refusals and questions of the deletion, then the due date goes with its collections and
// links in one transaction. True when deleted.
bool EliminaScadenzaCorrente(db::Database& db, int idPag, ui::Prompter& prompter);
// "Elimina": asks first, then EliminaScadenzaCorrente.
bool EliminaScadenzaConDomanda(db::Database& db, int idPag, ui::Prompter& prompter);

// A row selected for "Saldo Assegni", as the list shows it.
struct ScadenzaSelezionata {
    int idPag = 0;
    double importo = 0;
    double pagato = 0;
    QString valuta;
    QDate scadenza;
};
// The identifiers handed to the settlement, open rows only, in due-date order (equal dates
// keep the selection order); nullopt (after the message) when no row is selected or the
// currencies differ.
std::optional<QList<int>> ScadenzeDaSaldare(const QList<ScadenzaSelezionata>& selezionate,
                                            ui::Prompter& prompter);

// "Visualizza Fattura": the invoice key to open, or nullopt after the message.
std::optional<int> FatturaDaVisualizzare(bool fatturaAperta, const QVariant& idFat,
                                         ui::Prompter& prompter);

// "Sblocca da distinta definitiva": true when the collection was released.
bool SbloccaDaDistinta(db::Database& db, int idRis, ui::Prompter& prompter);

}  // namespace ordivo::accounts
