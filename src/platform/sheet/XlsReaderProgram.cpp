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

namespace {

QString& standIn()
{
    static QString path;
    return path;
}

// The next sheet asked for on standard input, one index a line: -1 at the end of the input,
// -2 for a line that is no index.
int nextRequest(QFile& input)
{
    const QByteArray line = input.readLine();
    if (line.isEmpty()) return -1;
    bool ok = false;
    const int sheet = line.trimmed().toInt(&ok);
    return ok && sheet >= 0 ? sheet : -2;
}

}  // namespace

int runXlsReaderProgram(const QStringList& arguments)
{
    if (arguments.size() != 2) return 2;
    bool ok = false;
    WorkbookLimits limits;
    limits.maxFileSize = arguments[0].toLongLong(&ok);
    if (!ok) return 2;
    QFile input;
    QFile output;
    if (!input.open(stdin, QIODevice::ReadOnly) || !output.open(stdout, QIODevice::WriteOnly))
        return 2;
    QDataStream out(&output);
    try {
        // The file is parsed once, however many sheets are asked for after its names.
        internal::XlsReader reader(arguments[1], limits);
        internal::writeNames(out, reader.sheetNames());
        output.flush();
        for (int sheet; (sheet = nextRequest(input)) != -1;) {
            if (sheet < 0 || sheet >= reader.sheetNames().size()) return 2;
            reader.openSheet(sheet);
            SheetRow row;
            while (reader.nextRow(row)) internal::writeRow(out, row);
            internal::writeEnd(out);
            output.flush();  // the starting program waits for the end before asking again
        }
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

void useXlsReaderProgram(const QString& path)
{
    standIn() = path;
}

QString xlsReaderProgramPath()
{
    if (!standIn().isEmpty()) return standIn();
    // Logic tests run without an application object: the link names this program too.
    const QString folder = QCoreApplication::instance()
                               ? QCoreApplication::applicationDirPath()
                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir(folder).filePath(QLatin1String(internal::kXlsReaderProgram));
}

}  // namespace ordivo::sheet
