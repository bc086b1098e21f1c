// What one run of the upgrade hands to its steps: the error mode, the main archive's handle
// for the steps that keep their connection in it, and the record of what failed.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::schema {

struct UpgradeHooks;

class UpgradeRun {
public:
    UpgradeRun(db::Database& dbPrincipale, ui::Prompter& prompter);

    // Default mode: an error ends the run and reaches the caller. Ignore-errors mode: a
    // failing statement is skipped, its block is rolled back whole and the run stops walking
    // the catalogue, leaving the rest to the next start.
    bool ignoringErrors() const { return m_ignoreErrors; }
    void setIgnoreErrors(bool ignore) { m_ignoreErrors = ignore; }

    // Runs one statement of the current step under the current mode. A statement skipped in
    // the ignore-errors mode marks the step as failed.
    void statement(const std::function<void()>& action);
    // The same for a statement whose failure is expected and harmless: not marked.
    void tolerated(const std::function<void()>& action);

    db::Database& dbPrincipale() { return m_db; }
    ui::Prompter& prompter() { return m_prompter; }
    // What the program set for the run; steps that need a later subsystem go through it.
    const UpgradeHooks* hooks() const { return m_hooks; }
    void setHooks(const UpgradeHooks* hooks) { m_hooks = hooks; }

    // Things a step left for the user to know, told once at the end of the run.
    void addNote(const QString& note) { m_notes << note; }
    const QStringList& notes() const { return m_notes; }

    // The version reached so far; held below the first block that failed in the ignore-errors
    // mode, so the next start runs that block again.
    const QString& runningVersion() const { return m_running; }
    void start(const QString& storedVersion);
    void beginStep();
    // Whether a statement of the current block was skipped in the ignore-errors mode.
    bool stepFailed() const { return m_stepFailed; }
    // A statement the block ran under a savepoint of its own and skipped on failure: the block
    // keeps its other changes, but its version is not reached and the run stops after it, so
    // the next start tries again.
    void skippedStatement(const QString& statement) { m_skipped << statement; }
    bool blockSkipped() const { return !m_skipped.isEmpty(); }
    // Closes the current block: raises the running version when it ran clean; a failed one is
    // recorded with the step that failed and stops the run.
    void endStep(const QString& version, bool raise, const QString& failedCall = {});
    // Blocks that failed, as "version (step)".
    const QStringList& failedSteps() const { return m_failed; }
    bool stopped() const { return !m_failed.isEmpty(); }

    // An archive that needs nothing of the run keeps its connection open throughout and has
    // nothing written to it.
    bool archiveCurrent() const { return m_archiveCurrent; }
    void setArchiveCurrent(bool current) { m_archiveCurrent = current; }

private:
    bool runSkipping(const std::function<void()>& action);

    db::Database& m_db;
    ui::Prompter& m_prompter;
    bool m_ignoreErrors = false;
    bool m_stepFailed = false;
    bool m_archiveCurrent = false;
    const UpgradeHooks* m_hooks = nullptr;
    QString m_running;
    QStringList m_failed;
    QStringList m_skipped;
    QStringList m_notes;
};

}  // namespace ordivo::schema
