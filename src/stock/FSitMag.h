// "Stampa Situazione Magazzino": the products' stock, for one firm, one line, in stock only.
#pragma once

#include "stock/FinestraReportMagazzino.h"
#include "stock/StatisticheMagazzinoLogic.h"
#include "platform/ui/Forward.h"

namespace ordivo::stock {

class FSitMag : public FinestraReportMagazzino {
    Q_OBJECT
public:
    explicit FSitMag(db::Database* database = nullptr, QWidget* parent = nullptr);
    static void Apri();

    SceltaSituazione scelta();

protected:
    void stampa() override;

private:
    db::DataSource m_dataDitta, m_dataLinea;
    QCheckBox* m_chkDitta = nullptr;
    QComboBox* m_dbCmbDitta = nullptr;
    QCheckBox* m_chkLinea = nullptr;
    QComboBox* m_dbCmbLinea = nullptr;
    QCheckBox* m_chkGiac = nullptr;
};

}  // namespace ordivo::stock
