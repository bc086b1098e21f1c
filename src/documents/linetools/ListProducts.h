// Pricing a row from the document's price list: the product source of the current list, found
// by keyed look-ups (a list may hold 100,000 products), and the completion of a row from it.
#pragma once

#include "documents/linetools/CaricaListini.h"

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

inline constexpr const char* kListinoPrincipale = "PRINCIPALE";

// The products of one price list with their list conditions, under the same 38 column names
// whichever the list. Rebuilt at every list change; a product is looked up, never walked to.
struct RsListino {
    QString idListino;          // LISTINI.ID_INTERNO; "PRINCIPALE" the products' own prices
    QString ditta;              // the document's firm
    bool multiDitta = false;    // products of every firm
    bool isOpen() const { return !idListino.isEmpty(); }
};
RsListino apriRsListino(const QString& idListino, const QString& ditta, bool multiDitta);

// The source's products whose field (CODICE or CODBAR) equals the value, restricted to the firm
// when one is given, else to the source's own restriction.
db::Recordset cercaProdotti(db::Database& main, const RsListino& listino, const QString& campo,
                            const QString& valore, const QString& ditta);

// Text cut to the row field's size, so a long product value cannot refuse the save.
void scriviAdattato(db::Recordset& row, const char* campo, const QVariant& valore);

// The list's discount text: SCONTO, then "+" and each of SC2 to SC5 above 0 ("10+5+2").
QString scontoComposto(const db::Recordset& prodotto);

// What the completion reads of the window beside the row.
struct ContestoCompletamento {
    QString descrListino;             // DESCR of the list, for the not-found message
    bool multiDitta = false;
    FattoriConversione fattori;
    bool eseIva = false;              // the client is VAT-exempt
    QVariant txtDatCons;              // the header's delivery-date picker; Null when empty
    QVariant dataConsTestata;         // the staged header's DATA_CONS
    bool ultimeCondizioni = false;    // "Ultimo prezzo usato" or "Ultime condiz. usate"
    // The client's last conditions copied into the row; unset or false: not found.
    std::function<bool(db::Recordset& row)> cercaUltimoPrezzo;
    bool scontoFisso = false;         // "Sconto Fisso" ticked
    QString testoScontoFisso;
    bool condDaRelazione = false;     // conditions from the client-firm relation
    bool provvDaRelazione = false;    // commissions by client-firm relation
    const db::Recordset* cliDitt = nullptr;  // the client-firm terms, when positioned
};

// Looks the product up (code and firm, then bar code and firm; code alone for a document of
// several firms) and fills the current row from it and the list, then saves it. False after
// telling the user when the list has no such product; the row is then untouched.
bool CompletaInsProdotto(db::Database& main, const RsListino& listino, db::Recordset& row,
                         const QString& CdProd, const QString& CdForn,
                         const ContestoCompletamento& contesto, ui::Prompter& prompter);

// The number format of prices: as many decimals as the larger of the list's and the document
// currency's ("###,###,###,##0" with none).
QString formatoPrezzi(int decimaliListino, int decimaliValuta);

// The "Utilizza ultimo prezzo" date: the message refusing it, or "" when the frame may close
// (an empty box means the last price of any date).
QString controllaDataUltimoPrezzo(const QString& testo);

}  // namespace ordivo::documents
