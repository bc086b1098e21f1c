// Spool jobs: names unique per program and moment, the document first, the job file last.
#include "SpoolFaxSender.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ordivo::fax {

// Queues a fax by placing files in an existing folder: the document copy, the cover page if there
// is one, then the job file that names them. All share one id, and a failure after the first copy
// removes what was already placed. The success message means queued, not transmitted.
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

    // UTC time to the millisecond, process id and a counter: two jobs sent through this object in
    // the same millisecond still differ in the last part.
    const QString id = QDateTime::currentDateTimeUtc().toString("yyyyMMdd-hhmmss-zzz") + "-" +
                       QString::number(QCoreApplication::applicationPid()) + "-" +
                       QString::number(++m_sequence);
    const QString suffix = document.suffix().isEmpty() ? QString() : "." + document.suffix();
    const QString copy = dir.filePath(id + suffix);
    // QFile::copy never overwrites, so a name already taken ends in this refusal and the existing
    // file stays intact.
    if (!QFile::copy(job.document, copy))
        return {false, "Documento non copiato nella cartella dei fax: " + copy};

    // One value per line: a line break in a value would forge another key.
    auto line = [](const char* key, QString value) {
        // The pair goes first so that it becomes one blank, not two. A recipient "Rossi\r\nIDST=9"
        // is written as "Rossi IDST=9" on its own line.
        value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        value.replace(QChar('\r'), QChar(' ')).replace(QChar('\n'), QChar(' '));
        return (QString(key) + "=" + value + "\n").toUtf8();
    };
    QString cover;
    if (!job.coverPage.isEmpty()) {
        const QFileInfo coverFile(job.coverPage);
        cover = id + "-frontespizio" + (coverFile.suffix().isEmpty() ? "" : "." + coverFile.suffix());
        if (!coverFile.isFile() || !QFile::copy(job.coverPage, dir.filePath(cover))) {
            // The document copy is already in the folder and no job file will name it, so it is
            // taken back.
            QFile::remove(copy);
            return {false, "Frontespizio non trovato: " + job.coverPage};
        }
    }
    // The file name alone is written, without its folder: the copy lies beside the job file.
    QByteArray bytes = line("Numero", job.number.trimmed()) + line("Destinatario", job.recipient) +
                       line("Documento", QFileInfo(copy).fileName());
    if (job.sender)
        bytes += line("MittenteNome", job.sender->name) +
                 line("MittenteIndirizzo", job.sender->address) +
                 line("MittenteTelefono", job.sender->phone) +
                 line("MittenteFax", job.sender->fax) + line("MittenteEmail", job.sender->email) +
                 line("IDST", job.sender->stationId);
    else
        bytes += line("Mittente", "predefinito");
    bytes += line("Pianificazione", scheduleWord(job.schedule)) +
             line("Orario", scheduleMoment(job)) + line("Frontespizio", cover) +
             line("Priorita", priorityWord(job.priority));
    // QSaveFile writes to a temporary file and gives it the final name in commit, so a reader of
    // the folder never meets a half-written .job. A failed open, a short write or a failed commit
    // all lead to the same clean-up.
    QSaveFile file(dir.filePath(id + ".job"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        QFile::remove(copy);
        if (!cover.isEmpty())
            QFile::remove(dir.filePath(cover));
        return {false, "Lavoro fax non scritto nella cartella: " + m_folder};
    }
    return {true, "Fax per il numero " + job.number.trimmed() + " messo in coda."};
}

}  // namespace ordivo::fax
