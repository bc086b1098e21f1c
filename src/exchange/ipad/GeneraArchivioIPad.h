// The build of the iPad data file: the script applied to the work copy of the template, the
// row of connection parameters added, and the copy under the name it is uploaded by.
#pragma once

#include <QString>

#include <functional>

namespace ordivo::exchange::ipad {

// The one row of PARAMETRI, in the order the app reads it.
struct ParametriIPad {
    QString host;
    QString utente;
    QString password;
    QString cartella;    // the remote folder's name
    QString nomeUtente;
    QString codAge;
};

inline constexpr const char* kCartellaRemota = "InOutAgenti";

// Applies the script to the work copy in one transaction and copies the result to archivio.
// A line the database refuses throws ordivo::Error naming the line and the database's reason;
// the work copy then keeps nothing of the script and no data file is written. tick runs after
// each line.
void GeneraArchivioIPad(const QString& copiaLavoro, const QString& script,
                        const ParametriIPad& parametri, const QString& archivio,
                        const std::function<void()>& tick = {});

}  // namespace ordivo::exchange::ipad
