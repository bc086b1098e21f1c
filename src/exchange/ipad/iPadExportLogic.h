// The export run of the iPad window: the run's files, the four script steps, the build and the
// upload to the exchange folder, with the window's status and progress through hooks.
#pragma once

#include "exchange/ipad/EsportaIPadLogic.h"

#include "platform/db/Forward.h"
#include "platform/settings/ServerScambio.h"

#include <QString>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::exchange::ipad {

// The run's files, in the folder SqliteDatabase of the program folder.
struct FileIPad {
    QString cartella;     // the local folder, ending with "/"
    QString copiaLavoro;  // brivel.sqlite, the work copy
    QString nomeScript;
    QString nomeArchivio;
    QString script() const { return cartella + nomeScript; }
    QString archivio() const { return cartella + nomeArchivio; }
};
FileIPad FileDellaCorsa(const QString& cartellaProgramma, const QString& nomeUtente,
                        const QString& codAge);

struct AgenteIPad {
    QString codAge;
    QString ragSoc;
};
// The agents in order of RAGSOC.
QList<AgenteIPad> CaricaAgentiIPad(db::Database& db);
// The entries of the firm list: COD + " - " + RAGSOC, in order of RAGSOC.
QStringList CaricaListaMandanti(db::Database& db);
// The field map of the shipped IPADSTRUCT; throws ordivo::Error when it is missing or unread.
StrutturaIPad CaricaStrutturaIPad(const QString& file);

// Empty when the user name and agent code may be part of a file name; otherwise the message
// that refuses them (a separator, "..", a control character would take the name elsewhere).
QString ControllaNomiIPad(const QString& nomeUtente, const QString& codAge);

struct AvanzamentoIPad {
    std::function<void(const QString&)> stato;  // the Status label
    std::function<void(int)> progresso;         // 0 to 100; shows the bar
    std::function<void()> tick;                 // between rows
    std::function<void(bool)> clessidra;        // the hourglass; taken down before every box
};

// The upload. The client's failure goes to MostraErroreInvio; true when the file went up.
bool InviaArchivioIPad(const settings::ServerScambio& server, const FileIPad& file,
                       const AvanzamentoIPad& avanzamento, ui::Prompter& prompter,
                       int porta = 0);
// The upload's failure box: the text, then the run-time error's description and number when
// one is given.
void MostraErroreInvio(ui::Prompter& prompter, const QString& testo,
                       const QString& descrizioneErrore = {}, int numeroErrore = 0);

struct CorsaIPad {
    db::Database* db = nullptr;
    const StrutturaIPad* struttura = nullptr;
    QString modello;             // the shipped template brivel.sqlite
    QString cartellaProgramma;   // PathProgramma
    QString nomeUtente;
    SceltaIPad scelta;
    settings::ServerScambio server;
    int porta = 0;               // the FTP port; 0 for the standard one
};

// The whole run, up to the end message "Esportazione ed invio terminati". False when it
// stopped before the upload (a refused name, a missing template, a script line or build
// statement that failed); the message was shown and nothing was uploaded.
bool EseguiEsportazioneIPad(const CorsaIPad& corsa, const AvanzamentoIPad& avanzamento,
                            ui::Prompter& prompter);

}  // namespace ordivo::exchange::ipad
