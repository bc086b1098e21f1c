// The invoice window's header: parties, type, number and date, list, currency and addresses.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ordivo::documents {

class FDettFatTestata : public QWidget {
    Q_OBJECT
public:
    explicit FDettFatTestata(QWidget* parent = nullptr);

    QComboBox* DbCmbCli;
    QComboBox* CmbTipoDoc;
    QPushButton* btConvInFatt;
    QComboBox* DbCmbDit;
    QLabel* LMultiDitta;
    QComboBox* DbCmbVal;
    QCheckBox* ChkMultiDitta;
    QComboBox* DbCmbAgenzia;
    QComboBox* DbCmbAge;
    QLineEdit* TxtNum;
    QLineEdit* TxtData;
    QLineEdit* TxtCodCliDit;
    QLineEdit* Text1;        // the client's reference NRIFCLI
    QCheckBox* ChkDest;
    QComboBox* DbCmbDest;
    QComboBox* DbCmbList;
    QLabel* LValList;
    QComboBox* DbCmbStag;
    QLabel* NoIva;
    QLabel* LInd;
    QLabel* LLoc;
    QLabel* LPr;
    QLabel* LLibera;
    QLineEdit* TxtCmpLibero;
    QPushButton* PulsRelDitte;
    QCheckBox* ChkMod;
    QPushButton* PulsAnnulla;
};

}  // namespace ordivo::documents
