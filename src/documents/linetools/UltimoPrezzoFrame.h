// The "Utilizza ultimo prezzo" frame: the date after which the last price used may be taken.
#pragma once

#include "platform/ui/Forward.h"

#include <QGroupBox>

namespace ordivo::documents {

class UltimoPrezzoFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit UltimoPrezzoFrame(QWidget* parent = nullptr);

    QLineEdit* DataUltFat;
    QPushButton* OkUltFat;
};

}  // namespace ordivo::documents
