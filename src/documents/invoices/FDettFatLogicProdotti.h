// An invoice row from a product: completion from the price list, the client's last price and
// conditions, and the client's purchase history.
#pragma once

#include "documents/linetools/CaricaListini.h"
#include "documents/linetools/ListProducts.h"

#include "platform/db/Forward.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// What completing an invoice row reads of the window beside the row and the list.
struct ContestoRigaFattura {
    QString descrListino;             // DESCR of the list, for the not-found message
    QString valutaListino;            // VALUTA of the list
    QString ValutaDocumento;
    bool multiDitta = false;
    FattoriConversione fattori;
    bool eseIva = false;              // the client is VAT-exempt
    QVariant naturaEsIva;             // the client's NATURAESIVA
    bool tipoFattura = true;          // the document type is "Fattura"
    bool ultimeCondizioni = false;    // "Ultimo prezzo usato" or "Ultime condiz. usate"
    // The last-price lookup on the row in edit mode; true when it completed and saved the row.
    std::function<bool(db::Recordset& row)> ultimoPrezzo;
    bool scontoFisso = false;         // "Sconto Fisso" ticked
    QString testoScontoFisso;
    bool condDaRelazione = false;     // conditions "Relazione Cliente-Ditta"
    bool provvDaRelazione = false;    // commissions "su Cliente-Ditta"
    const db::Recordset* cliDitt = nullptr;  // the client-firm relation, when positioned
};

// Fills the current staged row (DataD) from the list's product of code and firm and saves it.
// An empty firm means any firm only in an invoice of several firms. False after telling the
// user when the list has no such product; the row is then untouched.
bool CompletaInsProdotto(db::Database& main, const RsListino& listino, db::Recordset& row,
                         const QString& CdProd, const QString& CdForn,
                         const ContestoRigaFattura& contesto, ui::Prompter& prompter);

// What the last-price lookup reads of the window.
struct ContestoUltimoPrezzo {
    QString CodiceCliente;
    QString TxtNum;                   // the invoice being edited, skipped as its own
    QString TxtData;
    QString DataUltFat;               // a valid date limits the search, anything else is ignored
    bool condizioni = false;          // "Ultime condiz. usate": price and conditions
    QString ValutaDocumento;
    QString valutaMostrata;           // the currency box's code
    float FattoreDocumento = 1;
    bool eseIva = false;
    QString ScFisso;
};

// The client's last invoice row of the row's product and firm, copied into the row (in edit
// mode) and saved. False when there is none; the row is then untouched.
bool ApplicaUltimoPrezzo(db::Database& main, db::Recordset& row, const ContestoUltimoPrezzo& c,
                         ui::Prompter& prompter);

}  // namespace ordivo::documents
