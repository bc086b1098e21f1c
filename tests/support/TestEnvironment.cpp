// Pins what tests must not take from the machine.
#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace ordivo::test {

void pinTestEnvironment(bool gui) {
    qputenv("TZ", "Europe/Rome");
    tzset();
    qputenv("LC_ALL", "C.UTF-8");
    if (!gui)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Twips become pixels at the screen's logical resolution: keep it at 96 dpi.
    qunsetenv("QT_FONT_DPI");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

}  // namespace ordivo::test
