// The archive folder choice without its window: the checks of a typed folder, the ten recent
// folders of the settings file, the access code of the SQL editor and the switch itself.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace ordivo::db { class Database; }
namespace ordivo::settings { class ProfileFile; }

namespace ordivo::maintenance {

inline constexpr int kSlotRecenti = 10;

// The message box text for a folder that fails its checks, "" when it passes: empty, a drive
// letter form, not absolute, no ordivo.db inside (its name in any letter case).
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

// Closes db, points PathArchivi at cartella and opens the archive there, then runs aggiorna on
// it. When the new archive cannot be opened the previous folder comes back (in PathArchivi and
// [Path] Archivi) with its archive open, and the text returned says so; "" when switched.
QString CambiaCartellaArchivi(db::Database& db, settings::ProfileFile& ini,
                              const QString& cartella,
                              const std::function<void(db::Database&)>& aggiorna);

// The access code of the SQL editor: kept in ordivo.ini as a salted hash; none set, nothing
// opens. The answer counts in capitals, as the code is written.
bool CodiceEditorValido(const settings::ProfileFile& ini, const QString& risposta);
// The code's form: an asterisk, six letters, an asterisk (letters in any case).
bool FormaCodiceEditor(const QString& codice);
void ImpostaCodiceEditor(settings::ProfileFile& ini, const QString& codice);

}  // namespace ordivo::maintenance
