/*
 * Turns a requested stop into an error or a polled answer, and lends a database its interrupt for
 * one scope.
 */
#include "platform/db/Interrupt.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"

namespace ordivo::db {

namespace {
constexpr qint64 kCallEveryMs = 40;
}

void Interrupt::check() const {
    if (requested()) throw Error(err::Cancelled, "Operazione annullata dall'utente.");
}

bool Interrupt::poll() {
    if (whileRunning && (!m_sinceCall.isValid() || m_sinceCall.elapsed() >= kCallEveryMs)) {
        m_sinceCall.start();
        whileRunning();
    }
    // Read after the callback, so a cancel clicked during it already counts in this poll.
    return requested();
}

InterruptScope::InterruptScope(Database& db, Interrupt* interrupt)
    : m_db(db), m_previous(db.interrupt()) {
    m_db.setInterrupt(interrupt);
}

InterruptScope::~InterruptScope() {
    // A database closed within the scope has nothing to restore.
    if (m_db.isOpen()) m_db.setInterrupt(m_previous);
}

}  // namespace ordivo::db
