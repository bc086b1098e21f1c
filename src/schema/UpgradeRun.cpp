// The error modes of the upgrade and the version it may claim to have reached.
#include "schema/UpgradeRun.h"

#include "schema/UpgradeFailed.h"

#include "platform/vb/Error.h"

namespace ordivo::schema {

// Runs the statements of an upgrade block by block and tracks the version reached. The order is
// start once, then beginStep, the statements and endStep for each block; what was skipped in
// between decides whether the version rises. Only start empties m_failed, so one recorded failure
// holds the version for the rest of the run.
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
    // Only ordivo::Error is skipped; another exception, such as std::bad_alloc, still ends the
    // run.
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
    m_skipped.clear();
}

void UpgradeRun::endStep(const QString& version, bool raise, const QString& failedCall)
{
    // A failed statement outranks the skipped ones, and both outrank raise. Version 5 with
    // failedCall "indexes" is recorded as "5 (indexes)", without it as "5".
    if (m_stepFailed)
        m_failed << (failedCall.isEmpty() ? version : version + QStringLiteral(" (") + failedCall
                                                             + QLatin1Char(')'));
    else if (!m_skipped.isEmpty())
        m_failed << version + QStringLiteral(" (") + m_skipped.join(QStringLiteral("; "))
                + QLatin1Char(')');
    else if (raise && m_failed.isEmpty())
        m_running = version;
}

// The base is built before the members, so the message must use the parameters, not m_block or
// m_kept.
UpgradeFailed::UpgradeFailed(const QString& block, const QString& step,
                             const ordivo::Error& cause, const QString& keptVersion)
    : ordivo::Error(cause.number(),
          (QStringLiteral("Aggiornamento degli archivi interrotto alla versione [%1]")
                  .arg(block)
              + (step.isEmpty() ? QString() : QStringLiteral(", fase %1").arg(step))
              + QStringLiteral(": ") + QString::fromUtf8(cause.what()) + QLatin1Char('\r')
              + QStringLiteral("L'archivio resta alla versione [%1] e l'aggiornamento sarà "
                               "ripetuto al prossimo avvio.")
                    .arg(keptVersion))
              .toStdString()),
      m_block(block), m_step(step), m_kept(keptVersion)
{
}

}  // namespace ordivo::schema
