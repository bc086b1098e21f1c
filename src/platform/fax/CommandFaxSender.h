// Fax through a send command (HylaFAX sendfax, or any program taking number and file) started
// with its arguments, never through a shell.
#pragma once

#include "platform/fax/FaxSender.h"

#include <QStringList>

namespace ordivo::fax {

class CommandFaxSender : public FaxSender {
public:
    // program and arguments; in each argument %NUMERO%, %DESTINATARIO% and %FILE% are replaced
    // by the job's values, and so are the sender's %MITTENTE%, %MITTENTE_INDIRIZZO%,
    // %MITTENTE_TELEFONO%, %MITTENTE_FAX%, %MITTENTE_EMAIL%, %IDST% (empty for the service's
    // default sender), %PIANIFICAZIONE% (scheduleWord), %ORARIO% (scheduleMoment),
    // %FRONTESPIZIO% (empty without one) and %PRIORITA% (priorityWord). The command must end
    // within timeoutMs; exit code 0 means handed over.
    CommandFaxSender(QString program, QStringList arguments, int timeoutMs = 60000);
    // A command line as the settings hold it, split into words at blanks; double quotes group
    // words. No shell ever sees it.
    static CommandFaxSender fromCommandLine(const QString& commandLine);

    FaxResult send(const FaxJob& job) override;

    // The arguments for one job.
    QStringList argumentsFor(const FaxJob& job) const;
    const QString& program() const { return m_program; }

private:
    QString m_program;
    QStringList m_arguments;
    int m_timeoutMs;
};

}  // namespace ordivo::fax
