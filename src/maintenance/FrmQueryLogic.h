// Archive-correction files without their window: the standard file's reader, the run of its
// statements, the run of an advanced file's script and the safety copy taken first.
#pragma once

#include "platform/db/Forward.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ordivo::script { class ScriptControl; class ScriptError; class ScriptObject; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::maintenance {

enum class TipoFile { Nessuno = 0, Standard = 1, Avanzato = 2 };
// By the last three letters of the name, in any case: OVC standard, OVZ advanced.
TipoFile TipoDelFile(const QString& nomeFile);

inline constexpr const char* kDaEseguire = "Da Eseguire";
inline constexpr const char* kInCorso = "In Corso...";
inline constexpr const char* kStatoOK = "OK";
inline constexpr const char* kStatoErrore = "Errore";

struct VoceCorrezione {
    int numero = 0;
    QString descrizione;
    QString sql;  // empty: the section had none, and running it fails
    QString stato = QString::fromLatin1(kDaEseguire);
};

struct CorrezioneStandard {
    bool valida = false;  // the ID section complete
    // As read up to the first empty one: a window shows each that is not empty.
    QString numero;
    QString data;
    QString titolo;
    QList<VoceCorrezione> voci;
};
// Reads an .ovc file: [ID] Numero, Data, Titolo, then [Query1], [Query2]... until a section
// without Descrizione; a section without SQL is listed and ends the list.
CorrezioneStandard CaricaLista(const QString& nomeFile);

// The archive copied whole to OLDDATA.BAK of the data folder (a server archive dumped there)
// before a correction file touches it; "" when done, else the message to show.
QString CopiaSicurezzaCorrezioni(db::Database& db);

struct EsitoCorrezioni {
    bool ok = true;
    QString ultimoErrore;  // the description of the last statement that failed
};
// Runs every entry, whatever its state, each statement on its own all or nothing; a failure
// shows its message and the run goes on. statoCambiato is told each entry's new state.
EsitoCorrezioni EseguiCorrezioni(db::Database& db, QList<VoceCorrezione>& voci,
                                 ui::Prompter& prompter,
                                 const std::function<void(int voce)>& statoCambiato = {});

// Prepares the script host with an .ovz file as the scripting service does, its Db being db.
// False when the code did not load (the service has shown why).
bool PreparaCorrezioneAvanzata(script::ScriptControl& wsc, const QString& nomeFile,
                               const std::shared_ptr<script::ScriptObject>& frm,
                               QString& descrizione, db::Database& db);

// Runs the loaded script's Main; the error it raised, nothing when it ended well.
std::optional<script::ScriptError> EseguiScript(script::ScriptControl& wsc);

// The final messages of "Esegui".
QString MessaggioRiuscita();
QString MessaggioFallimento(const QString& errore, const script::ScriptError* scriptError);

}  // namespace ordivo::maintenance
