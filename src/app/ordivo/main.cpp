// The Ordivo program: the start-up window first, then the main window until it is closed.
#include "shell/ProgramStart.h"

#include "app/ordivo/ProgramLinks.h"

#include "common/LeggiParametroComando.h"
#include "schema/ProgramEndRequested.h"

#include "platform/db/Database.h"
#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Application.h"
#include "platform/ui/Prompter.h"

#include <QDir>

namespace {

// The shipped files beside the executable, the user's files in the instance folder: nothing the
// user writes goes where the program is installed or built.
bool preparaCartelle()
{
    using namespace ordivo::settings;
    setShippedFolder(shippedFolderBeside(QCoreApplication::applicationDirPath()));
    const QString instance = instanceFolder();
    if (!QDir().mkpath(instance)) {
        ordivo::ui::prompter().msgBox(
            QStringLiteral("Impossibile creare la cartella del programma:\r") + instance,
            ordivo::ui::vbCritical);
        return false;
    }
    setProgramFolder(instance);
    // Dialogs whose caller names no folder open in the instance's export folder.
    const QString exportFolder = PathProgramma + QStringLiteral("Export");
    QDir().mkpath(exportFolder);
    ordivo::ui::setDefaultDialogFolder(exportFolder);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    ordivo::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordivo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ordivo"));
    ordivo::ui::setProgramTitle(QStringLiteral("Ordivo"));
    if (!preparaCartelle())
        return 1;
    // A server archive's password comes from the protected store, never from its address, and
    // goes only to the server it was stored for: any other (a PATHDB, a statement's IN) gets
    // what PGPASSWORD or ~/.pgpass hold for it, as the PostgreSQL tools do.
    ordivo::db::setServerPasswordProvider(ordivo::db::passwordForStoredServer(
        ordivo::settings::configuredServerArchive, ordivo::settings::ArchivioServerPassword));
    ordivo::app::collegaFinestre();
    const QString commandLine =
        ordivo::common::rigaComandoProgramma(QCoreApplication::arguments());
    int code = 0;
    try {
        if (ordivo::shell::avviaOrdivo(commandLine))
            code = app.exec();
    } catch (const ordivo::schema::ProgramEndRequested&) {
        code = 0;
    } catch (const std::exception& e) {
        // The start-up cannot go on (a password store that cannot be read or written, say).
        ordivo::ui::prompter().msgBox(QString::fromUtf8(e.what()), ordivo::ui::vbCritical);
        code = 1;
    }
    ordivo::shell::chiudiOrdivo();
    return code;
}
