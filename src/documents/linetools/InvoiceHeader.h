// The invoice header's fields moved by code: shown when the window opens (ImpostaCampi),
// checked before the header is stored or an edit of it ends (ValidaTestata), written back into
// the staged header (SalvaCampi).
#pragma once

#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/HeaderChoices.h"
#include "documents/linetools/InvoiceHeaderView.h"
#include "documents/linetools/InvoiceState.h"

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace ordivo::common { struct LoginState; }
namespace ordivo::settings { class UserStore; }

namespace ordivo::documents {

struct HeaderLists;

// What the header controls show after ImpostaCampi: the staged header's own values (vistaTestata)
// and the pickers positioned on its codes.
struct TestataMostrata {
    VistaTestata campi;
    QString DbCmbCli, DbCmbDit, DbCmbVal;  // empty when the code is not in its list
    std::optional<QString> DbCmbAge;       // the only agent, when the list holds one
    bool ChkDest = false;
    db::Recordset destinazioni;            // Datadest on the header's destination when ChkDest
};

// Shows the staged header: positions the client, firm and currency lists on its codes, fills
// an empty CODAGE when the agent list holds one agent (a stored agent is never rewritten), sets
// st.FatturaMultiDitta, and in insertion mode writes the opener's destination into DEST. The
// window then runs the refreshes (client, firm, terms, conditions, commissions, financial
// discount in insertion mode; then addresses, price lists, factors, totals, linked documents,
// terms, price formats) in that order, InCaricamento still set.
TestataMostrata ImpostaCampi(db::Database& main, db::Recordset& stagedHeader,
                             FatturaState& st, HeaderLists& lists);

// The checks in order, the first failure only. While the header is in edit and the document
// is not a pro-forma, the number must be free among the invoices of its firm ("VARIE" for
// several firms) in the date's year; the invoice itself (st.IdFattura) does not count.
// entry.dittaTestata is the COD of the firm list's current row.
Verdict ValidaTestata(db::Database& main, const FatturaState& st,
                      const common::LoginState& login, const HeaderEntry& entry, int tipoDoc);

// The header values the controls keep, as SalvaCampi stores them.
struct CampiFattura : HeaderChoices {
    QString VALUTA;
    double FATTCONV = 1;            // FattoreDocumento
    int CmbTipoDoc = 0;
    bool Notrasp = false;
    std::optional<qint16> destinazione;  // the current destination's NUM when ChkDest is ticked
    QString LISTINO;                // the current price list's ID_INTERNO
    QString TxtNum;
    std::optional<QDate> TxtData;   // the date the box's text denotes
    QString DbCmbModPag;            // the payment method as shown
    QString CODMODPAG;              // the current payment method's COD
};

// Writes the values into the staged header and saves it; the five choices become the next new
// invoice's defaults. campiLiberi lets the custom-fields control write its fields before the
// save.
void SalvaCampi(db::Recordset& stagedHeader, const FatturaState& st, const CampiFattura& campi,
                settings::UserStore* registry,
                const std::function<void(db::Recordset&)>& campiLiberi = {});

}  // namespace ordivo::documents
