// Closing the invoice window: writing the staged invoice back, deleting one left empty with its
// due dates, and the questions of "Chiudi" and "Annulla".
#pragma once

#include "documents/linetools/StagedWriteBack.h"

#include "platform/db/Forward.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// Whether the staged invoice has rows: one without is deleted at closing, not given due dates.
bool righeInStaging(db::Database& scratch);

// Why a stored invoice may not be deleted: a due date of it carries a collection; "" otherwise.
QString rifiutoEliminazioneFattura(db::Database& main, qint32 idFattura);

// Deletes the invoice's due dates (their collections with them) and frees the order rows it
// settled; runs inside the caller's transaction.
void eliminaCollegamentiFattura(db::Database& main, qint32 idFattura);

// Writes the staged header and rows back in one transaction, or, after asking, deletes an
// invoice left without rows with its due dates and its order links in one transaction. A
// failure (a header gone from the archive too, or a changed number another invoice of the firm
// and year took meanwhile) is reported and the user chooses between staying and closing
// without saving. dopo, when given, writes what stands or falls with the invoice (its due
// dates) inside the write-back's transaction.
EsitoChiusura RiportaInArchivio(db::Database& main, db::Database& scratch, qint32 idFattura,
                                ui::Prompter& prompter, const WriteProbe& probe = {},
                                const PostingFn& dopo = {});

// What "Chiudi" needs of the window.
struct ChiusuraFattura {
    qint32 IdFattura = 0;
    bool ModificaTestata = false;
    std::function<void()> salvaCampi;       // SalvaCampi then AggiornaTotali
    std::function<void()> annullaModifica;  // drops the header's pending edit
};

// "Chiudi" and the close box: the header-edit question, the save, the offer to generate the
// due dates (asked first), then the write-back with the due dates in its transaction. Chiudi,
// Eliminato or NonSalvato close the window.
EsitoChiusura ChiudiFattura(db::Database& main, db::Database& scratch, const ChiusuraFattura& c,
                            ui::Prompter& prompter, const WriteProbe& probe = {});

// "Annulla": true when the user confirms; nothing is written.
bool AnnullaFattura(ui::Prompter& prompter);

}  // namespace ordivo::documents
