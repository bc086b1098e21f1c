// Mendalo, the archive check-and-repair program: it reads the main program's settings in the
// instance folder and works on the archive they name, beside the main program.
#include "tools/mendalo/FrmPrinc.h"
#include "tools/mendalo/FrmPrincLogic.h"

#include "platform/db/Database.h"
#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Application.h"
#include "platform/ui/Prompter.h"

#include <QDir>

int main(int argc, char** argv)
{
    using namespace ordivo;
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mendalo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("mendalo"));
    ui::setProgramTitle(QStringLiteral("Mendalo"));
    settings::setShippedFolder(
        settings::shippedFolderBeside(QCoreApplication::applicationDirPath()));
    // The main program's instance folder is Mendalo's own: its ordivo.ini, its copy of the
    // master if it holds one. Nothing is written there.
    const QString instance = settings::instanceFolder();
    QDir().mkpath(instance);
    settings::setProgramFolder(instance);
    // The server password goes only to the server it was stored for, as in the main program.
    db::setServerPasswordProvider(db::passwordForStoredServer(
        settings::configuredServerArchive, settings::ArchivioServerPassword));

    const QString cartella = mendalo::LeggiCartellaArchivi(settings::FileIni);
    const QString versioneMaster = mendalo::LeggiVersioneMaster(mendalo::percorsoMaster());
    mendalo::FrmPrinc finestra(cartella, versioneMaster);
    finestra.show();
    return app.exec();
}
