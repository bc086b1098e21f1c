// Opening an invoice: the stored one staged in the scratch database, or a new one with the
// defaults its client, firm and the last invoice's options call for.
#pragma once

#include "documents/linetools/DocumentOpening.h"
#include "documents/linetools/InvoiceState.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

namespace ordivo::settings { class UserStore; }

namespace ordivo::documents {

// The window state a new invoice starts from.
struct NuovaFattura {
    QString CodiceCliente;
    QString CodiceDitta;            // "VARIE" for several firms
    QString ValutaDocumento;
    QString CodiceAgenziaIniziale;  // empty: the first agency by name
    bool ClienteEsenteIva = false;
    bool FatturaMultiDitta = false;
    QString ivaBase;                // ParametriFiscali's default VAT rate
    QDate oggi;
    settings::UserStore* registry = nullptr;  // OrdivoWin, the last invoice's options
};

// Stages the stored invoice (scratch FATTURE and DETT_FAT), every row or the error.
void CopiaFatturaInStampe(db::Database& main, db::Database& scratch, qint32 idFattura);

// Empties the staging and adds the new invoice's header there, not yet numbered nor stored.
// Fills CodiceAgenziaIniziale when empty and sets FatturaMultiDitta for a "VARIE" invoice.
void InizializzaFattura(db::Database& main, db::Database& scratch, NuovaFattura& nuova,
                        HeaderLists& lists);

// The header's lookups in CaricaElenchi's order, the same for every login; the first empty
// one stops with its message. The client list stands on codCliente when it is given.
QString CaricaElenchi(db::Database& main, const QString& codCliente, HeaderLists& lists);

// What the opening takes besides its arguments.
struct ContestoApertura {
    QString ivaBase;  // ParametriFiscali's default VAT rate
    QDate oggi;
    settings::UserStore* registry = nullptr;  // OrdivoWin
};

struct EsitoApertura {
    bool mostra = false;  // false: the window is not shown
    QString messaggio;    // shown (information icon) when the opening stops; "" for none
    int tab = 0;          // 1 conditions and commissions in insertion mode, else 0 the rows
    int ChkDatNum = 1;
};

// Apri without the window: the lookups, the staging of the stored invoice or the new header,
// and the modes the window opens in (st.ModoInserimento, st.ModificaTestata,
// st.FatturaMultiDitta; a stored invoice without rows opens in insertion mode). An invoice
// gone from the archive is not shown, with no message; a staging that failed is reported.
// st.InCaricamento is left set: the window clears it once ImpostaCampi has run.
EsitoApertura ApriFattura(db::Database& main, db::Database& scratch, const AperturaFattura& a,
                          FatturaState& st, HeaderLists& lists, const ContestoApertura& ctx);

}  // namespace ordivo::documents
