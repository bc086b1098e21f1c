// Currency change of documents: the staged headers take a currency and factor, then the
// documents, and for invoices their due dates, links and collections, follow in one run.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// The tables of a kind: "P" and "O" orders and offers, any other invoices.
struct TabelleValuta {
    QString parola;    // caption word
    QString testata;   // VENDITE / FATTURE
    QString righe;     // DETT_ORD / DETT_FAT
    QString elenco;    // the staged list's query
    bool fatture = false;
};
TabelleValuta TabelleDelTipo(const QString& tipo);

// The staged list of the kind, open for the grid's edits.
db::Recordset ApriDocumentiSelezionati(db::Database& scratch, const QString& tipo);
// The currency codes of VALUTE in order.
QStringList CodiciValute(db::Database& main);

// Converts the current record's X_VAL amounts by FC and sets each X = X_VAL x FattConv (either
// step skipped when its figure is 0). False, writing nothing, without a current record.
bool ModificaImporti_VAL(db::Recordset& rs, double FC, double FattConv);

// A typed factor: a positive number, else the message is shown and false returned.
bool ValidaFattoreConversione(const QString& testo, ui::Prompter& prompter);

// A code typed in "Valuta": only a currency of VALUTE with a factor; else "Valuta non valida.".
bool ValidaValutaDocumento(db::Database& main, const QString& valuta, ui::Prompter& prompter);

// "Esegui": every staged document takes the currency and factor.
void ImpostaTuttiDocumenti(db::Database& scratch, const QString& tipo, const QString& valuta,
                           double fattore);

// The warning about collections that settle due dates of the staged invoices; true to go on.
bool ControllaIncassiCollegati(db::Database& main, db::Database& scratch, const QString& tipo,
                               bool aggiornaScadenze, ui::Prompter& prompter);

using Avanzamento = std::function<void(int valore, int massimo)>;

// Writes every staged document back in one transaction: currency and factor, the X_VAL amounts
// converted when the currency changes, the recount, and with aggiornaScadenze the invoice's due
// dates, links and collections. A document whose new factor is 0 or empty is named and nothing
// is written. True when the run went through.
bool ApplicaModificheValuta(db::Database& main, db::Database& scratch, const QString& tipo,
                            bool aggiornaScadenze, const Avanzamento& avanzamento,
                            ui::Prompter& prompter);

// The invoice's due dates, their links and the linked collections take the currency and factor.
void AggiornaValutaScadenze(db::Database& main, qint32 idFat, double fattore,
                            const QString& valuta);

}  // namespace ordivo::documents
