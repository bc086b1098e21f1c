// The e-invoice panel of the invoice window ("Fattura Elettronica").
#pragma once

#include "FrFattElLogic.h"

#include <QFrame>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ordivo::einvoice {

class FrFattEl : public QFrame {
    Q_OBJECT
public:
    explicit FrFattEl(QWidget* parent = nullptr);

    // The invoice window's btFattEl: checks the invoice and shows the panel filled.
    bool Apri(const ContestoFattEl& contesto);

signals:
    // The file is written and the invoice marked: the window reloads its staged header.
    void generata();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void connectReactions();
    void onGenera();
    void onSfoglia();
    void onBollo(bool ticked);
    void mostra(const ValoriFattEl& v);
    ValoriFattEl leggi() const;

    ContestoFattEl m_ctx;
    ValoriFattEl m_valori;
    QLineEdit* NumProgr;
    QLineEdit* CodDest;
    QLineEdit* PecDitta;
    QLineEdit* txtPath;
    QPushButton* btSfoglia;
    QComboBox* Combo1;
    QButtonGroup* EsigIva;
    QComboBox* Combo3;
    QLabel* LblCausale;
    QComboBox* Combo2;
    QCheckBox* Check4;
    QLineEdit* NumDDT;
    QLineEdit* DataDDT;
    QCheckBox* Check1;
    QLineEdit* ImportoBollo;
    QComboBox* CmbNatEsBollo;
    QLineEdit* Text7;
    QPushButton* btGenera;
    QPushButton* btAnnulla;
};

}  // namespace ordivo::einvoice
