// Sends one message through an SMTP server (libcurl): authentication, TLS, every recipient.
#pragma once

#include "platform/mail/MailMessage.h"
#include "platform/mail/SmtpSettings.h"

namespace ordivo::mail {

struct SendResult {
    bool ok = false;
    QString serverReply;  // the server's last answer, or what stopped the exchange
    QString detail;       // libcurl's own words for the failure, when there was one
};

class SmtpSender {
public:
    explicit SmtpSender(SmtpSettings settings);

    // Checks the addresses, writes the message and hands it to the server. Every failure is
    // in the result with the server's answer; nothing is thrown for a refusal.
    SendResult send(const MailMessage& message) const;

private:
    SmtpSettings m_settings;
};

}  // namespace ordivo::mail
