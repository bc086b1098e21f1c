// The e-invoice panel of a commission invoice, embedded by the commission-invoice register.
#pragma once

#include "FrFattElProvvLogic.h"

#include <QFrame>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ordivo::einvoice {

class FrFattElProvv : public QFrame {
    Q_OBJECT
public:
    explicit FrFattElProvv(QWidget* parent = nullptr);

    // The register's btFattEl: checks the shown invoice and shows the panel filled.
    bool Apri(const ContestoFattElProvv& contesto);

signals:
    // The file is written and the invoice marked: the register reloads its record.
    void generata();

private:
    void onGenera();
    void onSfoglia();
    void mostra(const ValoriFattElProvv& v);
    ValoriFattElProvv leggi() const;

    ContestoFattElProvv m_ctx;
    ValoriFattElProvv m_valori;
    QLineEdit* CodDest;
    QLineEdit* PecDitta;
    QLineEdit* NumProgr;
    QLineEdit* txtPath;
    QPushButton* btSfoglia;
    QComboBox* CausaleRitenuta;
    QButtonGroup* EsigIva;
    QPushButton* btGenera;
    QPushButton* btAnnulla;
};

}  // namespace ordivo::einvoice
