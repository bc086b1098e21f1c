// The start of the check-and-repair program: where the archive is, the master's and the
// archive's schema versions, and the guard every change of the archive passes first.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::mendalo {

inline constexpr const char* kArchivioNome = "ordivo.db";
inline constexpr const char* kMasterNome = "esempio.db";

// [Path] Archivi of the settings file as the system reader gives it (256 characters at most),
// blanks trimmed and one trailing NUL dropped; no escapes decoded.
QString LeggiCartellaArchivi(const QString& fileIni);
// AGENZIA.VERSDB of the master's first row; empty text when it cannot be read.
QString LeggiVersioneMaster(const QString& master);
// The shipped master, as the program's own folder holds it.
QString percorsoMaster();
// The archive of a data folder: the server archive the settings name, else the folder's
// ordivo.db found without regard to case.
QString archivioDellaCartella(const QString& cartella);
// Whether the data folder holds an archive file (a server archive is taken as there).
bool archivioPresente(const QString& cartella);

// The version typed into "Imposta Numero Versione": nullopt for "Versione non valida.", else
// the text to store (five characters padded, or empty to clear). The letter O clears as the
// digit 0 does, as the prompt offers.
std::optional<QString> VersioneImmessa(const QString& risposta);
// The warning "Analisi Struttura" gives before the repair window; empty when the versions match.
QString AvvisoVersioni(const QString& versioneMaster, const QString& versioneDb);

// What a change of the archive needs first: no other program on it, and a copy of it taken
// once per run, beside the archive (a server archive's dump in the data folder).
class GuardiaModifiche {
public:
    // False, with the message shown, when the archive may not be changed now.
    bool consenti(db::Database& archivio, const QString& cartella, ui::Prompter& prompter);
    const QString& copia() const { return m_copia; }
    void azzera() { m_copia.clear(); }

private:
    QString m_copia;  // the copy taken in this run
};

// "Imposta Numero Versione" with the user's answer: the version written into the archive, or
// nullopt when the answer was refused, the archive may not be changed or refused the value.
std::optional<QString> ImpostaNumeroVersione(db::Database& archivio, const QString& cartella,
                                             const QString& risposta, GuardiaModifiche& guardia,
                                             ui::Prompter& prompter);

}  // namespace ordivo::mendalo
