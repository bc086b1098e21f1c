// ordivo_codice_editor: sets, at installation, the access code of the SQL editor in the
// settings file of the program folder; only its hash is stored.
#include "maintenance/PathLogic.h"

#include "app/TerminalInput.h"

#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>

#include <cstdio>

// Takes the program folder from the command line, or the instance folder without one, reads the
// code and stores it, or removes it when the line is empty. The exit status is 2 for wrong usage
// or a malformed code, 1 for a settings error and 0 on success.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 2) {
        std::fprintf(stderr, "uso: %s [cartella del programma]\n", argv[0]);
        return 2;
    }
    using namespace ordivo;
    // Comes before the settings file is opened, since FileIni belongs to this folder.
    settings::setProgramFolder(args.size() == 2 ? args.at(1) : settings::instanceFolder());
    const QString codice = app::readHiddenLine(QStringLiteral(
        "Codice di accesso all'editor SQL (* sei lettere *, vuoto per toglierlo): "));
    // An empty line is a valid answer, so it bypasses the shape check.
    if (!codice.isEmpty() && !maintenance::FormaCodiceEditor(codice)) {
        std::fprintf(stderr, "Il codice è un asterisco, sei lettere e un asterisco.\n");
        return 2;
    }
    try {
        settings::ProfileFile ini(settings::FileIni);
        maintenance::ImpostaCodiceEditor(ini, codice);
    } catch (const ordivo::Error& e) {
        std::fprintf(stderr, "Errore %d: %s\n", e.number(), e.what());
        return 1;
    }
    std::fprintf(stdout, "%s\n", codice.isEmpty() ? "Codice tolto." : "Codice impostato.");
    return 0;
}
