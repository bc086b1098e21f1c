// The invoice import wizard: one firm's invoices from a worksheet range, on the wizards' frame.
#pragma once

#include "exchange/spreadsheet/FImpFatExcelLogic.h"
#include "exchange/spreadsheet/ImportWizard.h"
#include "platform/ui/Forward.h"

namespace ordivo::exchange {

class FImpFatExcel : public ImportWizard {
    Q_OBJECT
public:
    // Modal on firm pCdDitta, shown with its name; returns when the wizard closes.
    static void Apri(const QString& pCdDitta, const QString& pRagSocDitta);

    FImpFatExcel(QString codiceDitta, QString ragioneSociale, QWidget* parent = nullptr);

    const QString CodiceDitta;
    const QString RagioneSocialeDitta;

protected:
    void PreparaListeCampi() override;
    void Analisi() override;
    QList<Trasferimento> trasferimenti() override;
    void avviaAnalisi() override;
    void PulsImpDef_Click() override;

private:
    void CaricaCampiExcel() override;
    bool ValidaAssociazioni() override;
    bool ValidaAnalisi() override;

    FImpFatExcelLinks& campi();
    OpzioniFatture opzioni() const;
    QString fileStampe() const;
    void costruisciOpzioni();
    void mostraLinea(int n, const LineaAnalisi& linea);

    QComboBox* m_cmbIdCli = nullptr;
    QComboBox* m_cmbModPag = nullptr;
    QComboBox* m_cmbImp = nullptr;
    QComboBox* m_cmbIva = nullptr;
    QComboBox* m_cmbProvv = nullptr;
    QCheckBox* m_ckIva = nullptr;
    QCheckBox* m_chkScad = nullptr;
    QCheckBox* m_chkDett = nullptr;
    QTreeWidget* m_lvwAnalisi = nullptr;
    LineeAnalisi m_linee;
    bool m_analisiOk = false;  // PulsAnalisi(0).Tag "OK"
};

}  // namespace ordivo::exchange
