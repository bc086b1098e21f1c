// The orders, offers and invoices of a received package added to the main archive, orders
// renumbered on their firm's counter on request, with the import summary RIEPORD.
#pragma once

#include "exchange/agents/InAgentiLogicIntegrazione.h"

#include "platform/db/Forward.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace ordivo::exchange {

// The kinds of ImportaDocumentiRicevuti: orders and offers, invoices.
inline constexpr const char* kTipoOrdini = "O";
inline constexpr const char* kTipoFatture = "F";

// The main archive's keys of the documents a receive added, by their keys in the package: the
// links between order and invoice rows are carried over through them, from one run to the next.
struct ReceivedDocumentKeys {
    QHash<qint64, qint64> orders;    // VENDITE.ID_KEY
    QHash<qint64, qint64> invoices;  // FATTURE.ID_KEY
    // Added orders whose rows still hold the package's invoice keys, for the invoice run.
    QList<qint64> ordersNamingInvoices;
};

struct DocumentImportOptions {
    bool renumber = false;        // orders and offers only
    bool emptySummary = true;     // the receive's first document run empties RIEPORD
    bool invoicesFollow = false;  // an invoice run comes later in this receive
};

struct DocumentImportCount {
    int added = 0;
    int received = 0;  // headers in the package
};

// Adds the package's documents of the kind that the main archive does not hold yet, each with
// its rows and a RIEPORD row. Run inside the receive's transaction: it also moves ULTNUM, so a
// failure leaves neither a document nor a gap in the numbers. A value the main archive refuses
// raises the engine's error naming table, row and field.
DocumentImportCount ImportaDocumentiRicevuti(db::Database& ricevuto, db::Database& principale,
                                             const QString& tipo,
                                             const DocumentImportOptions& opzioni,
                                             ReceivedDocumentKeys& chiavi);

// The step of the box of the kind; the two document steps of one receive share keys.
PassoIntegrazione passoDocumenti(const QString& tipo,
                                 std::shared_ptr<ReceivedDocumentKeys> chiavi);

// "\r\rImportati n documenti su m." after a receive whose document boxes were ticked (n the
// documents added, m the headers the package holds for those boxes); empty otherwise.
QString testoImportati(db::Database& ricevuto, db::Database& principale,
                       const OpzioniRicezione& opzioni);

// Whether the summary is shown after the receive: a document box ticked and a document added.
bool riepilogoDaMostrare(db::Database& principale, const OpzioniRicezione& opzioni);

}  // namespace ordivo::exchange
