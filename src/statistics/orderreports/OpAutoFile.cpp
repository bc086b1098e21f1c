// The automatic-operations file: one place that knows where it lives and how it is read.
#include "statistics/orderreports/OpAutoFile.h"

#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"

namespace ordivo::statistics {

QString OpAutoFile::path()
{
    return settings::fileInFolder(settings::PathProgramma, QStringLiteral("opauto.ini"));
}

QString OpAutoFile::read(const QString& section, const QString& key, int maxChars)
{
    return settings::ProfileFile(path()).readString(section, key, {}, maxChars).trimmed();
}

void OpAutoFile::write(const QString& section, const QString& key, const QString& value)
{
    settings::ProfileFile(path()).writeString(section, key, value);
}

bool OpAutoFile::attivo()
{
    return read(QStringLiteral("Attivo"), QStringLiteral("Valore")) == QLatin1String("1");
}

}  // namespace ordivo::statistics
