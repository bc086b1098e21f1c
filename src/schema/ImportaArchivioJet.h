// An agent's old Jet archive brought into the current format: imported into a new ordivo.db at
// the version it was written by, the .mdb only read. The ordinary open and upgrade follow.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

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

// When dataFolder holds ordivo.mdb (any case) and no ordivo.db, imports it into ordivo.db;
// otherwise does nothing and reads nothing. A failure leaves the folder as it was.
EsitoImportazioneJet ImportaArchivioJetSeServe(const QString& dataFolder, ui::Prompter& prompter,
                                               const ImportaJetHooks& hooks = {});

// The import itself: the Jet file at mdbPath read (never written) into a new archive at
// newDbPath in the shape of its own version, every row copied and counted, the new file
// checked. Shows nothing (the progress hooks aside): a refusal carries its message and
// leaves no file at newDbPath.
EsitoImportazioneJet ImportaArchivioJet(const QString& mdbPath, const QString& newDbPath,
                                        const ImportaJetHooks& hooks = {});

}  // namespace ordivo::schema
