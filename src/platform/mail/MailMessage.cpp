// Address lists and checks shared by every sender.
#include "MailMessage.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace ordivo::mail {

QStringList splitAddresses(const QString& text)
{
    QStringList out;
    for (const QString& part : text.split(QRegularExpression("[;,]"))) {
        const QString address = part.trimmed();
        if (!address.isEmpty())
            out << address;
    }
    return out;
}

bool isValidAddress(const QString& address)
{
    // Local part and domain of printable characters with no structure of their own in a
    // header, a URL query or an SMTP command; the domain needs a dot between two labels.
    static const QRegularExpression re(
        R"(^[A-Za-z0-9_][A-Za-z0-9.!#$%'*+/=^_`{|}~-]*@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)"
        R"((?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+$)");
    return address.size() <= 254 && re.match(address).hasMatch();
}

QString firstInvalidAddress(const QStringList& addresses)
{
    for (const QString& a : addresses)
        if (!isValidAddress(a))
            return a.isEmpty() ? QStringLiteral("\"\"") : a;
    return {};
}

QString attachmentName(const MailAttachment& attachment)
{
    return attachment.displayName.isEmpty() ? QFileInfo(attachment.path).fileName()
                                            : attachment.displayName;
}

}  // namespace ordivo::mail
