// The invoice window's header: parties, type, number and date, list, currency and addresses.
#pragma once

#include "documents/linetools/HeaderControls.h"
#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::documents {

class FDettFatTestata : public QWidget, public HeaderControls {
    Q_OBJECT
public:
    explicit FDettFatTestata(QWidget* parent = nullptr);

    QPushButton* btConvInFatt;
    QLineEdit* TxtData;
    QLineEdit* Text1;        // the client's reference NRIFCLI
    QLabel* LValList;
};

}  // namespace ordivo::documents
