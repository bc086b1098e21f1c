// The receiving run of the iPad window: the agent's file downloaded from the exchange folder,
// read into the archive in one transaction, and deleted from the server once all of it is in.
#pragma once

#include "exchange/ipad/iPadExportLogic.h"

#include "platform/db/Forward.h"
#include "platform/settings/ServerScambio.h"

#include <QString>

namespace ordivo::ui { class Prompter; }

namespace ordivo::exchange::ipad {

// "ipad" + user name + agent code + ".sqlite".
QString NomeArchivioRicevuto(const QString& nomeUtente, const QString& codAge);

struct CorsaImportIPad {
    db::Database* db = nullptr;
    const StrutturaIPad* struttura = nullptr;
    QString cartellaProgramma;  // PathProgramma
    QString nomeUtente;
    QString codAge;
    QString ivaBase;            // the default VAT rate of new orders
    settings::ServerScambio server;
    int porta = 0;              // the FTP port; 0 for the standard one
};

// The file into the program folder's SqliteDatabase. On failure the client's report is shown
// after "Errore:" and false comes back.
bool ScaricaArchivioIPad(const CorsaImportIPad& corsa, const QString& nome,
                         const AvanzamentoIPad& avanzamento, ui::Prompter& prompter);
// Deletes the file from the exchange folder; a failure is not reported (the next run finds
// every order of it already in).
void CancellaArchivioRemoto(const CorsaImportIPad& corsa, const QString& nome);

// The whole run. True when it committed (the window then closes); orders it left out were
// named in a closing box and the remote file kept. False when it stopped before (a refused
// name, a failed download, a file that is not the app's, a row the archive refused): the box
// was shown and the archive is as it was.
bool EseguiImportazioneIPad(const CorsaImportIPad& corsa, const AvanzamentoIPad& avanzamento,
                            ui::Prompter& prompter);

inline constexpr const char* kErroreCollegamento =
    "Errore nel collegamento, probabilmente il file con i dati dell'agente non è stato generato "
    "dal dispositivo iPad o è stato già importato.";

}  // namespace ordivo::exchange::ipad
