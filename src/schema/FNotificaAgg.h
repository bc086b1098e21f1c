// The small notice shown while the archives are being upgraded.
#pragma once

#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::schema {

class FNotificaAgg : public QWidget {
    Q_OBJECT
public:
    FNotificaAgg();

private:
    QLabel* LDescr = nullptr;
};

// True shows the notice without waiting (made when missing, painted at once); False unloads it.
void MostraNotificaAgg(bool show);
// Paints the notice again when it is shown, taking no event: the caller is inside a statement.
void repaintUpgradeNotice();

}  // namespace ordivo::schema
