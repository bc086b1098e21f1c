// The general document lists: offers ("P"), orders ("O") or invoices ("F") grouped on up to
// three levels, filtered by periods, level values and extra conditions, in one of three layouts.
#pragma once

#include "statistics/orderreports/FStampaDocumentiLogic.h"
#include "statistics/orderreports/FStampaDocumentiStampaLogic.h"

#include "statistics/frame/StatisticsFrame.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>
#include <memory>

namespace ordivo::common {
class clsCampiRagg;
class ctlSelDate;
class ctlSelExtra;
}  // namespace ordivo::common

namespace ordivo::statistics {

class FStampaDocumenti : public QDialog {
    Q_OBJECT
public:
    FStampaDocumenti();
    static FStampaDocumenti& instance();
    // Tells a restricted user of the implicit agent filter, loads the window for the kind and
    // shows it modally.
    static void Apri(const QString& Tipo);

    // Builds the grouping list of the kind in force and fills the level selectors.
    void InizializzaCampi();
    // The print of the choices as they stand, with the hourglass, up to the preview.
    void Stampa();
    // Every choice the print reads, as the controls stand.
    SceltaStampaDocumenti Scelta() const;
    void done(int r) override;

private:
    void Form_Load();
    void CmbGrp_Click(int i);
    void AggiornaLivelli();
    void OptTipo_Click(int i);
    void CmbPeriodo_Click();
    void CmbOrdivo_Click();
    void ComboP_Click();
    void ChkSaldoCompleto_Click();

    QString Tipo = QStringLiteral("F");
    std::shared_ptr<common::clsCampiRagg> ElencoCampi;

    QLabel* Label1 = nullptr;
    RigheLivelli Livelli;  // CmbGrp, ChkGrp, ChkSel, DbCmbFiltro, ChkTot
    std::array<FiltroLista*, 3> DataFat{};
    QCheckBox* ChkIntPage = nullptr;
    std::array<QRadioButton*, 3> OptTipo{};
    std::array<QLabel*, 8> LDescr{};
    QComboBox* CmbElenca = nullptr;
    QComboBox* CmbPeriodo = nullptr;
    QComboBox* CmbOrdivo = nullptr;
    common::ctlSelDate* SelDate = nullptr;
    common::ctlSelExtra* SelExtra = nullptr;
    QComboBox* ComboP = nullptr;
    QComboBox* DbCmbVal = nullptr;
    QComboBox* CmbTipoFatt = nullptr;
    std::array<QComboBox*, 2> CmbPagProv{};
    QCheckBox* ChkSaldoCompleto = nullptr;
    QCheckBox* ChkNoNull = nullptr;
    QCheckBox* ChkDettFatt = nullptr;
    QCheckBox* ChkScCassa = nullptr;
};

}  // namespace ordivo::statistics
