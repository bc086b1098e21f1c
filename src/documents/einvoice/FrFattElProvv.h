// The e-invoice panel of a commission invoice, embedded by the commission-invoice register.
#pragma once

#include "FrFattElProvvLogic.h"
#include "PannelloFattEl.h"
#include "platform/ui/Forward.h"

namespace ordivo::einvoice {

// Apri: the register's btFattEl on the shown invoice; generata: the register reloads its record.
class FrFattElProvv
    : public PannelloFattElDi<ContestoFattElProvv, ValoriFattElProvv, &ApriFattElProvv,
                              &GeneraFattElProvv> {
    Q_OBJECT
public:
    explicit FrFattElProvv(QWidget* parent = nullptr);

private:
    void mostra(const ValoriFattElProvv& v) override;
    ValoriFattElProvv leggi() const override;

    QComboBox* CausaleRitenuta;
};

}  // namespace ordivo::einvoice
