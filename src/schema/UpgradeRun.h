// What one run of the upgrade hands to its steps: the error mode, the main archive's handle
// for the steps that keep their connection in it, and the record of what failed.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace ordivo::db { class Database; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::schema {

class UpgradeRun {
public:
    UpgradeRun(db::Database& dbPrincipale, ui::Prompter& prompter);

    // Default mode: an error ends the run and reaches the caller. Ignore-errors mode: a
    // failing statement is skipped and the run goes on.
    bool ignoringErrors() const { return m_ignoreErrors; }
    void setIgnoreErrors(bool ignore) { m_ignoreErrors = ignore; }

    // Runs one statement of the current step under the current mode. A statement skipped in
    // the ignore-errors mode marks the step as failed.
    void statement(const std::function<void()>& action);
    // The same for a statement whose failure is expected and harmless: not marked.
    void tolerated(const std::function<void()>& action);

    db::Database& dbPrincipale() { return m_db; }
    ui::Prompter& prompter() { return m_prompter; }

    // The version reached so far; held below the first step that failed in the ignore-errors
    // mode, so the next start runs that step again.
    const QString& runningVersion() const { return m_running; }
    void start(const QString& storedVersion);
    void beginStep();
    // Closes the current step: raises the running version when the step ran clean and no
    // earlier step failed.
    void endStep(const QString& version, bool raise);
    const QStringList& failedSteps() const { return m_failed; }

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
    QString m_running;
    QStringList m_failed;
};

}  // namespace ordivo::schema
