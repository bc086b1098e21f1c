// "Statistiche di vendita": ordered against invoiced by product for a period, by firm, client,
// line, type and season, gathered into the scratch APPO1 and printed in detail or summary.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::common { class ctlSelDate; }

namespace ordivo::statistics {

class FiltroLista;
struct SceltaRaffrprod;

class Raffrprod : public QDialog {
    Q_OBJECT
public:
    Raffrprod();
    static Raffrprod& instance();
    // Loads the selectors afresh and shows the window modally.
    static void Apri();

private:
    void CaricaSelezioni();
    void StampaRaffronto();
    SceltaRaffrprod scelta() const;
    void passo(int valore, const QString& testo);

    std::array<QCheckBox*, 5> ChkSel{};
    std::array<QCheckBox*, 5> ChkNoNulli{};
    std::array<FiltroLista*, 5> m_filtri{};
    QComboBox* m_valuta = nullptr;
    QCheckBox* ChkIntCod = nullptr;
    QComboBox* cmbRng = nullptr;
    std::array<QLineEdit*, 2> TxtIntCod{};
    QCheckBox* ChkStampa = nullptr;
    common::ctlSelDate* m_periodo = nullptr;
    QFrame* FrmSel = nullptr;
    QFrame* FrmWait = nullptr;
    QLabel* LDescrWait = nullptr;
    QProgressBar* PBarGen = nullptr;
    QProgressBar* PBarDett = nullptr;
    // The key of the last extraction of this opening.
    QString ChiaveUltimaEstrazione;
};

}  // namespace ordivo::statistics
