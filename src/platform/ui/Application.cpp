// Catches at the event edge what no handler caught, shows it and carries on with the loop.
#include "platform/ui/Application.h"

#include "platform/ui/ProgramStyle.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScreenPlacement.h"
#include "platform/ui/UnhandledError.h"

#include <QLibraryInfo>
#include <QLocale>

namespace ordivo::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Month and day names, calendars and date boxes are Italian whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    setStyle(new ProgramStyle);
    keepWindowsOnScreen(*this);
    // The standard dialogs (print, printer set-up, file and folder choosers) speak Italian too;
    // without the translations installed they stay English and the program still runs.
    if (m_qtTexts.load(QStringLiteral("qtbase_it"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTexts);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        try {
            reportUnhandledError(error, prompter());
        } catch (...) {
            // The report itself failed (no memory, say); the loop must still go on.
            qCritical("unhandled error: the error box could not be shown");
        }
        return false;
    }
}

}  // namespace ordivo::ui
