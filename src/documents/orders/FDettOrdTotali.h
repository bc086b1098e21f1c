// The totals panel under the rows.
#pragma once

#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::documents {

struct TotaliTestata;

class FDettOrdTotali : public QWidget {
    Q_OBJECT
public:
    explicit FDettOrdTotali(QWidget* parent = nullptr);
    void mostra(const TotaliTestata& totali);

    QLineEdit *TxtPAgz, *TxtPAge, *TxtSconti, *TxtImpfabb, *TxtTotSpese, *TxtTotIva,
        *TxtTotNetto, *TxtTotLordo, *TxtPeso, *TxtPezzi, *TxtNettoMerce, *TxTPPeso;
    QLabel *LMediaA, *LMediaS, *TraspPerc, *Label16_4;
    QLabel* LPPeso;  // "di cui Provv.peso:", shown with its box
    QLabel *LValuta_9, *LValuta_10, *LValuta_11;  // the currency beside net, VAT and total
};

}  // namespace ordivo::documents
