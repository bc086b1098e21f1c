// The log file is opened per write: a run that dies keeps every line written before.
#include "exchange/transfer/ImportLog.h"

#include "platform/db/Error.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"
#include "platform/vb/Windows1252.h"

#include <QFile>

namespace ordivo::exchange {

// Appends text to the import log, reads it back whole and formats the heading of a run. ImportLog
// keeps only the path, so no file handle stays open between two writes.
QString PercorsoLogImp() {
    return settings::fileInFolder(settings::PathProgramma, QLatin1String(kNomeLogImp));
}

ImportLog::ImportLog(const QString& path) : m_path(path) {}

void ImportLog::write(const QString& text) {
    QFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw db::Error(75, QStringLiteral("Impossibile scrivere ") + m_path);
    const QByteArray bytes = vb::toWindows1252(text + QStringLiteral("\r\n"));
    // The flush matters: write() may only fill Qt's buffer, and a full disk shows when the bytes
    // go out.
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw db::Error(61, QStringLiteral("Impossibile scrivere ") + m_path);
}

QString LeggiLogImp(const QString& path) {
    QFile f(path);
    // A log that exists but cannot be opened also reads as empty; no error is raised.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return vb::fromWindows1252(f.readAll());
}

QString DataLog(const QDateTime& when) {
    return vb::Format(vb::Variant::date(when.date()), QStringLiteral("dd/mmm/yyyy")) +
           QLatin1Char(' ') + when.time().toString(QStringLiteral("hh:mm:ss"));
}

void IntestazioneLog(ImportLog& log, const QString& formato, const QString& file,
                     const QDateTime& quando) {
    // The text ends in its own CR LF and write() adds another, so a blank line follows each part
    // of the heading.
    log.write(QStringLiteral("\r\n\r\nImportazione Dati (Formato ") + formato +
              QStringLiteral(")\r\n"));
    log.write(QStringLiteral("File Importazione:") + file + QStringLiteral("\r\n"));
    log.write(QStringLiteral("Data:") + DataLog(quando) + QStringLiteral("\r\n"));
}

}  // namespace ordivo::exchange
