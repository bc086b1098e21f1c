// The start-up window, and later the information box.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::shell {

class Splash : public QDialog {
    Q_OBJECT
public:
    Splash();

    // Information-box mode: repeats the store check, shows the release and an OK button.
    static void Informazioni();

    // Normal start: shown behind the login with the OK button hidden.
    void mostraAvvio();

private:
    QLabel* Picture1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Ok = nullptr;
};

}  // namespace ordivo::shell
