// The order window's header: parties, kind, number and dates, delivery and references.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ordivo::documents {

class FDettOrdTestata : public QWidget {
    Q_OBJECT
public:
    explicit FDettOrdTestata(QWidget* parent = nullptr);

    QComboBox* DbCmbCli;
    QComboBox* CmbTipoDoc;
    QComboBox* DbCmbDit;
    QLabel* LMultiDitta;
    QComboBox* DbCmbVal;
    QCheckBox* ChkMultiDitta;
    QComboBox* DbCmbAgenzia;
    QComboBox* DbCmbAge;
    QLineEdit* TxtNum;
    QLineEdit* TxtDataVis;
    QDateEdit* TxtData;
    QLineEdit* TRifAge;
    QLineEdit* TxtCodCliDit;
    QLineEdit* TxtNRifCli;
    QLineEdit* TxtDatConsVis;
    QDateEdit* TxtDatCons;
    QLineEdit* TxtNGCons;
    QLineEdit* descons;
    QLineEdit* TxtQelFunzInc;
    QLabel* LLibera;
    QLineEdit* TxtCmpLibero;
    QCheckBox* ChkDest;
    QComboBox* DbCmbDest;
    QComboBox* DbCmbList;
    QComboBox* DbCmbStag;
    QCheckBox* ChkSpedito;
    QLabel* LDataSpediz;
    QLabel* NoIva;
    QLabel* LInd;   // the delivery address: the destination's, else the client's
    QLabel* LLoc;
    QLabel* LPr;
    QPushButton* PulsRelDitte;
    QCheckBox* ChkMod;
    QPushButton* PulsAnnulla;
};

}  // namespace ordivo::documents
