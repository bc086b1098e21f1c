// The send command: one process per job, its exit code and error output taken as the answer.
#include "CommandFaxSender.h"

#include <QFileInfo>
#include <QProcess>

namespace ordivo::fax {

// Turns a fax job into the arguments of an external program, runs it and waits for it to end.
// fromCommandLine splits the configured line once, argumentsFor fills the placeholders anew for
// each job, and send checks the job before it starts the process. The object keeps no state
// between jobs, but send blocks its caller until the program ends or the timeout passes.
CommandFaxSender::CommandFaxSender(QString program, QStringList arguments, int timeoutMs)
    : m_program(std::move(program)), m_arguments(std::move(arguments)), m_timeoutMs(timeoutMs)
{
}

CommandFaxSender CommandFaxSender::fromCommandLine(const QString& commandLine)
{
    // Splitting comes before any job value is filled in, so a recipient with blanks stays one
    // argument. An empty line gives an empty program, which send refuses later.
    QStringList words = QProcess::splitCommand(commandLine);
    const QString program = words.isEmpty() ? QString() : words.takeFirst();
    return CommandFaxSender(program, words);
}

QStringList CommandFaxSender::argumentsFor(const FaxJob& job) const
{
    // Without a sender each sender placeholder becomes empty text. An argument left empty this way
    // is still passed, so the ones after it keep their position.
    const FaxSenderData from = job.sender.value_or(FaxSenderData{});
    // Longest names first where one begins another (%MITTENTE% and %MITTENTE_FAX%).
    const std::pair<QString, QString> values[] = {
        {"%NUMERO%", job.number.trimmed()},
        {"%DESTINATARIO%", job.recipient},
        {"%FILE%", job.document},
        {"%MITTENTE_INDIRIZZO%", QString(from.address).replace("\r\n", " ").replace(QChar(0x0d), QChar(0x20)).replace(QChar(0x0a), QChar(0x20))},
        {"%MITTENTE_TELEFONO%", from.phone},
        {"%MITTENTE_FAX%", from.fax},
        {"%MITTENTE_EMAIL%", from.email},
        {"%MITTENTE%", from.name},
        {"%IDST%", from.stationId},
        {"%PIANIFICAZIONE%", scheduleWord(job.schedule)},
        {"%ORARIO%", scheduleMoment(job)},
        {"%FRONTESPIZIO%", job.coverPage},
        {"%PRIORITA%", priorityWord(job.priority)},
    };
    QStringList out;
    for (const QString& a : m_arguments) {
        // One pass over the template only: a value is never read for another placeholder.
        QString result;
        // At each position the names are tried in table order. "-d%NUMERO%" with number " 0212 "
        // gives "-d0212"; a "%" that opens no known name is copied as it stands.
        for (qsizetype i = 0; i < a.size();) {
            bool replaced = false;
            for (const auto& [name, value] : values)
                if (a.mid(i, name.size()) == name) {
                    result += value;
                    i += name.size();
                    replaced = true;
                    break;
                }
            if (!replaced)
                result += a[i++];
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
    if (!job.coverPage.isEmpty() && !QFileInfo(job.coverPage).isFile())
        return {false, "Frontespizio non trovato: " + job.coverPage};
    if (m_program.isEmpty())
        return {false, "Comando di invio fax non impostato."};
    QProcess process;
    process.start(m_program, argumentsFor(job));
    if (!process.waitForStarted(10000))
        return {false, "Comando di invio fax non avviato: " + m_program};
    // A program that reads its standard input sees the end at once instead of waiting there until
    // the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(m_timeoutMs)) {
        // After the kill, up to five seconds are given for the process to end before the QProcess
        // object is destroyed.
        process.kill();
        process.waitForFinished(5000);
        return {false, "Il comando di invio fax non ha risposto in tempo."};
    }
    const QString output = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // The exit status is tested first because the exit code means something only after a normal
    // exit.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {false, "Invio fax non riuscito (codice " + QString::number(process.exitCode()) +
                           ")" + (output.isEmpty() ? QString() : ": " + output)};
    return {true, "Fax consegnato al servizio per il numero " + job.number.trimmed() + "."};
}

}  // namespace ordivo::fax
