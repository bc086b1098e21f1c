// The e-invoice panel of the invoice window ("Fattura Elettronica").
#pragma once

#include "FrFattElLogic.h"
#include "PannelloFattEl.h"
#include "platform/ui/Forward.h"

namespace ordivo::einvoice {

// Apri: the invoice window's btFattEl; generata: the window reloads its staged header.
class FrFattEl : public PannelloFattElDi<ContestoFattEl, ValoriFattEl, &ApriFattEl, &GeneraFattEl> {
    Q_OBJECT
public:
    explicit FrFattEl(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void connectReactions();
    void onBollo(bool ticked);
    void mostra(const ValoriFattEl& v) override;
    ValoriFattEl leggi() const override;

    QComboBox* Combo1;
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
};

}  // namespace ordivo::einvoice
