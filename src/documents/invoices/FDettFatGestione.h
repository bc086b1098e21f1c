// Tab "Gestione Documento" of the invoice: the document's checks, the e-invoice button and the
// orders the invoice's rows came from.
#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QTreeWidget;
class QPushButton;

namespace ordivo::documents {

class FDettFatGestione : public QWidget {
    Q_OBJECT
public:
    explicit FDettFatGestione(QWidget* parent = nullptr);

    QCheckBox* ChkDatNum;
    QPushButton* btFattEl;
    QGroupBox* Panfatt;              // "Ordini collegati"
    QTreeWidget* LstDoc;             // number, date, firm and the order's key (hidden)
    QPushButton* PulsDocCollegato;   // "Visualizza"
};

}  // namespace ordivo::documents
