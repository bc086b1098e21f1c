// What the card's print menu and user scripts need apart from the window: the layouts and
// selections of the client prints, the script files offered and how one is run.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace ordivo::script {
class ScriptControl;
class ScriptError;
class ScriptObject;
}  // namespace ordivo::script

namespace ordivo::masterdata {

// The client prints by kind: 0 with activities, 1 with destinations, any other the privacy consent.
QString ReportSchedaCliente(int tipo);
// The record selection of one client's prints, the code as a formula literal.
QString SelezioneCliente(const QString& codice);

// The folder the card's user scripts live in, below the program folder.
QString CartellaScriptClienti();
// The names of the "*.vbs" files there (the program folder's own first, then the shipped ones
// it does not override), in name order.
QStringList ScriptClienti();
// The menu caption of a script: its file name without the extension's four characters.
QString DidascaliaScript(const QString& nomeFile);
// The full path of a listed script, wherever it was found.
QString PercorsoScriptCliente(const QString& nomeFile);

// Runs the loaded script's "Main" with the CODICE field of the client's row; throws the
// script's error.
void EseguiMainCliente(script::ScriptControl& wsc, db::Database& db, const QString& codice);
// The message a failing "Main" shows: both descriptions and the line of the error.
QString MessaggioErroreScript(const script::ScriptError& errore);

}  // namespace ordivo::masterdata
