// Writing one line of the fax hand-over list.
#include "ScriviListaFax.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/settings/UserStore.h"
#include "platform/vb/Error.h"
#include "platform/vb/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ordivo::common {

namespace {
constexpr int kPathNotFound = 76;
constexpr int kFileAccess = 75;
}

QString percorsoListaFax()
{
    return settings::PathLocale + "/faxing/faxlist.txt";
}

QString fileImpostazioniFax()
{
    return settings::userConfigFolder() + "/Ordivo-Faxing.ini";
}

void ScriviListaFax(QString& modo, const QString& numero, const QString& destinatario,
                    const QString& fileFax)
{
    // The caller's own string is changed, and the comparison with "NEW" below depends on it.
    modo = modo.toUpper();
    const QString path = percorsoListaFax();
    // Opening for writing can create the file but not its folder, so a missing folder is told
    // apart here as 76 before anything is written.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw ordivo::Error(kPathNotFound, "Impossibile trovare il percorso: " + path.toStdString());
    QFile file(path);
    const auto mode = modo == "NEW" ? QIODevice::WriteOnly | QIODevice::Truncate
                                    : QIODevice::WriteOnly | QIODevice::Append;
    const QByteArray line =
        vb::toWindows1252(numero + "#|#" + destinatario + "#|#" + fileFax) + "\r\n";
    // The write is tried only once the file is open, and a partial write counts as a failure too.
    if (!file.open(mode) || file.write(line) != line.size())
        throw ordivo::Error(kFileAccess, "Errore di accesso al file: " + path.toStdString());
    // Closing first puts the line in the file before the settings point to it.
    file.close();
    settings::UserStore store(fileImpostazioniFax());
    store.save("Faxing", "FileLista", path);
    // Each call replaces this value, so after several appended lines it names the last fax's file
    // only.
    store.save("Faxing", "NomeFile", fileFax);
}

}  // namespace ordivo::common
