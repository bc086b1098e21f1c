// "Statistiche di magazzino" - stock-level analysis: the products at or below their minimum
// stock, or a share of it.
#pragma once

#include "stock/FinestraReportMagazzino.h"
#include "stock/StatisticheMagazzinoLogic.h"
#include "platform/ui/Forward.h"

namespace ordivo::stock {

class FGiacenzaProd_Qel : public FinestraReportMagazzino {
    Q_OBJECT
public:
    explicit FGiacenzaProd_Qel(db::Database* database = nullptr, QWidget* parent = nullptr);
    static void Apri();

    bool CreaReport();
    SceltaGiacenze scelta();

protected:
    void stampa() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void sceltaSoglia();

    db::DataSource m_dataForn, m_datacaus;
    QRadioButton* m_optSelez[2] = {};
    QLineEdit* m_txtPerc = nullptr;
    QSpinBox* m_upDown = nullptr;
    QRadioButton* m_optForn[2] = {};
    QComboBox* m_dbCmbForn = nullptr;
    QCheckBox* m_chkDat = nullptr;
    QComboBox* m_dbCmbCaus = nullptr;
};

}  // namespace ordivo::stock
