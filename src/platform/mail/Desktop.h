// The hand-over to the user's desktop: an address opened by its program (mailto:, tel:, web),
// a message composed in the mail program. Tests install a double, so nothing real starts.
#pragma once

#include "platform/mail/MailMessage.h"

#include <QUrl>

#include <memory>

namespace ordivo::mail {

class Desktop {
public:
    virtual ~Desktop() = default;

    // QDesktopServices::openUrl; false when no program took the address.
    virtual bool openUrl(const QUrl& url) = 0;
    // The mail program opens a new message with these fields for the user to send;
    // false when it could not be started.
    virtual bool composeMail(const MailMessage& message) = 0;

    // The one in use: the real desktop unless a test installed another.
    static Desktop& current();
    // Installs desktop (nullptr: back to the real one); returns the one it replaces.
    static Desktop* install(Desktop* desktop);
};

// The real desktop: QDesktopServices, and xdg-email started with arguments (never a shell
// line): --subject, --body, --cc, --bcc, --attach and the "To" addresses.
class SystemDesktop : public Desktop {
public:
    bool openUrl(const QUrl& url) override;
    bool composeMail(const MailMessage& message) override;

    // The arguments xdg-email gets for a message.
    static QStringList xdgEmailArguments(const MailMessage& message);
};

// Puts a desktop in place for a scope and the previous one back after it.
class ScopedDesktop {
public:
    explicit ScopedDesktop(Desktop& desktop) : m_previous(Desktop::install(&desktop)) {}
    ~ScopedDesktop() { Desktop::install(m_previous); }
    ScopedDesktop(const ScopedDesktop&) = delete;
    ScopedDesktop& operator=(const ScopedDesktop&) = delete;

private:
    Desktop* m_previous;
};

}  // namespace ordivo::mail
