// Short waits in a row, so a caller's stop is heard long before the limit.
#include "platform/process/ProgramWait.h"

#include <QElapsedTimer>
#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace ordivo::process {

namespace {

constexpr int kPollMs = 100;

}  // namespace

Waited waitOnProgram(QProcess& process, bool output, int limitMs,
                     const std::function<bool()>& keepGoing)
{
    const auto waitFor = [&](int ms) {
        return output ? process.waitForReadyRead(ms) : process.waitForFinished(ms);
    };
    if (!keepGoing) return waitFor(limitMs) ? Waited::Done : Waited::TimedOut;
    // keepGoing may turn the event loop, which takes what the program wrote into the buffer
    const qint64 buffered = process.bytesAvailable();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < limitMs) {
        if (waitFor(kPollMs) || process.state() == QProcess::NotRunning) return Waited::Done;
        if (!keepGoing()) return Waited::Stopped;
        if (output && process.bytesAvailable() > buffered) return Waited::Done;
    }
    return Waited::TimedOut;
}

void endWithThisProcess(QProcess& process)
{
    const pid_t parent = getpid();
    // Runs in the child between fork and exec: only calls safe there.
    process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // the parent may have ended before the line above: the child is then another's
        if (getppid() != parent) _exit(127);
    });
}

}  // namespace ordivo::process
