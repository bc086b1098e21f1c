// A mail with attachments sent in one call, for runs that send many: connect once, send each,
// close. It stands over the program's mail layer and sends through its SMTP settings.
#pragma once

#include "platform/mail/MailMessage.h"
#include "platform/mail/SmtpSettings.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ordivo::mail { class Mailer; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::sending {

class clsOutLookWrapper {
public:
    // smtp gives the server settings; by default those of ordivo.ini.
    explicit clsOutLookWrapper(std::function<mail::SmtpSettings()> smtp = {});
    ~clsOutLookWrapper();
    clsOutLookWrapper(const clsOutLookWrapper&) = delete;
    clsOutLookWrapper& operator=(const clsOutLookWrapper&) = delete;

    void Chiudi();
    // False when no SMTP server is set; with pNotifica the user is told.
    bool Inizializza(bool pNotifica, ui::Prompter& prompter);
    // One mail, sent at once. PathAtt and NmFile are lists joined by "||", one name per path
    // (an empty entry allowed). False when not initialised, when the lists do not pair up,
    // when a file is missing or the server refuses: then nothing leaves.
    bool Invia(const QString& pDest, const QString& pOggetto, const QString& pBody,
               QString PathAtt, QString NmFile);
    // The server's answer to the last Invia that failed.
    const QString& ultimoErrore() const { return m_ultimoErrore; }

    // The attachments the two lists name; nothing when the names run out before the paths.
    static std::optional<std::vector<mail::MailAttachment>> Allegati(QString PathAtt,
                                                                   QString NmFile);

private:
    std::function<mail::SmtpSettings()> m_smtp;
    std::unique_ptr<mail::Mailer> m_AppOutlook;
    QString m_ultimoErrore;
};

}  // namespace ordivo::sending
