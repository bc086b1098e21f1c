// An agent's old Jet archive brought into the current format: imported into a new ordivo.db at
// the version it was written by, the .mdb only read. The ordinary open and upgrade follow.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace ordivo::db {
class Database;
struct TableDef;
}  // namespace ordivo::db
namespace ordivo::mdb {
class JetFile;
struct JetTable;
}  // namespace ordivo::mdb
namespace ordivo::ui { class Prompter; }

namespace ordivo::schema {

// What the windows show while the import runs; an empty hook does nothing.
struct ImportaJetHooks {
    std::function<void(bool show)> mostraNotificaAgg;
    std::function<void(bool busy)> hourglass;
    // The progress window: opened with a caption and a maximum, one step per table.
    std::function<void(const QString& vers, long max)> inizializzaWait;
    std::function<void(const QString& text)> descrizioneWait;
    std::function<void(long value)> valoreWait;
    std::function<void()> chiudiWait;
    // Asked often while the import waits on the old file's reader: false once the user has
    // chosen to stop it. Empty: the import runs to its end.
    std::function<bool()> prosegui;
};

struct EsitoImportazioneJet {
    enum class Stato { NienteDaImportare, Importato, Rifiutato };
    Stato stato = Stato::NienteDaImportare;
    // Rifiutato: what failed, naming the file; already shown to the user.
    QString messaggio;
    // Importato: each value that could not be stored (table, key, field), already shown; after
    // them, what was done otherwise than the shape says (a rule loosened, a relation left out).
    QStringList rapporto;
    int dateNonLeggibili = 0;  // the first lines of rapporto
};

// The names the import works with in the data folder (found without regard to case).
inline constexpr const char* kArchivioJet = "ordivo.mdb";
inline constexpr const char* kArchivioImportato = "NEWDATA.db";

// First removes what an import cut short left in dataFolder (NEWDATA.db, its lock file and
// journal, unless another workstation holds it). Then, when dataFolder holds ordivo.mdb (any
// case) and no ordivo.db, imports it into ordivo.db; otherwise reads nothing. A failure, or the
// user's stop, leaves the folder as it was.
EsitoImportazioneJet ImportaArchivioJetSeServe(const QString& dataFolder, ui::Prompter& prompter,
                                               const ImportaJetHooks& hooks = {});

// The import itself: the Jet file at mdbPath read (never written) into a new archive at
// newDbPath in the shape of its own version, every row copied and counted, the new file
// checked. Shows nothing (the progress hooks aside): a refusal, or the user's stop, carries
// its message and leaves no file at newDbPath.
EsitoImportazioneJet ImportaArchivioJet(const QString& mdbPath, const QString& newDbPath,
                                        const ImportaJetHooks& hooks = {});

// What an import cut short left in dataFolder removed, as ImportaArchivioJetSeServe does first.
void RimuoviResiduiImportazioneJet(const QString& dataFolder);

// One table of the import: made in target as def says, every row of source copied in one
// transaction and counted against the file. Unrendered dates go to rapporto, a rule loosened
// to take the file's rows to note. A refusal raises db::Error 3343 saying where.
void ImportaTabellaJet(const mdb::JetFile& jet, const mdb::JetTable& source,
                       db::Database& target, const db::TableDef& def, QStringList& rapporto,
                       QStringList& note);

}  // namespace ordivo::schema
