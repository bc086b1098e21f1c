// Tab "Condizioni Economiche & Provvigioni": discounts, bank, payment, expenses, commissions.
#pragma once

#include "documents/linetools/ConditionBoxes.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <array>

namespace ordivo::documents {

class FDettOrdCondizioni : public QWidget, public ConditionBoxes {
    Q_OBJECT
public:
    explicit FDettOrdCondizioni(QWidget* parent = nullptr);

    QPushButton* btNoteRelCliDit;
    QGroupBox* FrNoteRelCliDit;       // "Note relazione cliente / ditta"
    QPlainTextEdit* NoteCliDit;
    QPushButton* btChiudiNoteRelCliDit;
    QLineEdit* Text2;                 // the client's SDI code
    QPushButton* RunRicalc_1;         // "Aggiorna"
    std::array<QLabel*, 9> LValuta{};  // the currency beside the amounts: bonuses, commissions, expenses
};

}  // namespace ordivo::documents
