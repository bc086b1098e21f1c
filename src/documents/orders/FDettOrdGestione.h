// Tab "Gestione Documento": the operations on the document and its linked documents.
#pragma once

#include <QWidget>

#include <array>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace ordivo::documents {

class FDettOrdGestione : public QWidget {
    Q_OBJECT
public:
    explicit FDettOrdGestione(QWidget* parent = nullptr);

    std::array<QRadioButton*, 2> OptOperazioni{};
    QLabel* LDescrOff;
    QTreeWidget* LstDoc;     // invoices made from the order: number, date, firm, hidden key
    QPushButton* PulsDocCollegato;  // "Visualizza" the invoice chosen
    QGroupBox* Panfatt;      // "Nuova Fattura"
    QLineEdit* FattNum;
    QDateEdit* FatDate;
    QRadioButton* All;       // every open row
    QRadioButton* Onlyc;     // rows and quantities picked by the user
    QPushButton* OkFatt;     // "Crea": the invoice made from the order
    QListWidget* LvwOffOrd;  // the offer an order came from, or the orders of an offer
    QGroupBox* FrmConvOff;   // offer to order
};

}  // namespace ordivo::documents
