// Number check, the words of a job's options and the configured sender.
#include "FaxSender.h"

#include "platform/fax/CommandFaxSender.h"
#include "platform/fax/SpoolFaxSender.h"
#include "platform/settings/InstallationSettings.h"

#include <QRegularExpression>

namespace ordivo::fax {

// Checks fax numbers, puts a job's options into words and picks the sender from the settings. Both
// senders call isDialableNumber before anything else, then use the word functions, so a command
// and a job file carry the same text. "+39 02/1234" passes; "-12" and "(5)" do not.
bool isDialableNumber(const QString& number)
{
    static const QRegularExpression allowed(R"(^[0-9+() /.,-]+$)");
    const QString n = number.trimmed();
    if (n.isEmpty() || n.startsWith('-') || !allowed.match(n).hasMatch())
        return false;
    return n.count(QRegularExpression("[0-9]")) >= 2;
}

QString scheduleWord(FaxSchedule schedule)
{
    // Now and any value outside the enumeration leave the switch and get "adesso".
    switch (schedule) {
    case FaxSchedule::SpecificTime: return QStringLiteral("orario");
    case FaxSchedule::DiscountPeriod: return QStringLiteral("ridotta");
    case FaxSchedule::Now: break;
    }
    return QStringLiteral("adesso");
}

QString priorityWord(FaxPriority priority)
{
    switch (priority) {
    case FaxPriority::Low: return QStringLiteral("bassa");
    case FaxPriority::High: return QStringLiteral("alta");
    case FaxPriority::Normal: break;
    }
    return QStringLiteral("normale");
}

QString scheduleMoment(const FaxJob& job)
{
    // A specific time without a valid date and time yields "now".
    if (job.schedule == FaxSchedule::SpecificTime && job.scheduleTime.isValid())
        return job.scheduleTime.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    return QStringLiteral("now");
}

std::unique_ptr<FaxSender> faxSenderFromSettings()
{
    // The command wins when both settings are filled; a value of blanks counts as not set.
    const QString command = settings::LeggiParametro("Fax", "Comando", "").trimmed();
    if (!command.isEmpty())
        return std::make_unique<CommandFaxSender>(CommandFaxSender::fromCommandLine(command));
    const QString spool = settings::LeggiParametro("Fax", "CartellaSpool", "").trimmed();
    if (!spool.isEmpty())
        return std::make_unique<SpoolFaxSender>(spool);
    return nullptr;
}

QString faxQueueViewer()
{
    const QString viewer = settings::LeggiParametro("Fax", "Coda", "").trimmed();
    if (!viewer.isEmpty())
        return viewer;
    // With a command configured the spool folder is not the one in use, so it is not offered as
    // the queue.
    if (!settings::LeggiParametro("Fax", "Comando", "").trimmed().isEmpty())
        return {};
    return settings::LeggiParametro("Fax", "CartellaSpool", "").trimmed();
}

}  // namespace ordivo::fax
