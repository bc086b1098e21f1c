// The conditions tab's controls the order and the invoice windows both have over the same
// fields; each window makes them with its own captions and lays them out.
#pragma once

#include "platform/ui/Forward.h"

#include <array>

namespace ordivo::documents {

struct HeaderChoices;
struct HeaderControls;
struct OptionChecks;

struct ConditionBoxes {
    QComboBox* CmbCondEc = nullptr;
    std::array<QLineEdit*, 6> TxtScontoG{};  // 0 the header discount, 5 the financial one
    std::array<QLineEdit*, 8> TxtBanca{};
    QComboBox* DbCmbModPag = nullptr;
    QComboBox* CmbCalc = nullptr;
    std::array<QLineEdit*, 7> TxtProvv{};
    std::array<QLineEdit*, 4> txtSpese{};
    QLineEdit* IVAB = nullptr;
    QCheckBox* ChkProvvSuRicavo = nullptr;
    QCheckBox* ChkProvvSubSuRicavo = nullptr;
};

// The choices a save keeps, as the conditions tab, the options tab and the header show them.
void readHeaderChoices(HeaderChoices& choices, const ConditionBoxes& conditions,
                       const OptionChecks& options, const HeaderControls& header);

}  // namespace ordivo::documents
