// Backup copies of the archive and their restore: the plain copy, the zip archive, the document
// groups that travel with the database, and the checks made before anything is written.
#pragma once

#include "maintenance/FileCopy.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace ordivo::ui { class Prompter; }

namespace ordivo::maintenance {

enum class Modalita { Copia, Ripristino };

// A group of documents that may travel with the database.
struct GruppoDocumenti {
    const char* chiave;
    const char* descrizione;  // the caption of its row
    const char* cartella;     // the folder's name in its home and in a copy
    bool inCartellaDati;      // home: the data folder, else the program folder
};

inline constexpr std::array<GruppoDocumenti, 4> kGruppi{{
    {"LINKDOC", "Documenti collegati", "Documenti_Collegati", true},
    {"MODELLI", "Modelli documenti", "Modelli", false},
    {"TEMPLATE", "Modelli invio ai clienti", "Template", false},
    {"STAMPE", "Stampe personalizzate", "Stampe_Personalizzate", false},
}};
inline constexpr int kGruppoModelli = 1;

// A ticked row of the group list: which group, and in a restore what happens to files that
// exist at its home.
struct GruppoScelto {
    int gruppo = 0;
    Existing esistenti = Existing::Replace;
};

// What the window hands to the copy routines besides their arguments.
struct CopyContext {
    Modalita modalita = Modalita::Copia;
    QString cartellaProgramma;          // home of the groups kept in the program folder
    std::vector<GruppoScelto> gruppi;   // the ticked rows in list order
    std::function<void(int)> avanzamento;        // percentage done
    std::function<void(const QString&)> stato;   // status line
};

// The span size in KB read from the size list's text; nothing when it is not valid.
std::optional<int> ValidaDimensione(const QString& testoLista);

// The archive name for a database file: its name on disk up to the first "." plus ".zip";
// empty when the file does not exist.
QString RicavaNomeFileZip(const QString& NmFile);

// The plain, visible files of folder matching pattern (case ignored), by name.
QStringList FileDirectory(const QString& folder, const QString& pattern = QStringLiteral("*"));

// A typed folder: "\" read as a separator, blanks around dropped.
QString normalizzaCartella(const QString& typed);

// The backup copy in folder ("ordivo.db" plain, else an old archive's "Ordivo.mdb", or
// "ordivo.dump" for a server archive; "Ordivo.zip" compressed; case ignored, the newest when
// several cases are there), as named on disk; empty when there is none.
QString CercaCopia(const QString& folder, bool compressa, bool server = false);

// Whether a backup's database file is an old Jet archive, by its name.
bool CopiaArchivioJet(const QString& nome);
// The name in the data folder of a restored database file nome: an old archive goes beside the
// current one as Ordivo.mdb, or under the name of the folder's own old archive when it has one;
// anything else takes fileDest's place (as the folder writes it).
QString NomeRipristino(const QString& cartellaDati, const QString& nome, const QString& fileDest);
// Once an old archive was restored beside it, the current archive of the data folder goes (the
// caller holds its safety copy), so that the next open imports the old one. Empty text when
// done.
QString ScartaArchivioCorrente(const QString& cartellaDati);

// True when no connection holds the archive (a file's lock, a server's sessions); otherwise
// tells the user.
bool ArchivioLibero(const QString& archivePath, ui::Prompter& prompter);

// Plain copy of PathSrg/NmFiles into PathDest (under nomeDest when given) and of the ticked
// groups: from their homes into PathDest when copying, from PathSrg into their homes when
// restoring (PathDest is then the data folder). NmFiles naming a server archive is dumped into
// PathDest/ordivo.dump; nomeDest naming one has the copy restored into it.
bool Copia(const CopyContext& ctx, const QString& PathSrg, const QString& PathDest,
           const QString& NmFiles, ui::Prompter& prompter, const QString& nomeDest = {});

// Plain restore of the backup file nome of origine into cartellaDati, where the archive is
// fileDest (a name, or a server location): an old archive goes beside the current one, which
// then makes way (ScartaArchivioCorrente).
bool RipristinaCopia(const CopyContext& ctx, const QString& origine, const QString& cartellaDati,
                     const QString& nome, const QString& fileDest, ui::Prompter& prompter);

// Compressed copy: the database and the ticked groups' top-level files into one archive in
// PathDest, cut into pieces of DimSpan KB when MultiVol. NmFiles naming a server archive puts
// its dump in the database's place, as the entry "ordivo.dump".
bool Comprimi(const CopyContext& ctx, const QString& PathSrg, const QString& PathDest,
              const QString& NmFiles, bool MultiVol, int DimSpan, ui::Prompter& prompter);

// Restore from the archive Source: its first entry becomes PathDest/nomeDatabase (nomeDatabase
// naming a server archive: the entry is a dump restored into it), the ticked groups' entries go
// back to their homes.
bool GestisciRipristino(const CopyContext& ctx, const QString& Source, const QString& PathDest,
                        const QString& nomeDatabase, ui::Prompter& prompter);

}  // namespace ordivo::maintenance
