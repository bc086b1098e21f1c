// The real desktop hand-over and the switch tests use to replace it.
#include "Desktop.h"

#include <QDesktopServices>
#include <QProcess>

namespace ordivo::mail {

namespace {
Desktop* g_installed = nullptr;
}

Desktop& Desktop::current()
{
    static SystemDesktop system;
    return g_installed ? *g_installed : system;
}

Desktop* Desktop::install(Desktop* desktop)
{
    Desktop* previous = g_installed;
    g_installed = desktop;
    return previous;
}

bool SystemDesktop::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

QStringList SystemDesktop::xdgEmailArguments(const MailMessage& message)
{
    QStringList args{"--utf8"};
    for (const QString& a : message.cc)
        args << "--cc" << a;
    for (const QString& a : message.bcc)
        args << "--bcc" << a;
    args << "--subject" << message.subject;
    args << "--body" << message.textBody;
    for (const MailAttachment& a : message.attachments)
        args << "--attach" << a.path;
    return args + message.to;
}

bool SystemDesktop::composeMail(const MailMessage& message)
{
    // An address is an argument of its own: checked, it can never be taken for an option.
    if (message.to.isEmpty() || !firstInvalidAddress(message.allRecipients()).isEmpty())
        return false;
    return QProcess::startDetached("xdg-email", xdgEmailArguments(message));
}

}  // namespace ordivo::mail
