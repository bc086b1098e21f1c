// Tab "Condizioni Economiche & Provvigioni": discounts, bank, payment, expenses, commissions.
#pragma once

#include "platform/ui/Forward.h"

#include <QWidget>

#include <array>

namespace ordivo::documents {

class FDettOrdCondizioni : public QWidget {
    Q_OBJECT
public:
    explicit FDettOrdCondizioni(QWidget* parent = nullptr);

    QComboBox* CmbCondEc;
    std::array<QLineEdit*, 6> TxtScontoG{};  // 0 header discounts, 5 financial discount
    std::array<QLineEdit*, 8> TxtBanca{};
    QComboBox* DbCmbModPag;
    QPushButton* btNoteRelCliDit;
    QGroupBox* FrNoteRelCliDit;       // "Note relazione cliente / ditta"
    QPlainTextEdit* NoteCliDit;
    QPushButton* btChiudiNoteRelCliDit;
    QLineEdit* Text2;                 // the client's SDI code
    QPushButton* RunRicalc_1;         // "Aggiorna"
    QComboBox* CmbCalc;
    std::array<QLineEdit*, 7> TxtProvv{};
    std::array<QLineEdit*, 4> txtSpese{};
    QCheckBox* ChkProvvSuRicavo;
    QCheckBox* ChkProvvSubSuRicavo;
    QLineEdit* IVAB;
    std::array<QLabel*, 9> LValuta{};  // the currency beside the amounts: bonuses, commissions, expenses
};

}  // namespace ordivo::documents
