// One e-mail as every sender of the program builds it: parties, texts and attached files.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ordivo::mail {

struct MailAttachment {
    QString path;         // the file as it is on disk
    QString displayName;  // the name the recipient sees; empty: the file's own name
};

struct MailMessage {
    QString from;      // sender address; empty: the configured one
    QString fromName;  // sender display name; may be empty
    QStringList to, cc, bcc;
    QString subject;
    QString textBody;  // plain text; always sent
    QString htmlBody;  // when not empty, sent beside the plain text as its HTML form
    std::vector<MailAttachment> attachments;

    QStringList allRecipients() const { return to + cc + bcc; }
};

// "a@x.it; b@y.it" or with commas: the addresses in order, trimmed, empty ones dropped.
QStringList splitAddresses(const QString& text);
// One plain address: something@domain.tld, no blanks, no line breaks, nothing a mail header
// or command could mistake for structure.
bool isValidAddress(const QString& address);
// The first of addresses that is not valid; empty when all are.
QString firstInvalidAddress(const QStringList& addresses);
// The display name of an attachment: its own or the file name of its path.
QString attachmentName(const MailAttachment& attachment);

}  // namespace ordivo::mail
