// The desktop hand-over of files, with a message whenever nothing opened.
#include "common/OpenOnDesktop.h"

#include "platform/mail/Desktop.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <QFileInfo>
#include <QUrl>

namespace ordivo::common {

bool openFileOnDesktop(const QString& path, ui::Prompter& prompter)
{
    // A folder fails this test as well as a missing path. Testing first keeps the "not found"
    // message apart from the one about no associated program.
    if (!QFileInfo(path).isFile()) {
        prompter.msgBox(QStringLiteral("File non trovato:\r") + path, ui::vbExclamation);
        return false;
    }
    // fromLocalFile keeps characters such as "#" and "%" as part of the file name, where parsing
    // the path as a URL would give them a meaning.
    if (mail::Desktop::current().openUrl(QUrl::fromLocalFile(path)))
        return true;
    prompter.msgBox(QStringLiteral("Impossibile aprire il file:\r") + path
                        + QStringLiteral("\rNessun programma del sistema è associato a questo "
                                         "tipo di file."),
                    ui::vbExclamation);
    return false;
}

bool openAddressOnDesktop(const QUrl& address, ui::Prompter& prompter)
{
    // Nothing is checked beforehand, so the result of openUrl alone decides whether the message
    // appears.
    if (mail::Desktop::current().openUrl(address))
        return true;
    prompter.msgBox(QStringLiteral("Impossibile aprire l'indirizzo:\r") + address.toString()
                        + QStringLiteral("\rNessun programma del sistema apre le pagine web."),
                    ui::vbExclamation);
    return false;
}

bool openGuidePage(const QStringList& parts, ui::Prompter& prompter)
{
    const QString page = settings::programFile(parts);
    // openFileOnDesktop makes the same test, but its message would not mention the guide. Past
    // this point it reports any failure itself, so the user sees one message, not two.
    if (!QFileInfo(page).isFile()) {
        prompter.msgBox(QStringLiteral("Pagina della guida non trovata:\r") + page
                            + QStringLiteral("\rLa guida non è installata con il programma."),
                        ui::vbExclamation);
        return false;
    }
    return openFileOnDesktop(page, prompter);
}

}  // namespace ordivo::common
