// The error modes of the upgrade and the version it may claim to have reached.
#include "schema/UpgradeRun.h"

#include "platform/vb/Error.h"

namespace ordivo::schema {

UpgradeRun::UpgradeRun(db::Database& dbPrincipale, ui::Prompter& prompter)
    : m_db(dbPrincipale), m_prompter(prompter)
{
}

bool UpgradeRun::runSkipping(const std::function<void()>& action)
{
    if (!m_ignoreErrors) {
        action();
        return true;
    }
    try {
        action();
        return true;
    } catch (const ordivo::Error&) {
        return false;  // the ignore-errors mode goes on with the next statement
    }
}

void UpgradeRun::statement(const std::function<void()>& action)
{
    if (!runSkipping(action))
        m_stepFailed = true;
}

void UpgradeRun::tolerated(const std::function<void()>& action)
{
    runSkipping(action);
}

void UpgradeRun::start(const QString& storedVersion)
{
    m_running = storedVersion;
    m_failed.clear();
}

void UpgradeRun::beginStep()
{
    m_stepFailed = false;
}

void UpgradeRun::endStep(const QString& version, bool raise)
{
    if (m_stepFailed)
        m_failed << version;
    else if (raise && m_failed.isEmpty())
        m_running = version;
}

}  // namespace ordivo::schema
