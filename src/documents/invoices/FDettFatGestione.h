// Tab "Gestione Documento" of the invoice: the document's checks and the e-invoice button.
#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace ordivo::documents {

class FDettFatGestione : public QWidget {
    Q_OBJECT
public:
    explicit FDettFatGestione(QWidget* parent = nullptr);

    QCheckBox* ChkDatNum;
    QPushButton* btFattEl;
};

}  // namespace ordivo::documents
