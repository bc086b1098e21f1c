// Tab "Condizioni Economiche & Provvigioni" of the invoice: conditions, bank, payment, expenses,
// withholding and the commission settings.
#pragma once

#include "documents/linetools/ConditionBoxes.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <array>

namespace ordivo::documents {

// Of the discount boxes only 0 (goods discount) and 5 (financial), of the expenses only 0
// packing, 1 transport and 3 other.
class FDettFatCondizioni : public QWidget, public ConditionBoxes {
    Q_OBJECT
public:
    explicit FDettFatCondizioni(QWidget* parent = nullptr);

    QLabel* TraspPerc;                        // the engine's transport amount
    QPushButton* RunRicalc0;                  // "Aggiorna"
    std::array<QLineEdit*, 3> RitAcc{};      // only 2, the withholding rate
    std::array<QLabel*, 12> LValuta{};       // the currency beside the amounts, where there is one
};

}  // namespace ordivo::documents
