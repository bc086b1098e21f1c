// The reading side: whatever the reader refuses goes back as a refusal frame, with its text.
#include "platform/sheet/XlsReaderProgram.h"

#include "platform/sheet/internal/XlsPipe.h"
#include "platform/sheet/internal/XlsReader.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <new>

namespace ordivo::sheet {

int runXlsReaderProgram(const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments.size() > 3) return 2;
    bool ok = false;
    WorkbookLimits limits;
    limits.maxFileSize = arguments[0].toLongLong(&ok);
    int sheet = -1;
    if (ok && arguments.size() == 3) sheet = arguments[2].toInt(&ok);
    if (!ok) return 2;
    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly)) return 2;
    QDataStream out(&output);
    try {
        internal::XlsReader reader(arguments[1], limits);
        internal::writeNames(out, reader.sheetNames());
        if (sheet >= 0) {
            if (sheet >= reader.sheetNames().size()) return 2;
            reader.openSheet(sheet);
            SheetRow row;
            while (reader.nextRow(row)) internal::writeRow(out, row);
        }
        internal::writeEnd(out);
    } catch (const ordivo::Error& e) {
        internal::writeRefused(out, e.number(), QString::fromUtf8(e.what()));
    } catch (const std::bad_alloc&) {
        internal::writeRefused(out, err::DamagedFile,
                               QStringLiteral("Il file %1 è danneggiato o non è nel formato "
                                              "previsto: memoria insufficiente")
                                   .arg(arguments[1]));
    }
    output.flush();
    return 0;
}

QString xlsReaderProgramPath()
{
    // Logic tests run without an application object: the link names this program too.
    const QString folder = QCoreApplication::instance()
                               ? QCoreApplication::applicationDirPath()
                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir(folder).filePath(QLatin1String(internal::kXlsReaderProgram));
}

}  // namespace ordivo::sheet
