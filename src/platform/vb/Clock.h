// The time of day as Date, Now and Timer see it; tests pin it.
#pragma once

#include <QDateTime>

#include <optional>

namespace ordivo::vb {

class Clock {
public:
    static Clock& instance();

    // Local wall-clock time, or the pinned moment.
    QDateTime now() const;

    void setNowForTests(const QDateTime& moment);
    void clearForTests();

private:
    std::optional<QDateTime> m_pinned;
};

// Today as the clock gives it.
inline QDate today() { return Clock::instance().now().date(); }

// Pins the clock for a scope and releases it after.
class PinnedClock {
public:
    explicit PinnedClock(const QDateTime& moment) { Clock::instance().setNowForTests(moment); }
    ~PinnedClock() { Clock::instance().clearForTests(); }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;
};

}  // namespace ordivo::vb
