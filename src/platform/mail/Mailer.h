// The one entry for sending mail: a message is opened for the user in the mail program, saved
// as a draft, or sent through SMTP; every outcome is logged and told truthfully to the caller.
#pragma once

#include "platform/mail/MailMessage.h"
#include "platform/mail/SmtpSettings.h"

#include <QDateTime>

#include <functional>

namespace ordivo::mail {

// As the settings dialog stores ModoEmailOffice.
enum class MailMode {
    OpenForUser = 0,  // "Apri per gestione manuale"
    SaveDraft = 1,    // "Salva in bozze"
    Send = 2,         // "Salva in posta in uscita/invia"
};
// 0, 1, 2 as above; any other value opens the message for the user.
MailMode mailModeFromSetting(int value);

struct MailOutcome {
    bool ok = false;
    QString message;  // what happened, in the user's words; with the server's answer on failure
    QString draftFile;  // SaveDraft: the .eml written
};

class Mailer {
public:
    // smtp: how SMTP mail leaves; called only when a message is sent, so the password is read
    // only then. draftsFolder: where .eml drafts go. logFile: the log of what was sent.
    Mailer(std::function<SmtpSettings()> smtp, QString draftsFolder, QString logFile);
    // The program's own: settings from [Parametri], drafts in PathLocale/Bozze, the log
    // PathLocale/posta_inviata.log.
    static Mailer forProgram();

    MailOutcome deliver(const MailMessage& message, MailMode mode);

    QString draftsFolder() const { return m_draftsFolder; }
    QString logFile() const { return m_logFile; }

private:
    MailOutcome openForUser(const MailMessage& message);
    MailOutcome saveDraft(const MailMessage& message);
    MailOutcome send(const MailMessage& message);
    void log(const MailMessage& message, MailMode mode, const MailOutcome& outcome) const;

    std::function<SmtpSettings()> m_smtp;
    QString m_draftsFolder;
    QString m_logFile;
};

}  // namespace ordivo::mail
