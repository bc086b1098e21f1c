// The "Utilizza ultimo prezzo" frame: the date after which the last price used may be taken.
#pragma once

#include <QGroupBox>

class QLineEdit;
class QPushButton;

namespace ordivo::documents {

class FDettOrdUltimoPrezzo : public QGroupBox {
    Q_OBJECT
public:
    explicit FDettOrdUltimoPrezzo(QWidget* parent = nullptr);

    QLineEdit* DataUltFat;
    QPushButton* OkUltFat;
};

}  // namespace ordivo::documents
