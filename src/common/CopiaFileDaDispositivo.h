// Copying a file from a hand-held device, seen here as a folder where the device is mounted.
#pragma once

#include <QString>

#include <memory>

class QFile;

namespace ordivo::ui {
class Prompter;
}

namespace ordivo::common {

// Where the device is mounted: the setting [Parametri] CartellaDispositivo of the installation.
QString cartellaDispositivo();

// A device path ("\My Documents\Rientro.txt") as a file under the mount folder; each part is
// found without regard to case, as the device's own file system does.
QString percorsoDispositivo(const QString& percorso, const QString& cartella);

// Opens a device file: kinds 1 to 3 read, any other kind opens nothing. With crea set a missing
// file is created, an existing one emptied. Null when the file cannot be opened.
std::unique_ptr<QFile> ApriFileDispositivo(const QString& percorso, int tipo, bool crea,
                                           int attributi);

// Copies the device file to the local file in blocks of 2048 bytes. A device file that cannot
// be opened shows its message and writes nothing; a local file that cannot be written, or a
// read that fails part-way, raises the run time's file error (75, 57).
void CopiaFileDaDispositivo(const QString& percorsoDispositivo, const QString& percorsoLocale,
                            ui::Prompter& prompter);

}  // namespace ordivo::common
