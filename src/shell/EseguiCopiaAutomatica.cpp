// Automatic backup copy: due date from the settings, a plain file copy of the closed archive
// (a dump of a server archive).
#include "shell/EseguiCopiaAutomatica.h"

#include "archivecopy/ServerDump.h"

#include "platform/db/Database.h"
#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"

#include <QDir>

namespace ordivo::shell {

namespace {

const QString kSection = QStringLiteral("Parametri");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

int intervalDays(const QString& setting)
{
    if (setting == QLatin1String("0"))
        return 1;
    if (setting == QLatin1String("1"))
        return 3;
    if (setting == QLatin1String("2"))
        return 7;
    return 0;
}

QDate parseDate(const QString& text)
{
    for (const char* format : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy"}) {
        QDate d = QDate::fromString(text.trimmed(), QLatin1String(format));
        if (d.isValid()) {
            if (d.year() < 1930)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

}  // namespace

bool copiaDovuta(const QString& ultimaCopia, const QString& intervallo, const QDate& today)
{
    const QDate last = parseDate(ultimaCopia);
    return !last.isValid() || today >= last.addDays(intervalDays(intervallo));
}

CopyOutcome EseguiCopiaAutomatica(db::Database& db, const QDate& today, ui::Prompter& prompter)
{
    const QString last =
        settings::LeggiParametro(kSection, QStringLiteral("UltimaCopiaAutom"), QString());
    const QString folder =
        settings::LeggiParametro(kSection, QStringLiteral("PathCopieAutomatiche"), QString());
    const QString interval =
        settings::LeggiParametro(kSection, QStringLiteral("TimeCopieAutomatiche"), QStringLiteral("1"));
    if (!copiaDovuta(last, interval, today))
        return CopyOutcome::NotDue;

    QString error;
    if (folder.trimmed().isEmpty()) {
        // An empty setting would mean the root of the file system: never copy there.
        error = QStringLiteral("la cartella delle copie non è impostata");
    } else {
        const QString archive = db.name();
        // A server archive's copy is its dump.
        const QString name = QLatin1String(settings::isServerLocation(archive) ? kBackupDumpName
                                                                               : kBackupName);
        const QString target = QDir(QString(folder).replace(u'\\', u'/')).filePath(name);
        db.close();
        error = archivecopy::copyArchive(archive, target);
        db = db::Database::open(archive);
    }
    if (!error.isEmpty()) {
        prompter.msgBox(QStringLiteral("Copia automatica degli archivi non riuscita: ") + error,
                        ui::vbExclamation);
        return CopyOutcome::Failed;
    }
    settings::ScriviParametro(kSection, QStringLiteral("UltimaCopiaAutom"),
                              today.toString(kDateFormat));
    return CopyOutcome::Copied;
}

}  // namespace ordivo::shell
