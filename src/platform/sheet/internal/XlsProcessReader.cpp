// The program parses the file once and stays for the sheets asked of it, as its library takes
// far longer to parse a file than to hand over its cells; it is started anew only to leave a
// sheet before its end. Rows are taken as they come, so nothing holds a whole sheet here.
#include "platform/sheet/internal/XlsProcessReader.h"

#include "platform/sheet/XlsReaderProgram.h"
#include "platform/sheet/internal/Damage.h"
#include "platform/sheet/internal/XlsPipe.h"
#include "platform/process/ProgramWait.h"
#include "platform/vb/Error.h"

#include <QFileInfo>

namespace ordivo::sheet::internal {

namespace {

// Longest the program may stay silent: the library reads the whole file before the first row.
constexpr int kSilenceMs = 120000;

}  // namespace

XlsProcessReader::XlsProcessReader(const QString& path, const WorkbookLimits& limits,
                                   std::function<bool()> keepGoing)
    : m_path(path), m_limits(limits), m_keepGoing(std::move(keepGoing))
{
    // the library reads the whole file into memory
    if (QFileInfo(path).size() > limits.maxFileSize)
        raiseDamaged(path, {}, QStringLiteral("dimensione oltre il limite"));
    start();
}

XlsProcessReader::~XlsProcessReader()
{
    stop();
}

void XlsProcessReader::start()
{
    stop();
    const QString program = xlsReaderProgramPath();
    if (!QFileInfo(program).isExecutable()) raiseNotInstalled(program);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardErrorFile(QProcess::nullDevice());
    process::endWithThisProcess(m_process);
    m_process.start(program, {QString::number(m_limits.maxFileSize), m_path});
    if (!m_process.waitForStarted(kSilenceMs)) raiseNotInstalled(program);
    m_in.setDevice(&m_process);
    m_in.resetStatus();
    m_ended = false;
    XlsMessage first;
    next(first);
    if (first.kind != XlsFrame::Names) raiseStopped(QStringLiteral("risposta non valida"));
    m_names = first.names;
    m_idle = true;
}

void XlsProcessReader::stop()
{
    m_in.setDevice(nullptr);
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
    m_ended = true;
    m_idle = false;
}

void XlsProcessReader::raiseStopped(const QString& what)
{
    stop();
    raiseDamaged(m_path, m_sheet >= 0 ? sheetPlace(m_names.value(m_sheet), -1) : QString(),
                 what);
}

void XlsProcessReader::raiseNotInstalled(const QString& program) const
{
    throw ordivo::Error(
        err::ReaderNotInstalled,
        QStringLiteral("Il lettore dei file .xls %1 non è installato o non si avvia: "
                       "l'installazione del programma è incompleta, il file %2 non è stato "
                       "letto.")
            .arg(program, m_path)
            .toStdString());
}

void XlsProcessReader::next(XlsMessage& message)
{
    while (!readFrame(m_in, message)) {
        if (m_in.status() != QDataStream::Ok) raiseStopped(QStringLiteral("risposta non valida"));
        // Once the program has ended, all it wrote is here: a frame still short is the end.
        if (m_process.state() == QProcess::NotRunning)
            raiseStopped(m_process.exitStatus() == QProcess::CrashExit
                             ? QStringLiteral("il lettore dei file .xls si è interrotto su di esso")
                             : QStringLiteral("lettura incompleta"));
        const process::Waited waited =
            process::waitOnProgram(m_process, true, kSilenceMs, m_keepGoing);
        if (waited == process::Waited::Stopped) {
            stop();
            throw ordivo::Error(err::Cancelled,
                                QStringLiteral("Lettura del file %1 interrotta.")
                                    .arg(m_path)
                                    .toStdString());
        }
        if (waited == process::Waited::TimedOut && m_process.state() != QProcess::NotRunning)
            raiseStopped(QStringLiteral("il lettore dei file .xls non risponde"));
    }
    if (message.kind == XlsFrame::Refused) {
        stop();
        throw ordivo::Error(message.number, message.text.toStdString());
    }
}

void XlsProcessReader::openSheet(int index)
{
    Q_ASSERT(index >= 0 && index < m_names.size());
    m_sheet = index;
    if (!m_idle || m_process.state() != QProcess::Running) start();
    m_process.write(QByteArray::number(index) + '\n');
    m_process.waitForBytesWritten(kSilenceMs);  // a program that has stopped shows in next()
    m_idle = false;
    m_ended = false;
}

bool XlsProcessReader::nextRow(SheetRow& row)
{
    Q_ASSERT(m_sheet >= 0);
    if (m_ended) return false;
    XlsMessage message;
    next(message);
    if (message.kind == XlsFrame::End) {
        m_ended = true;
        m_idle = true;
        return false;
    }
    if (message.kind != XlsFrame::Row) raiseStopped(QStringLiteral("risposta non valida"));
    row = std::move(message.row);
    return true;
}

}  // namespace ordivo::sheet::internal
