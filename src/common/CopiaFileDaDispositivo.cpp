// Device file copy for the return import of the hand-held device.
#include "CopiaFileDaDispositivo.h"

#include "LeggiParametroComando.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QFileInfo>

namespace ordivo::common {
namespace {

constexpr qint64 kBlocco = 2048;
constexpr int kDeviceIo = 57;
constexpr int kFileAccess = 75;

}  // namespace

QString cartellaDispositivo()
{
    return settings::LeggiParametro(QStringLiteral("Parametri"),
                                    QStringLiteral("CartellaDispositivo"), QString());
}

QString percorsoDispositivo(const QString& percorso, const QString& cartella)
{
    const QStringList parti =
        QString(percorso).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'),
                                                                           Qt::SkipEmptyParts);
    return settings::pathInFolder(cartella, parti);
}

std::unique_ptr<QFile> ApriFileDispositivo(const QString& percorso, int tipo, bool crea,
                                           int attributi)
{
    Q_UNUSED(attributi);  // a mounted folder has no device attributes to set
    if (tipo < 1 || tipo > 3)
        return nullptr;
    const QString cartella = cartellaDispositivo();
    if (cartella.isEmpty())
        return nullptr;
    auto file = std::make_unique<QFile>(percorsoDispositivo(percorso, cartella));
    if (crea) {
        if (!file->open(QIODevice::ReadWrite | QIODevice::NewOnly)
            && !file->open(QIODevice::ReadWrite | QIODevice::Truncate))
            return nullptr;
        return file;
    }
    if (QFileInfo(file->fileName()).isDir() || !file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

void CopiaFileDaDispositivo(const QString& percorsoDispositivo, const QString& percorsoLocale,
                            ui::Prompter& prompter)
{
    const std::unique_ptr<QFile> origine = ApriFileDispositivo(percorsoDispositivo, 1, false, 128);
    if (!origine) {
        prompter.msgBox(QStringLiteral("Device File Does Not Exist Or Is Empty (0 Bytes)!"));
        return;
    }
    // The local file is written whole: a longer older copy would otherwise keep its tail.
    QFile destinazione(percorsoLocale);
    if (!destinazione.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw vb::Error(kFileAccess);
    for (;;) {
        const QByteArray blocco = origine->read(kBlocco);
        if (blocco.isEmpty()) {
            // A read that fails (the device went away) is no end of file.
            if (origine->error() != QFileDevice::NoError || !origine->atEnd())
                throw vb::Error(kDeviceIo);
            break;
        }
        if (destinazione.write(blocco) != blocco.size())
            throw vb::Error(kFileAccess);
    }
}

}  // namespace ordivo::common
