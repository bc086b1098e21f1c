// The order window's header: parties, kind, number and dates, delivery and references.
#pragma once

#include "documents/linetools/HeaderControls.h"
#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::documents {

class FDettOrdTestata : public QWidget, public HeaderControls {
    Q_OBJECT
public:
    explicit FDettOrdTestata(QWidget* parent = nullptr);

    QLineEdit* TxtDataVis;
    QDateEdit* TxtData;
    QLineEdit* TRifAge;
    QLineEdit* TxtNRifCli;
    QLineEdit* TxtDatConsVis;
    QDateEdit* TxtDatCons;
    QLineEdit* TxtNGCons;
    QLineEdit* descons;
    QLineEdit* TxtQelFunzInc;
    QCheckBox* ChkSpedito;
    QLabel* LDataSpediz;
};

}  // namespace ordivo::documents
