// Saving a document: the header fields the window keeps itself, the first save that numbers a
// new document, the write-back of the staged copy and the totals shown after a recount.
#pragma once

#include "common/IncrementaCodice.h"

#include "documents/linetools/DocumentWindowState.h"
#include "documents/linetools/HeaderChoices.h"

#include "documents/linetools/StagedWriteBack.h"

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace ordivo::settings { class UserStore; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// The header values kept outside bound boxes, as the window shows them.
struct CampiTestata : HeaderChoices {
    QString CODCLI;
    QString DITTA;             // "VARIE" for several firms
    QString VALUTA;
    bool ESEIVA = false;
    double FATTCONV = 1;
    QString TIPODEP;
    QString LISTINO;           // empty while the header is still open
    QString TIPO;              // the payment's description as shown
    bool Notrasp = false;
    qint16 DEST = 0;           // 0 without a destination
    std::optional<QDateTime> SPEDITO;  // Null when "Già spedito il" is not ticked
    bool spedito = false;
    std::optional<QDate> DATA_CONS;
    QString TxtNGCons;
    QString NUMORD;
    std::optional<QDate> DATA;
};

// Writes the header's conditions source, commission mode, on-revenue options and PIUDITTE from
// the choices (a list without selection stores Null); a store, if any, keeps the commission
// mode and the four ticks of the two tabs as the next new document's defaults (its "Parametri"
// section). The header must be in edit; shared by the document windows.
void salvaScelteTestata(db::Recordset& header, const HeaderChoices& choices,
                        settings::UserStore* registry);

// Writes the values into the staged header and saves it; keeps the commission mode and the
// options in the per-user store for the next new document.
void SalvaCampi(db::Recordset& stagedHeader, const CampiTestata& campi,
                settings::UserStore* registry);

using common::numberAdvancesCounter;

// The next number proposed from the counter of the document's kind: the firm's ULTNUM or
// ULTOFF, or for several firms Dati.INI's UltProgOrdAgenzia or UltProgOffAgenzia.
QString proposedNumber(db::Database& main, bool multiDitta, const QString& tipoDocumento,
                       const QString& ditta, const QString& datiIni);

// Stores the staged header in the archive with its number in one transaction: a new header is
// appended and its key returned, a stored one (reopened without rows) is updated; the counter
// of the document's kind moves to the number and never back. The staged header and rows take
// the key. A number another order (offer) of the firm and year took meanwhile is refused with
// db::Error 3022. Throws what failed, leaving the archive as it was.
qint32 SalvaTestata(db::Database& main, db::Database& scratch, qint32 idDocumento,
                    const QString& datiIni);

// Writes the staged header and rows back in one transaction, or deletes an empty document
// after asking (the posting runs in the deletion's transaction too). A failure rolls back,
// says why and asks whether to close without saving.
EsitoChiusura ConsolidaDocumento(db::Database& main, db::Database& scratch, qint32 idDocumento,
                                 ui::Prompter& prompter, const WriteProbe& probe = {},
                                 const PostingFn& posting = {});

// The totals panel after a recount, as its boxes show them.
struct TotaliTestata {
    QString TxtPAgz, TxtPAge, TxtSconti, LMediaA, LMediaS, TxtImpfabb, TxtTotSpese, TxtTotIva,
        TxtTotNetto, TxtTotLordo, TxtPeso, TraspPerc, TxtPezzi;
    QString TxTPPeso;  // the weight commission within the agency's, kept by the recount as text
};
// The order's gross total: net goods, expenses, VAT and the manufacturing tax.
double TotaleLordo(const db::Recordset& stagedHeader, double totaleSpese);
TotaliTestata totaliTestata(const db::Recordset& stagedHeader, double totaleSconti,
                            double totaleSpese, double totalePezzi);

}  // namespace ordivo::documents
