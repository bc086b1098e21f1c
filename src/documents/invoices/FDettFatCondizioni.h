// Tab "Condizioni Economiche & Provvigioni" of the invoice: conditions, bank, payment, expenses,
// withholding and the commission settings.
#pragma once

#include "platform/ui/Forward.h"

#include <QWidget>

#include <array>

namespace ordivo::documents {

class FDettFatCondizioni : public QWidget {
    Q_OBJECT
public:
    explicit FDettFatCondizioni(QWidget* parent = nullptr);

    QComboBox* CmbCondEc;
    std::array<QLineEdit*, 6> TxtScontoG{};  // only 0 (goods discount) and 5 (financial)
    std::array<QLineEdit*, 8> TxtBanca{};
    QComboBox* DbCmbModPag;
    QComboBox* CmbCalc;
    std::array<QLineEdit*, 7> TxtProvv{};
    std::array<QLineEdit*, 4> txtSpese{};    // only 0 packing, 1 transport and 3 other
    QLabel* TraspPerc;                        // the engine's transport amount
    QPushButton* RunRicalc0;                  // "Aggiorna"
    std::array<QLineEdit*, 3> RitAcc{};      // only 2, the withholding rate
    QLineEdit* IVAB;
    QCheckBox* ChkProvvSuRicavo;
    QCheckBox* ChkProvvSubSuRicavo;
    std::array<QLabel*, 12> LValuta{};       // the currency beside the amounts, where there is one
};

}  // namespace ordivo::documents
