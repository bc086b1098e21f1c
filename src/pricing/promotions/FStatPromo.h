// "Statistiche promozioni": which clients and products the promotions of chosen periods reach,
// analysed into CONFIG and printed grouped by client and firm.
#pragma once

#include "pricing/promotions/ElencoValori.h"
#include "pricing/promotions/FStatPromoLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <memory>

namespace ordivo::common { class ctlSelDate; }

namespace ordivo::pricing {

class FStatPromo : public QDialog {
    Q_OBJECT
public:
    explicit FStatPromo(db::Database* main = nullptr, QWidget* parent = nullptr);
    static FStatPromo& instance();

    // Modal; with mostra false the window is only made ready (tests drive it then).
    void Apri(bool mostra = true);

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    db::Database& db();
    void CaricaListeSelezione();
    bool PreparaDatiAnalisi();
    void StampaAnalisi();

    db::Database* m_main = nullptr;
    bool ProseguiAnalisi = false;
    bool m_inAnalisi = false;
    QString PeriodiUltimaAnalisi;
    common::ctlSelDate* m_selDate = nullptr;
    QComboBox* m_cmbRaggr = nullptr;
    QComboBox* m_cmbOrd = nullptr;
    QCheckBox* m_chkSel[2] = {};
    QComboBox* m_dtCmbSel[2] = {};
    std::unique_ptr<ElencoValori> m_valSel[2];
    QCheckBox* m_chkOpzStampa[2] = {};
    QGroupBox* m_frmWait = nullptr;
    QProgressBar* m_pBar = nullptr;
};

}  // namespace ordivo::pricing
