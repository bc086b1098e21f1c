// "Raffronti con periodi precedenti": ordered or invoiced in a period of a year against the same
// period of the two years before, by two grouping keys, or month by month.
#pragma once

#include "statistics/sales/FRaffPeriodicoLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common { class ctlSelExtra; }

namespace ordivo::statistics {

class FRaffPeriodico : public QDialog {
    Q_OBJECT
public:
    FRaffPeriodico();
    static FRaffPeriodico& instance();
    // "O" chooses "Ordinato", anything else "Fatturato"; shows the window modally.
    static void Apri(const QString& Tipo);

    void InizializzaCampi();
    void SistemaDate();

private:
    void Form_Load();
    void CmbGrp_Click(int i);
    void StampaStatistica();
    QString tipo() const;
    SceltaRaffPeriodico scelta() const;

    std::shared_ptr<common::clsCampiRagg> m_campi;
    QRadioButton* m_optOF[2] = {};
    QComboBox* m_tipoRaffr = nullptr;
    QComboBox* m_valuta = nullptr;
    QComboBox* m_day[2] = {};
    QComboBox* m_mese[2] = {};
    QComboBox* m_anno = nullptr;
    QLabel* m_lAnno[2] = {};
    QComboBox* m_grp[2] = {};
    QCheckBox* m_chkSel[2] = {};
    QComboBox* m_filtro[2] = {};
    QCheckBox* m_intPage = nullptr;
    QCheckBox* m_dett = nullptr;
    QCheckBox* m_mesi = nullptr;
    QCheckBox* m_scCassa = nullptr;
    common::ctlSelExtra* m_selExtra = nullptr;
};

}  // namespace ordivo::statistics
