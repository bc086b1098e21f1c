// "Importazione clienti da file Excel": the clients of a worksheet into CLIENTI.
#pragma once

#include "exchange/spreadsheet/ImportWizard.h"

#include <optional>

namespace ordivo::exchange {

class ImpcliExcel : public ImportWizard {
    Q_OBJECT
public:
    // Modal; returns when the wizard closes.
    static bool Apri();

    explicit ImpcliExcel(QWidget* parent = nullptr);

private:
    void PreparaListeCampi() override;
    void Analisi() override;
    QList<Trasferimento> trasferimenti() override;

    std::optional<ProblemaTrasferimento> m_problema;
    std::vector<CampoCollegato> m_campi;  // of the last analysis: what its rows hold
};

}  // namespace ordivo::exchange
