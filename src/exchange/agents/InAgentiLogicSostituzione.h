// The full replacement of the main archive by a received package: when it may run, the dated
// safety copy, and the swap itself on the closed archive.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

namespace ordivo::exchange {

// Y_M_Dordivo.db in folder for that day, or the next free Y_M_Dordivo_N.db (N from 2), so an
// earlier copy of the same day is never overwritten.
QString nomeCopiaSicurezza(const QString& cartella, const QDate& data);

// Why the replacement may not start on the open main archive; empty when it may.
QString motivoRifiutoSostituzione(const db::Database& principale);

struct EsitoSostituzione {
    bool ok = false;
    bool nuovoInUso = false;  // the received archive is the one in place (ok, or the old one was
                              // found damaged on the way back)
    QString copiaSicurezza;  // where the previous archive is kept
    QString messaggio;       // the box to show: done, or what failed and which file is in use
};

// On the closed main archive (PathArchivi + ordivo.db): keeps it as the day's safety copy and
// puts archivioPacchetto in its place; when the new archive cannot be opened the previous one
// goes back.
EsitoSostituzione SostituisciArchivio(const QString& archivioPacchetto);

}  // namespace ordivo::exchange
