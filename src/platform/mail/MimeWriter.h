// An e-mail written as an Internet message (RFC 5322 with MIME): what goes to the SMTP server
// and what a draft file holds.
#pragma once

#include "platform/mail/MailMessage.h"

#include <QByteArray>
#include <QDateTime>

namespace ordivo::mail {

struct MimeOptions {
    QDateTime date;            // the Date header; invalid: now
    bool includeBcc = false;   // only drafts keep Bcc; a sent message never shows it
    bool unsentDraft = false;  // adds "X-Unsent: 1" so mail programs open it for editing
    QString boundarySeed;      // fixed boundaries for tests; empty: random
};

// Throws ordivo::Error (err::AttachmentUnreadable) when an attachment cannot be read.
QByteArray writeMime(const MailMessage& message, const MimeOptions& options = {});

// A header value as RFC 2047 encoded words when it is not plain ASCII.
QByteArray encodeHeaderText(const QString& text);

}  // namespace ordivo::mail
