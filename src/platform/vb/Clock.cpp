// One clock for the program, pinned by tests so Date and Now are repeatable.
#include "platform/vb/Clock.h"

namespace ordivo::vb {

Clock& Clock::instance()
{
    static Clock clock;
    return clock;
}

QDateTime Clock::now() const { return m_pinned ? *m_pinned : QDateTime::currentDateTime(); }

void Clock::setNowForTests(const QDateTime& moment) { m_pinned = moment; }

void Clock::clearForTests() { m_pinned.reset(); }

}  // namespace ordivo::vb
