// "Importazione da file Excel per [...]": the products and prices of a worksheet into a list.
#pragma once

#include "exchange/spreadsheet/FImpListExcelLogic.h"
#include "exchange/spreadsheet/ImportWizard.h"
#include "platform/ui/Forward.h"

#include <array>
#include <optional>

namespace ordivo::db {
class DataSource;
}

namespace ordivo::exchange {

class FImpListExcel : public ImportWizard {
    Q_OBJECT
public:
    // On the current row of pRsListTag (LISTINI); modal, returns when the wizard closes.
    static bool Apri(db::DataSource& pRsListTag);

    FImpListExcel(ListinoImportato listino, const QString& descrizione, QWidget* parent = nullptr);

private:
    void PreparaListeCampi() override;
    void Analisi() override;
    QList<Trasferimento> trasferimenti() override;
    void creaOpzioni();
    int opzione() const;

    ListinoImportato m_listino;
    std::array<QRadioButton*, 3> m_optSel{};
    std::optional<EsitoImportListino> m_esito;
    std::vector<CampoCollegato> m_campi;  // of the last analysis: what its rows hold
};

}  // namespace ordivo::exchange
