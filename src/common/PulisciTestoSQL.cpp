// Text cleaning before SQL, the free space of a disk, the per-user special folder, emptying a table.
#include "common/PulisciTestoSQL.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace ordivo::common {

QString PulisciTestoSQL(const vb::Variant& value) {
    if (value.isNull()) return QString();
    const QString text = vb::CStr(value);
    if (!text.contains(QChar(39)) && !text.contains(QChar(13)) && !text.contains(QChar(34)))
        return text;
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar c : text) {
        if (c == QChar(39)) cleaned += QChar(' ');
        else if (c != QChar(13) && c != QChar(10) && c != QChar(0) && c != QChar(34)) cleaned += c;
    }
    return cleaned;
}

QString RicavaCartellaSpeciale(int folderId) {
    if (folderId != kCartellaDatiLocali) return QString();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (folder.isEmpty()) return QString();
    folder = QDir::cleanPath(folder);
    if (folder.size() > 1 && folder.endsWith(QChar('/'))) folder.chop(1);
    return folder;
}

double RicavaSpazioDisco(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return 0;
    const QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady()) return 0;
    const qint64 free = storage.bytesAvailable();
    return free < 0 ? 0 : static_cast<double>(free);
}

void SvuotaTabella(const QString& databaseFile, const QString& table) {
    if (!QFileInfo::exists(databaseFile)) return;
    try {
        db::Database database = db::Database::open(databaseFile);
        if (!database.hasTable(table)) return;
        // The name comes from the program, never from the user; brackets keep odd names whole.
        QString name = table;
        name.replace(QChar(']'), QString());
        database.execute(QStringLiteral("DELETE * FROM [%1]").arg(name));
        database.close();
    } catch (const ordivo::Error&) {
        // Callers go on whether or not the scratch table could be emptied.
    }
}

}  // namespace ordivo::common
