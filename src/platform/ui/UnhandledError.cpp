// The last stop of an error: shown, and the action it broke is over.
#include "platform/ui/UnhandledError.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <new>

namespace ordivo::ui {

namespace {

// Turns an exception into Italian message text and shows it through the prompter.
// runReportingError catches the run-time Error of a step and passes it to reportUnhandledError,
// which words it with unhandledErrorText; exceptions of other types go through to the caller.
QString runTimeText(const QString& number, const QString& description) {
    return QStringLiteral("Errore di run-time '%1':\r\n\r\n%2").arg(number, description);
}

}  // namespace

QString unhandledErrorText(std::exception_ptr error) {
    try {
        // Rethrowing gives the stored exception its type back; the pointer must not be null.
        // Handlers are tried in order, so bad_alloc has to stand before std::exception, its base.
        std::rethrow_exception(error);
    } catch (const Error& e) {
        return runTimeText(QString::number(e.number()), QString::fromUtf8(e.what()));
    } catch (const std::bad_alloc&) {
        return runTimeText(QStringLiteral("7"), QStringLiteral("Memoria esaurita"));
    } catch (const std::exception& e) {
        return QStringLiteral("Errore di run-time:\r\n\r\n") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Errore di run-time:\r\n\r\nErrore imprevisto");
    }
}

void reportUnhandledError(std::exception_ptr error, Prompter& prompter) {
    // Before the box, so the hourglass is not over it while it waits.
    resetWaitCursor();
    prompter.msgBox(unhandledErrorText(error), vbOKOnly | vbCritical);
}

bool runReportingError(const std::function<void()>& step, Prompter& prompter) {
    try {
        step();
        return true;
    } catch (const Error&) {
        reportUnhandledError(std::current_exception(), prompter);
        return false;
    }
}

}  // namespace ordivo::ui
