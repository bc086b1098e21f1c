// Tab "Opzioni" of the invoice: how it is calculated, its custom fields and the data printed
// on an accompanying invoice.
#pragma once

#include "documents/linetools/OptionChecks.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <array>

namespace ordivo::documents {

class ucCampiPers;

class FDettFatOpzioni : public QWidget, public OptionChecks {
    Q_OBJECT
public:
    explicit FDettFatOpzioni(QWidget* parent = nullptr);

    QCheckBox* Notrasp;
    QPushButton* RunRicalc1;  // "Aggiorna"
    QGroupBox* SSPanel;       // transport data of an accompanying invoice
    QPushButton* ButtonPlus1; // "Stampa"
    std::array<QLineEdit*, 7> Text{};  // 2 to 6: appearance, packages, carrier, start date, time
    ucCampiPers* ucCmpPers;
};

}  // namespace ordivo::documents
