// The frame of the order window that shows what the client was last given for a product.
#pragma once

#include "platform/ui/Forward.h"

#include <QGroupBox>

namespace ordivo::documents {

struct UltimeCondizioni;

class FDettOrdUltOrd : public QGroupBox {
    Q_OBJECT
public:
    explicit FDettOrdUltOrd(QWidget* parent = nullptr);

    // Fills the captions and shows the frame.
    void mostra(const UltimeCondizioni& u);

    QLabel* Pallets;
    QLabel* Strati;
    QLabel* Giacenza;
    QLabel* UltPre;
    QLabel* UltQta;
    QLabel* UltData;
    QLabel* UltSco_1;
    QLabel* UltScoVal;
    QLabel* ValAC;
    QLabel* QAC;
    QLabel* ValAP;
    QLabel* QAP;
    QLabel* UltNonTrov;
    QPushButton* btEndUltOrd;  // "Chiudi"
};

}  // namespace ordivo::documents
