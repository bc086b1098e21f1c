// Number check and the configured sender.
#include "FaxSender.h"

#include "platform/fax/CommandFaxSender.h"
#include "platform/fax/SpoolFaxSender.h"
#include "platform/settings/InstallationSettings.h"

#include <QRegularExpression>

namespace ordivo::fax {

bool isDialableNumber(const QString& number)
{
    static const QRegularExpression allowed(R"(^[0-9+() /.,-]+$)");
    const QString n = number.trimmed();
    if (n.isEmpty() || n.startsWith('-') || !allowed.match(n).hasMatch())
        return false;
    return n.count(QRegularExpression("[0-9]")) >= 2;
}

std::unique_ptr<FaxSender> faxSenderFromSettings()
{
    const QString command = settings::LeggiParametro("Fax", "Comando", "").trimmed();
    if (!command.isEmpty())
        return std::make_unique<CommandFaxSender>(CommandFaxSender::fromCommandLine(command));
    const QString spool = settings::LeggiParametro("Fax", "CartellaSpool", "").trimmed();
    if (!spool.isEmpty())
        return std::make_unique<SpoolFaxSender>(spool);
    return nullptr;
}

}  // namespace ordivo::fax
