// The invoice's e-invoice data frame: stamp duty, transport document reference and payment mode.
#pragma once

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ordivo::documents {

class FrFattEl : public QGroupBox {
    Q_OBJECT
public:
    explicit FrFattEl(QWidget* parent = nullptr);

    QCheckBox* Check1;        // "Bollo Virtuale"
    QLineEdit* ImportoBollo;
    QComboBox* CmbNatEsBollo;
    QCheckBox* Check4;        // "Riferimento DDT"
    QLineEdit* NumDDT;
    QLineEdit* DataDDT;
    QComboBox* Combo1;        // payment modes MP01 to MP22
    QLineEdit* Text7;         // takes the focus away from Combo1 only
};

// The payment modes of the e-invoice schema, "MP01-Contanti" and so on.
QStringList modalitaPagamentoFatturaPA();

}  // namespace ordivo::documents
