// The archive folder choice without its window: the checks of a typed folder, the ten recent
// folders of the settings file, the access code of the SQL editor and the switch itself.
#pragma once

#include "schema/ImportaArchivioJet.h"

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace ordivo::settings { class ProfileFile; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::maintenance {

inline constexpr int kSlotRecenti = 10;

// The message box text for a folder that fails its checks, "" when it passes: empty, a drive
// letter form, not absolute, neither ordivo.db nor an old ordivo.mdb inside (names in any
// letter case).
QString VerificaPercorso(const QString& testo);
// The folder as it is stored: trimmed, with a trailing separator.
QString CartellaNormalizzata(const QString& testo);

// The ten slots PATH_1..PATH_10 of [PATH_DATI], empty ones included.
QStringList LeggiPercorsiRecenti(const settings::ProfileFile& ini);
// A listed folder keeps its slot; a new one goes first and the tenth drops off.
void AggiornaPercorsiRecenti(settings::ProfileFile& ini, const QString& cartella);

// What "OK" does with the combo text.
enum class AzionePath { Chiudi, Errore, Rifiutato, Differito, Cambia };
struct EsitoPath {
    AzionePath azione = AzionePath::Chiudi;
    QString cartella;   // the folder stored, for Differito and Cambia
    QString messaggio;  // for Errore, Rifiutato and Differito
};
// The checks and the settings writes of "OK". inUso is PathArchivi; altreFinestre tells whether
// any window but the main one and this is loaded; suServer whether the archive is a server's.
EsitoPath ConfermaPercorso(settings::ProfileFile& ini, const QString& testo, const QString& inUso,
                           bool altreFinestre, bool suServer);

// What the switch came to: messaggio, when not empty, is still to be shown.
struct EsitoCambio {
    bool rifiutato = false;  // the folder's old archive was refused: nothing changed
    QString messaggio;
};
// Imports cartella's old Jet archive when it holds one and no current archive (a refusal is
// shown through prompter, db and PathArchivi stay as they are, [Path] Archivi is written back),
// then closes db, points PathArchivi at cartella and opens the archive there, then runs
// aggiorna on it. When the new archive cannot be opened the previous folder comes back (in
// PathArchivi and [Path] Archivi) with its archive open, and the message says so.
EsitoCambio CambiaCartellaArchivi(db::Database& db, settings::ProfileFile& ini,
                                  const QString& cartella,
                                  const std::function<void(db::Database&)>& aggiorna,
                                  ui::Prompter& prompter,
                                  const schema::ImportaJetHooks& importaJet = {});

// The access code of the SQL editor: kept in ordivo.ini as a salted hash; none set, nothing
// opens. The answer counts in capitals, as the code is written.
bool CodiceEditorValido(const settings::ProfileFile& ini, const QString& risposta);
// The code's form: an asterisk, six letters, an asterisk (letters in any case).
bool FormaCodiceEditor(const QString& codice);
void ImpostaCodiceEditor(settings::ProfileFile& ini, const QString& codice);

}  // namespace ordivo::maintenance
