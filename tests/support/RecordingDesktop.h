// The desktop's mail program for a test: it records every message it is given, and can fail
// the way an unreachable program does or let the test act while the first message is open.
#pragma once

#include "platform/mail/Desktop.h"

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ordivo::test {

class RecordingDesktop : public mail::Desktop {
public:
    bool openUrl(const QUrl& url) override {
        opened.push_back(url);
        return true;
    }
    bool composeMail(const mail::MailMessage& m) override {
        if (unreachable) throw std::runtime_error("programma di posta non raggiungibile");
        composed.push_back(m);
        if (duringFirst) std::exchange(duringFirst, {})();
        return true;
    }

    std::vector<QUrl> opened;
    std::vector<mail::MailMessage> composed;
    bool unreachable = false;
    std::function<void()> duringFirst;  // runs once, inside the first message
};

}  // namespace ordivo::test
