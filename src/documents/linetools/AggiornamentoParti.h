// What a new document's header takes from its parties and their terms, each step run by the
// window with its own boxes.
#pragma once

namespace ordivo::documents {

class AggiornamentoParti {
public:
    virtual ~AggiornamentoParti() = default;

protected:
    // Client, firm, client-firm terms, conditions, commissions and financial discount, in turn.
    void aggiornaDaParti();

    virtual void AggiornaDatiCli() = 0;
    virtual void AggiornaDatiDitta() = 0;
    virtual void AggiornaRelCliDit() = 0;
    virtual void AggiornaCondEc() = 0;
    virtual void AggiornaProvv() = 0;
    virtual void AggiornaScFin() = 0;
};

}  // namespace ordivo::documents
