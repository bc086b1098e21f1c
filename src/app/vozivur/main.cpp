// Ordivo_Vozivur, the read-only master-data lookup: it finds the archive through the main
// program's settings in the instance folder and waits in the notification area.
#include "tools/vozivur/AvvioVozivur.h"
#include "tools/vozivur/FMain.h"

#include "platform/db/Database.h"
#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Application.h"
#include "platform/ui/Prompter.h"

#include <QSystemTrayIcon>

int main(int argc, char** argv)
{
    using namespace ordivo;
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordivo_Vozivur"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ordivo_vozivur"));
    ui::setProgramTitle(QLatin1String(vozivur::kTitolo));
    // The program lives in the notification area: hiding its window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    const vozivur::IstanzaUnica istanza(vozivur::cartellaLock());
    if (!istanza.acquisita())
        return 0;
    settings::setShippedFolder(
        settings::shippedFolderBeside(QCoreApplication::applicationDirPath()));
    // The main program's instance folder: its ordivo.ini, read here and never written.
    settings::setProgramFolder(settings::instanceFolder());
    db::setServerPasswordProvider(db::passwordForStoredServer(
        settings::configuredServerArchive, settings::ArchivioServerPassword));

    vozivur::EsitoAvvio avvio = vozivur::AvviaVozivur(QCoreApplication::applicationDirPath());
    if (!avvio.errore.isEmpty()) {
        ui::prompter().msgBox(vozivur::MessaggioAvvio(avvio.errore), ui::vbInformation,
                              QLatin1String(vozivur::kTitolo));
        return 0;
    }
    vozivur::FMain principale(std::move(avvio.archivio),
                              QSystemTrayIcon::isSystemTrayAvailable());
    QObject::connect(&principale, &vozivur::FMain::chiuso, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    principale.Mostra();
    return app.exec();
}
