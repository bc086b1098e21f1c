// A window's help page, opened by the desktop.
#include "common/ApriGuida.h"

#include "platform/mail/Desktop.h"
#include "platform/settings/ProgramFolders.h"

#include <QUrl>

namespace ordivo::common {

QString PercorsoGuida(const QString& pagina) {
    return settings::pathInFolder(settings::PathProgramma, {QStringLiteral("manuale2008"), pagina});
}

void ApriGuida(const QString& pagina) {
    mail::Desktop::current().openUrl(QUrl::fromLocalFile(PercorsoGuida(pagina)));
}

}  // namespace ordivo::common
