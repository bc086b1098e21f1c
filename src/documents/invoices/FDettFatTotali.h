// The invoice's bottom bar: the totals, the commission totals switch, the net goods and the
// close button.
#pragma once

#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::documents {

class FDettFatTotali : public QWidget {
    Q_OBJECT
public:
    explicit FDettFatTotali(QWidget* parent = nullptr);

    QCheckBox* ChkProv;
    QLabel* Label16_4;  // "Provv.agenzia:"
    QLabel* Label16_5;  // "Provv.sub-ag.:"
    QLineEdit* TxtPAgz;
    QLineEdit* TxtPAge;
    QLabel* LMediaA;
    QLabel* LMediaS;
    QLineEdit* TxtNettoMerce;
    QLineEdit *TxtTotNetto, *TxtTotIva, *TxtTotSpese, *TxtSconti, *TxtImpfabb, *TxtRitAcc,
        *TxtTotLordo, *TxtPeso;
    QPushButton* PulsImponibile;  // ">>" over the total, shown for a while after a mouse move
    QTimer* TmPulsImp;
    QPushButton* PulsOk;
};

}  // namespace ordivo::documents
