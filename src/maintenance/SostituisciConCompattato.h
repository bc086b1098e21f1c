// Work on the main archive that ends with its compaction: a safety copy first, then the work,
// then the compacted file put in the archive's place.
#pragma once

#include "archivecopy/ArchiveSwap.h"

#include "platform/db/Forward.h"

#include <QString>

#include <functional>

namespace ordivo { class Error; }

namespace ordivo::maintenance {

// In the data folder: the compaction's destination, and the archive as it was before the run
// (one generation, replaced by the next run). A server archive's copy is its dump.
inline constexpr const char* kNewDataName = "NEWDATA.db";
inline constexpr const char* kOldDataName = "OLDDATA.BAK";

// The stages, in order, as the run reaches them.
enum class FaseCompattazione { CopiaSicurezza, Lavoro, Compattazione, Sostituzione, Riapertura };

// What the run does with the files; tests replace a part to make it fail or to stop at a stage.
struct PassiCompattazione {
    PassiCompattazione();  // Database::compact and the swap's own file operations
    archivecopy::SwapOps ops = archivecopy::defaultSwapOps();
    std::function<void(const QString& source, const QString& target)> compatta;
    std::function<void(FaseCompattazione)> fase;  // told before each stage
};

struct EsitoCompattazione {
    bool eseguito = false;   // work done, archive compacted and in place
    bool rifiutato = false;  // stopped before anything changed
    QString messaggio;       // what the user reads when not eseguito
};

// The archive copied whole to oldData (a server archive dumped there), replacing it only once
// whole; empty text when done, else what went wrong. The archive may be open: a file is read
// as it stands, so the caller keeps others from writing it meanwhile.
QString copiaSicurezza(const QString& archive, const QString& oldData);

// The tail of every failure message: the lookup program and the repair tool open the archive
// by themselves and so keep it from being compacted.
QString testoVerificaProgrammi();
// "Errore:" + the number, the description and the tail above.
QString testoErrore(const ordivo::Error& e);

// With db the open main archive at archive, in folder (the data folder):
// 1. refused while another connection (workstation, lookup or repair program) holds it;
// 2. db closed and the lock file proven free (ChiudiEVerifica), reopened on a refusal;
// 3. the archive copied whole to OLDDATA.BAK (a server archive dumped there);
// 4. db reopened and lavoro run on it (it raises to stop the run, its own writes rolled back);
// 5. db closed, compacted into NEWDATA and swapped in by swapInArchive (a server archive is
//    compacted in place);
// 6. db reopened. On any failure after step 2, db is open again on a whole archive and the
//    message says which file is in use.
EsitoCompattazione SostituisciConCompattato(db::Database& db, const QString& archive,
                                            const QString& folder,
                                            const std::function<void(db::Database&)>& lavoro,
                                            const PassiCompattazione& passi = {});

}  // namespace ordivo::maintenance
