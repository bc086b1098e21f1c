// Writing a staged document back to the main archive when its window closes, shared by the
// order and the invoice windows.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// Test seam: called after each write of the write-back, before it commits.
using WriteProbe = std::function<void(int write)>;

// What must stand or fall with the write-back or the deletion (an order's allocations, an
// invoice's due dates), run inside its transaction.
using PostingFn = std::function<void(db::Database& main)>;

// Chiudi: written back; Eliminato: the empty document was deleted; NonSalvato: the user chose
// to close after a failure, nothing written; Resta: the window stays.
enum class EsitoChiusura { Chiudi, Resta, Eliminato, NonSalvato };

// The document's tables, the same in the archive and in the scratch database.
struct StagedTables {
    QString header;  // VENDITE, FATTURE
    QString rows;    // DETT_ORD, DETT_FAT
};

// What a kind of document adds to the shared steps.
struct WriteBackSteps {
    WriteProbe probe;
    PostingFn posting;   // after the rows are written
    PostingFn deleting;  // after an empty document's header and rows are deleted
    // Why an empty document may not be deleted; "" lets the deletion go on.
    std::function<QString(db::Database& main)> deletionRefusal;
};

// Writes the staged header and rows back in one transaction, or deletes an empty document
// after asking. A failure, a refused deletion or a header gone from the archive rolls back,
// says why and asks whether to close without saving. A new document (key 0) left empty is
// closed with nothing written.
// The write-back of a document that has rows, for callers that report failures their own way:
// one transaction, nothing written when it throws.
void writeBackStaged(db::Database& main, db::Database& scratch, const StagedTables& tables,
                     qint32 idDocumento, const WriteBackSteps& steps);
// The same with the staged header the caller has just read and written: not read again.
void writeBackStaged(db::Database& main, db::Database& scratch, const db::Recordset& staged,
                     const StagedTables& tables, qint32 idDocumento,
                     const WriteBackSteps& steps);

EsitoChiusura consolidateStaged(db::Database& main, db::Database& scratch,
                                const StagedTables& tables, qint32 idDocumento,
                                ui::Prompter& prompter, const WriteBackSteps& steps);

}  // namespace ordivo::documents
