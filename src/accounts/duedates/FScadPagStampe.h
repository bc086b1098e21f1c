// The print panel of the due-date window and the reprint of a cheque dispatch list; the window
// hands in what the prints read of its list and selections.
#pragma once

#include "accounts/collections/DistintaAssegniStampa.h"
#include "accounts/duedates/FScadPagLogicStampe.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace ordivo::accounts {

// What the prints read of the due-date window, as it stands when a print starts.
struct FScadPagStampeHost {
    std::function<bool()> listaVuota;
    std::function<QString()> corpoLista;                 // FROM ... WHERE of the list
    std::function<SelezioniSituazione()> selezioni;      // firm, client, agent, agency
    std::function<QString()> periodoScadenza;            // description, empty when not ticked
    std::function<QString()> valuta;                     // the currency box's text
    std::function<QString(bool ordini)> condizione;      // the selection condition
    std::function<QString()> codiceCliente;              // for the preview's recipients
    std::function<QString()> codiceDitta;
    std::function<bool()> dittaSpuntata;
    std::function<void(int)> avanzamento;                // -1 hides the bar
};

class FScadPagStampe : public QWidget {
    Q_OBJECT
public:
    FScadPagStampe(db::Database& db, FScadPagStampeHost host, QWidget* parent = nullptr);

    // "Stampe": shows the panel.
    void Mostra();
    // The firm tick or ChkPg changed: Check3 is shown while both are set.
    void AggiornaUnificata();

private:
    void Anteprima();
    void StampaSituazione();
    void StampaEsposizioneEconomica();

    db::Database& m_db;
    FScadPagStampeHost m_host;
    QRadioButton* m_situazione = nullptr;  // OptTipoSt(0)
    QRadioButton* m_esposizione = nullptr;
    QCheckBox* m_chkPg = nullptr;
    QCheckBox* m_check3 = nullptr;
};

}  // namespace ordivo::accounts
