// Stopping a long statement from outside it: the cancel of a progress window.
#pragma once

#include <QElapsedTimer>

#include <atomic>
#include <functional>

namespace ordivo::db {

class Database;

// Once requested, the statement running and every later one of the databases it is given to
// fail with 3059 ("Operazione annullata dall'utente."), so that the caller's transaction rolls
// back whole; commits and rollbacks still run. A file archive stops between steps of the
// engine, a server archive is sent the server's own cancel request.
class Interrupt {
public:
    // From any thread, or from whileRunning.
    void request() { m_requested = true; }
    bool requested() const { return m_requested; }
    // Throws 3059 when requested: for work that runs no statement between two checks.
    void check() const;

    // Called on the statement's own thread, every few hundredths of a second while a statement
    // runs, so that the window offering the cancel takes its click. It must not use the
    // database.
    std::function<void()> whileRunning;

    // For the engines: whileRunning when its time has come; whether the stop was requested.
    bool poll();

private:
    std::atomic<bool> m_requested{false};
    QElapsedTimer m_sinceCall;
};

// While it stands, the statements of db can be stopped through interrupt.
class InterruptScope {
public:
    InterruptScope(Database& db, Interrupt* interrupt);
    ~InterruptScope();
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

private:
    Database& m_db;
    Interrupt* m_previous;
};

}  // namespace ordivo::db
