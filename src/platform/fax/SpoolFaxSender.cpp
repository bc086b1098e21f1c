// Spool jobs: names unique per program and moment, the document first, the job file last.
#include "SpoolFaxSender.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ordivo::fax {

SpoolFaxSender::SpoolFaxSender(QString folder) : m_folder(std::move(folder)) {}

FaxResult SpoolFaxSender::send(const FaxJob& job)
{
    if (!isDialableNumber(job.number))
        return {false, "Numero fax non valido: " + job.number};
    const QFileInfo document(job.document);
    if (!document.isFile())
        return {false, "Documento da inviare non trovato: " + job.document};
    const QDir dir(m_folder);
    if (!dir.exists())
        return {false, "Cartella dei fax non trovata: " + m_folder};

    const QString id = QDateTime::currentDateTimeUtc().toString("yyyyMMdd-hhmmss-zzz") + "-" +
                       QString::number(QCoreApplication::applicationPid()) + "-" +
                       QString::number(++m_sequence);
    const QString suffix = document.suffix().isEmpty() ? QString() : "." + document.suffix();
    const QString copy = dir.filePath(id + suffix);
    if (!QFile::copy(job.document, copy))
        return {false, "Documento non copiato nella cartella dei fax: " + copy};

    // One value per line: a line break in a value would forge another key.
    auto line = [](const char* key, QString value) {
        value.replace(QChar('\r'), QChar(' ')).replace(QChar('\n'), QChar(' '));
        return (QString(key) + "=" + value + "\n").toUtf8();
    };
    QSaveFile file(dir.filePath(id + ".job"));
    const QByteArray bytes = line("Numero", job.number.trimmed()) +
                             line("Destinatario", job.recipient) +
                             line("Documento", QFileInfo(copy).fileName());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        QFile::remove(copy);
        return {false, "Lavoro fax non scritto nella cartella: " + m_folder};
    }
    return {true, "Fax per il numero " + job.number.trimmed() + " messo in coda."};
}

}  // namespace ordivo::fax
