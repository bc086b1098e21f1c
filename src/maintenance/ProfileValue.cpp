// The legacy reader's buffer ended at the first NUL a damaged file held.
#include "maintenance/ProfileValue.h"

#include "platform/settings/ProfileFile.h"

namespace ordivo::maintenance {

QString readTrimmedValue(const settings::ProfileFile& ini, const QString& section,
                         const QString& key, int maxChars)
{
    QString testo = ini.readString(section, key, QString(), maxChars);
    if (const qsizetype nul = testo.indexOf(QChar(0)); nul >= 0)
        testo.truncate(nul);
    return testo.trimmed();
}

}  // namespace ordivo::maintenance
