// The send command: one process per job, its exit code and error output taken as the answer.
#include "CommandFaxSender.h"

#include <QFileInfo>
#include <QProcess>

namespace ordivo::fax {

CommandFaxSender::CommandFaxSender(QString program, QStringList arguments, int timeoutMs)
    : m_program(std::move(program)), m_arguments(std::move(arguments)), m_timeoutMs(timeoutMs)
{
}

CommandFaxSender CommandFaxSender::fromCommandLine(const QString& commandLine)
{
    QStringList words = QProcess::splitCommand(commandLine);
    const QString program = words.isEmpty() ? QString() : words.takeFirst();
    return CommandFaxSender(program, words);
}

QStringList CommandFaxSender::argumentsFor(const FaxJob& job) const
{
    QStringList out;
    for (QString a : m_arguments) {
        // One pass per placeholder over the template only: a value is never read for another.
        QString result;
        for (qsizetype i = 0; i < a.size();) {
            if (a.mid(i, 8) == "%NUMERO%") {
                result += job.number.trimmed();
                i += 8;
            } else if (a.mid(i, 14) == "%DESTINATARIO%") {
                result += job.recipient;
                i += 14;
            } else if (a.mid(i, 6) == "%FILE%") {
                result += job.document;
                i += 6;
            } else {
                result += a[i++];
            }
        }
        out << result;
    }
    return out;
}

FaxResult CommandFaxSender::send(const FaxJob& job)
{
    if (!isDialableNumber(job.number))
        return {false, "Numero fax non valido: " + job.number};
    if (!QFileInfo(job.document).isFile())
        return {false, "Documento da inviare non trovato: " + job.document};
    if (m_program.isEmpty())
        return {false, "Comando di invio fax non impostato."};
    QProcess process;
    process.start(m_program, argumentsFor(job));
    if (!process.waitForStarted(10000))
        return {false, "Comando di invio fax non avviato: " + m_program};
    process.closeWriteChannel();
    if (!process.waitForFinished(m_timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return {false, "Il comando di invio fax non ha risposto in tempo."};
    }
    const QString output = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {false, "Invio fax non riuscito (codice " + QString::number(process.exitCode()) +
                           ")" + (output.isEmpty() ? QString() : ": " + output)};
    return {true, "Fax consegnato al servizio per il numero " + job.number.trimmed() + "."};
}

}  // namespace ordivo::fax
