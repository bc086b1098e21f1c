// "Raffronto provvigioni Avute / Da avere": the commissions due against those received over a
// period, on the invoices or on the due dates, printed from the scratch archive.
#pragma once

#include "accounts/commissions/FRaffrProvvLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common { class IntervData; }

namespace ordivo::accounts {

class FRaffrProvv : public QDialog {
    Q_OBJECT
public:
    explicit FRaffrProvv(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FRaffrProvv& instance();

    // Shows the window modally, from its opening state.
    void Apri();

private:
    db::Database& db();
    void carica();
    void riempiFatture(const std::optional<QString>& agenzia);
    void aggiornaStati();
    void dittaScelta(int indice);
    void StampaRaffrontoScadenze();
    void StampaRaffrontoFatturato();
    void stampa(bool scadenze);
    SceltaRaffronto scelta(bool scadenze) const;

    db::Database* m_db = nullptr;
    QList<DittaRaffronto> m_ditte;
    QList<FatturaProvvigioni> m_fatture;
    int m_ditta = 0;    // the firm last clicked, the first by name until then
    int m_fattura = 0;  // the invoice last clicked since the list was filled

    common::IntervData* m_periodo = nullptr;
    QRadioButton* m_fatturato = nullptr;
    QRadioButton* m_scadenze = nullptr;
    QCheckBox* m_checkDitta = nullptr;
    QComboBox* m_listaDitte = nullptr;
    QCheckBox* m_checkFattura = nullptr;
    QComboBox* m_listaFatture = nullptr;
    QCheckBox* m_checkDifferenza = nullptr;
};

}  // namespace ordivo::accounts
